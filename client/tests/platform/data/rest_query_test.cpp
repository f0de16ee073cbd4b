/*
 * Checks the three steps from a RestQuery to a URL: the builder calls give a list of name and
 * value items, list values are quoted where needed, and encode turns the items into a
 * percent-encoded query string.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "platform/data/rest_query.h"

namespace vt {
namespace {

TEST(RestQuery, ReadItemsInTheProtocolsForm) {
  RestQuery query("journal_entries");
  query.select("id, date, number")
      .eq("company_id", "c-1")
      .neq("status", "revoked")
      .gte("date", "2024-01-01")
      .lte("date", "2024-12-31")
      .order("date", {.ascending = false, .nulls = RestQuery::Nulls::last})
      .order("number")
      .order("created_at", {.nulls = RestQuery::Nulls::first})
      .limit(20);
  // Items are a list and not a map because a name may repeat: both date bounds are kept. The three
  // order calls become one item, ascending by default, with the place of nulls written only where
  // it was set.
  EXPECT_EQ(query.readItems(), (QList<RestQuery::Item>{{"select", "id,date,number"},
                                                       {"company_id", "eq.c-1"},
                                                       {"status", "neq.revoked"},
                                                       {"date", "gte.2024-01-01"},
                                                       {"date", "lte.2024-12-31"},
                                                       {"order",
                                                        "date.desc.nullslast,number.asc,created_at.asc.nullsfirst"},
                                                       {"limit", "20"}}));
  // The company, the status and the two dates; select, order and limit are not filters.
  EXPECT_EQ(query.filterItems().size(), 4);
  EXPECT_EQ(RestQuery("items").readItems(), (QList<RestQuery::Item>{{"select", "*"}}));
}

TEST(RestQuery, ListValuesAreQuotedWhenTheyHoldSeparatorsQuotesOrBlanks) {
  const std::vector<std::pair<QString, QString>> cases{
      {"c-1", "c-1"},
      {"a,b", "\"a,b\""},
      {"f(x)", "\"f(x)\""},
      {"two words", "\"two words\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"", "\"\""},
      {"Shpëtim", "Shpëtim"},
  };
  // Inside the quotes, a quote or backslash gets a backslash before it. The empty text becomes a
  // pair of quotes, so it still counts as a value.
  for (const auto& [value, quoted] : cases) EXPECT_EQ(quoteListValue(value), quoted) << value.toStdString();
  EXPECT_EQ(RestQuery("t").in("id", {"a", "b,c"}).filterItems(), (QList<RestQuery::Item>{{"id", "in.(a,\"b,c\")"}}));
  EXPECT_EQ(RestQuery("t").in("id", {}).filterItems(), (QList<RestQuery::Item>{{"id", "in.()"}}));
}

TEST(RestQuery, EncodingKeepsValuesDataAndSurvivesTheUrl) {
  const QList<RestQuery::Item> items{{"select", "*"}, {"name", "eq.A&B=C+D #1 50%"}, {"id", "in.(a,\"b c\")"}};
  const QByteArray encoded = RestQuery::encode(items);
  // Within a value, &, = and + are escaped, so they can't be read as separators or a blank; a
  // blank becomes %20.
  EXPECT_EQ(encoded, "select=*&name=eq.A%26B%3DC%2BD%20%231%2050%25&id=in.(a,%22b%20c%22)");
  QUrl url(QStringLiteral("http://127.0.0.1:54321/rest/v1/items"));
  // Strict mode takes the string as already encoded, so the URL must end in exactly the same
  // bytes.
  url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
  EXPECT_EQ(url.toEncoded(), "http://127.0.0.1:54321/rest/v1/items?" + encoded);
  EXPECT_EQ(RestQuery::encode({{"name", "eq.Ë"}}), "name=eq.%C3%8B");
}

}  // namespace
}  // namespace vt
