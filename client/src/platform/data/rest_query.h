#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace vt {

// A read of one table, or the filters of an update or delete, in the REST
// form of the hosted protocol: select=..., <col>=eq.<v>, in.(...),
// order=..., limit=... Values are text; the server casts them.
class RestQuery {
 public:
  enum class Nulls { unspecified, first, last };
  struct Order {
    bool ascending = true;
    Nulls nulls = Nulls::unspecified;
  };
  using Item = std::pair<QString, QString>;

  explicit RestQuery(QString table);

  const QString& table() const { return table_; }

  // The columns to read, e.g. "*" (the default) or "id, name".
  RestQuery& select(QString columns);
  RestQuery& eq(const QString& column, const QString& value);
  RestQuery& neq(const QString& column, const QString& value);
  RestQuery& gte(const QString& column, const QString& value);
  RestQuery& lte(const QString& column, const QString& value);
  // Membership; values holding separators, quotes or blanks are quoted.
  RestQuery& in(const QString& column, const QStringList& values);
  // Orders join in the order given.
  RestQuery& order(const QString& column, Order how);
  RestQuery& order(const QString& column) { return order(column, Order{}); }
  RestQuery& limit(int count);

  // The parameters of a read: select, the filters, order, limit.
  QList<Item> readItems() const;
  // Whether the read asks for an order.
  bool ordered() const { return !orders_.isEmpty(); }
  // The filters alone, for updates and deletes.
  const QList<Item>& filterItems() const { return filters_; }

  // Percent-encodes parameters into a query string (without "?").
  static QByteArray encode(const QList<Item>& items);

  bool operator==(const RestQuery&) const = default;

 private:
  RestQuery& filter(const QString& column, const QString& op, const QString& value);

  QString table_;
  QString columns_ = QStringLiteral("*");
  QList<Item> filters_;
  QStringList orders_;
  std::optional<int> limit_;
};

// A value inside in.(...): as it is, or in double quotes (with backslash
// escapes for quotes and backslashes) when it holds ',', '(', ')', '"', a
// backslash or a blank, or is empty.
QString quoteListValue(const QString& value);

}  // namespace vt
