/*
 * Collects the parts of a REST read as plain text and percent-encodes them in one last step,
 * encode(). Filters are a list of pairs, so two on one column both stay, as gte and lte do for a
 * range. readItems() joins them with the columns, orders and limit.
 */
#include "platform/data/rest_query.h"

#include <QUrl>
#include <algorithm>

namespace vt {

RestQuery::RestQuery(QString table) : table_(std::move(table)) {}

RestQuery& RestQuery::select(QString columns) {
  // The protocol lists columns without blanks.
  columns_ = columns.remove(QLatin1Char(' '));
  return *this;
}

RestQuery& RestQuery::filter(const QString& column, const QString& op, const QString& value) {
  // The operator becomes part of the value: eq("id", "7") adds the pair id and eq.7.
  filters_.append({column, op + QLatin1Char('.') + value});
  return *this;
}

RestQuery& RestQuery::eq(const QString& column, const QString& value) {
  return filter(column, QStringLiteral("eq"), value);
}

RestQuery& RestQuery::neq(const QString& column, const QString& value) {
  return filter(column, QStringLiteral("neq"), value);
}

RestQuery& RestQuery::gte(const QString& column, const QString& value) {
  return filter(column, QStringLiteral("gte"), value);
}

RestQuery& RestQuery::lte(const QString& column, const QString& value) {
  return filter(column, QStringLiteral("lte"), value);
}

RestQuery& RestQuery::in(const QString& column, const QStringList& values) {
  // The values a and b,c give in.(a,"b,c"); an empty list gives in.().
  QStringList quoted;
  quoted.reserve(values.size());
  for (const auto& value : values) quoted.append(quoteListValue(value));
  return filter(column, QStringLiteral("in"), QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')'));
}

RestQuery& RestQuery::order(const QString& column, Order how) {
  QString term = column + (how.ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
  // Unspecified adds no suffix and leaves the place of nulls to the server; descending with nulls
  // last gives "name.desc.nullslast".
  if (how.nulls == Nulls::first) term += QStringLiteral(".nullsfirst");
  if (how.nulls == Nulls::last) term += QStringLiteral(".nullslast");
  orders_.append(term);
  return *this;
}

RestQuery& RestQuery::limit(int count) {
  limit_ = count;
  return *this;
}

QList<RestQuery::Item> RestQuery::readItems() const {
  QList<Item> items{{QStringLiteral("select"), columns_}};
  items.append(filters_);
  if (!orders_.isEmpty()) items.append({QStringLiteral("order"), orders_.join(QLatin1Char(','))});
  // Tests whether a limit was set, not its value, so limit(0) is sent too.
  if (limit_) items.append({QStringLiteral("limit"), QString::number(*limit_)});
  return items;
}

QByteArray RestQuery::encode(const QList<Item>& items) {
  // Everything but unreserved characters and the protocol's own punctuation
  // is percent-encoded, so '&', '=', '+', '#' and '%' inside values stay data.
  static const QByteArray keep = "(),*";
  QByteArray query;
  for (const auto& [key, value] : items) {
    if (!query.isEmpty()) query += '&';
    // The value eq.a&b under the key name becomes name=eq.a%26b, so its '&' does not start a new
    // parameter.
    query += QUrl::toPercentEncoding(key, keep) + '=' + QUrl::toPercentEncoding(value, keep);
  }
  return query;
}

QString quoteListValue(const QString& value) {
  static const QString special = QStringLiteral(",()\"\\ ");
  // An empty value needs quotes, or a list holding just it would look like an empty list;
  // isSpace() also catches tabs and line breaks.
  const bool needsQuotes = value.isEmpty() || std::any_of(value.begin(), value.end(), [](QChar c) {
                             return special.contains(c) || c.isSpace();
                           });
  if (!needsQuotes) return value;
  QString escaped = value;
  // Backslashes are doubled first; done second, this would also double those added before the
  // quotes. The value a"b becomes "a\"b".
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace vt
