#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/books/data/book_service.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/supabase_invoices_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member, with the office's invoices and books
// streams listened to as the books screen does.
class OfficeSession {
 public:
  explicit OfficeSession(const Member& member) : client_(signedIn(member)) {
    container_ = std::make_unique<ProviderContainer>(memberOverrides(member, client_, preferences_.store()));
    listening_.push_back(container_->listen(firmInvoicesProvider, {}));
    listening_.push_back(container_->listen(firmBooksProvider, {}));
  }
  ~OfficeSession() {
    listening_.clear();
    container_.reset();
  }

  ProviderContainer& container() { return *container_; }
  HostedClient& client() { return *client_; }
  std::shared_ptr<BooksRepository> books() { return container_->read(booksRepositoryProvider); }

  // The identifiers of the company's books in the firm's live books list,
  // sorted; nothing while the list has no value.
  std::optional<QStringList> bookIds(const QString& companyId) {
    const auto* books = container_->read(firmBooksProvider).valueOrNull();
    if (!books) return std::nullopt;
    QStringList ids;
    for (const AtkBook& book : *books) {
      if (book.companyId == companyId) ids << book.id;
    }
    ids.sort();
    return ids;
  }
  const AtkBook* book(const QString& id) {
    const auto* books = container_->read(firmBooksProvider).valueOrNull();
    if (!books) return nullptr;
    for (const AtkBook& book : *books) {
      if (book.id == id) return &book;
    }
    return nullptr;
  }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

Invoice invoiceOf(const QString& companyId, InvoiceKind kind, const QDate& date, double price) {
  const bool sale = kind == InvoiceKind::sale;
  return {.id = newId(),
          .companyId = companyId,
          .kind = kind,
          .number = (sale ? "F-" : "B-") + date.toString(Qt::ISODate),
          .supplierNumber = sale ? QString() : "S-" + date.toString(Qt::ISODate),
          .partnerName = sale ? "Drita SH.P.K." : "Furnitori SH.P.K.",
          .date = date,
          .dueDate = date,
          .status = InvoiceStatus::issued,
          .lines = {{.id = newId(), .quantity = 1, .unitPrice = price, .vatRate = VatRate::standard}},
          .docType = sale ? DocType::saleLocal : DocType::purchaseLocal};
}

// Both books of January to March 2025, month by month.
Future<void> produceFirstQuarter(ProviderContainer& container, Company client) {
  for (int month = 1; month <= 3; ++month) {
    Future<QList<AtkBook>> producing =
        BookService::produce(container, client, {BookKind::sales, BookKind::purchases}, month, false, 2025);
    const QList<AtkBook> made = co_await producing;
    EXPECT_EQ(made.size(), 2);
  }
}

// An office produces a client's books for three months through the book
// service; a colleague of the same firm sees them arrive in the live list,
// downloads one as the stored sheet and deletes another, which leaves the
// office's list; another firm never sees any of them.
TEST(AtkBooksOnTheServer, AnOfficeProducesThreeMonthsAndAColleagueSeesThemLive) {
  OfficeSession office(accounts().ownerA);
  OfficeSession colleague(accounts().colleagueA);
  OfficeSession stranger(accounts().ownerB);
  const QString clientId = newCompany(office.client(), accounts().ownerA.firmId);
  const Company client{.id = clientId, .firmId = q(accounts().ownerA.firmId), .name = "Klienti i zyrës",
                       .isVatRegistered = true};

  SupabaseInvoicesRepository invoices(signedIn(accounts().ownerA), std::make_shared<const InvoiceCodec>(),
                                      StreamController<RefreshEvent>({.broadcast = true}));
  for (int month = 1; month <= 3; ++month) {
    waitFor(invoices.upsert(invoiceOf(clientId, InvoiceKind::sale, QDate(2025, month, 10), 100.0 * month)));
    waitFor(invoices.upsert(invoiceOf(clientId, InvoiceKind::purchase, QDate(2025, month, 12), 10.0 * month)));
  }
  // The office's invoices list holds the six before anything is produced.
  ASSERT_TRUE(runEventsUntil(
      [&] {
        const auto* list = office.container().read(firmInvoicesProvider).valueOrNull();
        return list && std::count_if(list->begin(), list->end(),
                                     [&](const Invoice& i) { return i.companyId == clientId; }) == 6;
      },
      std::chrono::seconds(20)));
  ASSERT_TRUE(runEventsUntil([&] { return colleague.bookIds(clientId) && stranger.bookIds(clientId); },
                             std::chrono::seconds(20)));
  EXPECT_EQ(colleague.bookIds(clientId), QStringList());

  const auto produceAll = [&] { return produceFirstQuarter(office.container(), client); };
  QStringList expected;
  for (const char* period : {"2025-01", "2025-02", "2025-03"}) {
    for (BookKind kind : {BookKind::sales, BookKind::purchases}) expected << AtkBook::idFor(clientId, kind, period);
  }
  expected.sort();
  // Producing again replaces the same six books, so it may be repeated
  // until the colleague's live list has joined and heard them.
  ASSERT_TRUE(writeUntilHeard(produceAll, [&] { return colleague.bookIds(clientId) == expected; }))
      << colleague.bookIds(clientId).value_or(QStringList()).join(", ").toStdString();

  // The colleague's list has March's sales book without its rows; read by
  // id for a download, it is what the office produced.
  const QString marchSales = AtkBook::idFor(clientId, BookKind::sales, "2025-03");
  ASSERT_TRUE(runEventsUntil([&] { return office.book(marchSales) != nullptr; }));
  const AtkBook* heard = colleague.book(marchSales);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->rowsCount, 1);
  EXPECT_DOUBLE_EQ(heard->total, 54.0);
  EXPECT_TRUE(heard->rows.isEmpty());
  const std::optional<AtkBook> whole = waitFor(colleague.books()->book(marchSales));
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->rows.size(), 4);
  AtkBook listed = *whole;
  listed.rows.clear();
  EXPECT_EQ(listed, *heard);
  const XlsxSheet downloaded = BookService::sheetOf(*whole);
  EXPECT_EQ(downloaded, BookService::sheetOf(*waitFor(office.books()->book(marchSales))));
  // Another firm reads nothing by id.
  EXPECT_FALSE(waitFor(stranger.books()->book(marchSales)).has_value());
  const QList<XlsxRows> opened = readXlsxSheets(buildXlsx({downloaded}));
  ASSERT_EQ(opened.size(), 1);
  ASSERT_EQ(opened[0].size(), 4);
  EXPECT_EQ(opened[0][3].mid(0, 3), QStringList({"1", "10.03.2025", "F-2025-03-10"}));

  // The colleague deletes February's purchase book; the office sees it go.
  const QString februaryPurchases = AtkBook::idFor(clientId, BookKind::purchases, "2025-02");
  waitFor(colleague.books()->remove(februaryPurchases));
  QStringList left = expected;
  left.removeOne(februaryPurchases);
  EXPECT_TRUE(runEventsUntil([&] { return office.bookIds(clientId) == left; }, liveListDeadline))
      << office.bookIds(clientId).value_or(QStringList()).join(", ").toStdString();

  // Another firm has none of them, live or asked.
  EXPECT_EQ(stranger.bookIds(clientId), QStringList());
  RestQuery byCompany("atk_books");
  byCompany.eq("company_id", clientId);
  EXPECT_EQ(waitFor(stranger.client().select(byCompany)).toJson(), Json::array());
  EXPECT_EQ(waitFor(office.client().select(byCompany)).toJson().size(), 5u);
}

}  // namespace
}  // namespace vt::test
