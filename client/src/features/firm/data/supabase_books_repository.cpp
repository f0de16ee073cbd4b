/*
 * Reads books from the hosted table in two shapes. The live lists go through `listed`, which pairs
 * a narrowed column selection with a codec that ignores rows, while `book` uses the codec given to
 * the constructor and selects no columns of its own.
 */
#include "features/firm/data/supabase_books_repository.h"

#include "features/firm/data/firm_codecs.h"

namespace vt {
namespace {

// No match becomes nullopt, and a failed read passes through the await to the caller. The future
// is taken by value so that it lives in the coroutine's frame while suspended.
Future<std::optional<AtkBook>> firstOf(Future<QList<AtkBook>> read) {
  const QList<AtkBook> books = co_await read;
  if (books.isEmpty()) co_return std::nullopt;
  co_return books.front();
}

}  // namespace

SupabaseBooksRepository::SupabaseBooksRepository(std::shared_ptr<HostedData> client,
                                                 std::shared_ptr<const EntityCodec<AtkBook>> codec,
                                                 StreamController<RefreshEvent> changes)
    : SupabaseEntityRepository(std::move(client), std::move(codec), std::move(changes)),
      listCodec_(std::make_shared<const AtkBookCodec>(false)) {}

Stream<QList<AtkBook>> SupabaseBooksRepository::watchMany(const QStringList& companyIds) {
  // Without companies there is nothing to ask for, so one empty list is delivered and no query is
  // sent.
  if (companyIds.isEmpty()) return Stream<QList<AtkBook>>::value({});
  RestQuery query(codec_->table());
  query.in(QStringLiteral("company_id"), companyIds);
  return listed(std::move(query), {.companyIds = companyIds})
      .map([](const RowList<AtkBook>& list) { return list.toList(); });
}

Stream<RowList<AtkBook>> SupabaseBooksRepository::watchRowList(const QString& companyId) {
  RestQuery query(codec_->table());
  query.eq(QStringLiteral("company_id"), companyId);
  return listed(std::move(query), {.companyIds = {companyId}, .filterByCompany = true});
}

Future<std::optional<AtkBook>> SupabaseBooksRepository::book(const QString& id) {
  RestQuery query(codec_->table());
  query.eq(QStringLiteral("id"), id);
  return firstOf(detail::fetchEntities<AtkBook>(client_, codec_, std::move(query)));
}

Stream<RowList<AtkBook>> SupabaseBooksRepository::listed(RestQuery query, LiveRowsOptions options) {
  // The selection and listCodec_ belong together: a codec that reads rows would look for a column
  // this query does not fetch.
  query.select(AtkBookCodec::listColumns());
  options.refresh = changes_.stream();
  return watchRows<AtkBook>(
      client_, listCodec_,
      [client = client_, codec = listCodec_, query] { return detail::fetchEntities<AtkBook>(client, codec, query); },
      std::move(options));
}

}  // namespace vt
