#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/domain/invoice_numbering.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/items_repository.h"
#include "features/items/data/local_items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/local_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kFirm = QStringLiteral("firm-1");
const QString kCompany = QStringLiteral("c1");
const QString kFlour = QStringLiteral("item-flour");

// Steps that fail once: a step named here fails on its n-th call from now.
struct Faults {
  std::map<std::string, int> countdown;
  // Companies whose invoices cannot be read.
  std::set<QString> unreadable;

  bool trip(const std::string& step) {
    const auto found = countdown.find(step);
    if (found == countdown.end()) return false;
    if (--found->second > 0) return false;
    countdown.erase(found);
    return true;
  }
  template <class T>
  Future<T> failure(const std::string& step) {
    return Future<T>::error(std::make_exception_ptr(std::runtime_error(step + " failed")));
  }
};

class FlakyInvoices : public LocalInvoicesRepository {
 public:
  explicit FlakyInvoices(std::shared_ptr<Faults> faults)
      : LocalInvoicesRepository(std::make_shared<const InvoiceCodec>()), faults_(std::move(faults)) {}
  Stream<QList<Invoice>> watch(const QString& companyId) override {
    if (faults_->unreadable.count(companyId))
      return Stream<QList<Invoice>>::error(std::make_exception_ptr(std::runtime_error("invoices unreadable")));
    return LocalInvoicesRepository::watch(companyId);
  }
  Future<Invoice> save(const Invoice& invoice) override {
    if (faults_->trip("invoice.save")) return faults_->failure<Invoice>("invoice.save");
    return LocalInvoicesRepository::save(invoice);
  }
  Future<void> remove(const QString& id) override {
    if (faults_->trip("invoice.remove")) return faults_->failure<void>("invoice.remove");
    return LocalInvoicesRepository::remove(id);
  }
  Future<void> addPayment(const QString& invoiceId, const Payment& payment) override {
    if (faults_->trip("invoice.addPayment")) return faults_->failure<void>("invoice.addPayment");
    return LocalInvoicesRepository::addPayment(invoiceId, payment);
  }

 private:
  std::shared_ptr<Faults> faults_;
};

class FlakyJournal : public LocalEntityRepository<JournalEntry> {
 public:
  explicit FlakyJournal(std::shared_ptr<Faults> faults)
      : LocalEntityRepository(std::make_shared<const JournalEntryCodec>()), faults_(std::move(faults)) {}
  Future<void> upsert(const JournalEntry& entry) override {
    if (faults_->trip("journal.upsert")) return faults_->failure<void>("journal.upsert");
    return LocalEntityRepository::upsert(entry);
  }
  Future<void> remove(const QString& id) override {
    if (faults_->trip("journal.remove")) return faults_->failure<void>("journal.remove");
    return LocalEntityRepository::remove(id);
  }

 private:
  std::shared_ptr<Faults> faults_;
};

class FlakyItems : public LocalItemsRepository {
 public:
  FlakyItems(std::shared_ptr<Faults> faults, const QList<Item>& items)
      : LocalItemsRepository(std::make_shared<const ItemCodec>(), items), faults_(std::move(faults)) {}
  Future<void> recordDocumentStock(const QString& companyId, const QString& documentId,
                                   const StockChange& baseline) override {
    if (faults_->trip("items.recordDocumentStock")) return faults_->failure<void>("items.recordDocumentStock");
    return LocalItemsRepository::recordDocumentStock(companyId, documentId, baseline);
  }
  Future<void> setDocumentStock(const QString& companyId, const QString& documentId, const StockChange& effect,
                                const StockChange& baseline) override {
    if (faults_->trip("items.setDocumentStock")) return faults_->failure<void>("items.setDocumentStock");
    return LocalItemsRepository::setDocumentStock(companyId, documentId, effect, baseline);
  }
  Future<void> setPurchasePrice(const QString& itemId, double price) override {
    if (faults_->trip("items.setPurchasePrice")) return faults_->failure<void>("items.setPurchasePrice");
    return LocalItemsRepository::setPurchasePrice(itemId, price);
  }

 private:
  std::shared_ptr<Faults> faults_;
};

Item flour(double stock = 5, double purchasePrice = 1.70) {
  return {.id = kFlour, .companyId = kCompany, .name = "Miell 1 kg", .salePrice = 2.5,
          .purchasePrice = purchasePrice, .tracksStock = true, .stock = stock};
}

InvoiceLine flourLine(double quantity, double unitPrice, double discountPercent = 0) {
  return {.itemId = kFlour, .description = "Miell 1 kg", .quantity = quantity, .unitPrice = unitPrice,
          .discountPercent = discountPercent, .vatRate = VatRate::exempt};
}

Invoice document(DocType type, InvoiceStatus status, std::vector<InvoiceLine> lines) {
  return {.companyId = kCompany,
          .kind = facts(type).kind,
          .number = "X-2026-001",
          .partnerName = "Drita SH.P.K.",
          .date = QDate(2026, 3, 2),
          .dueDate = QDate(2026, 4, 1),
          .status = status,
          .lines = std::move(lines),
          .docType = type};
}

// Company "c1" of the signed-in user's firm, selected, on the local backend,
// with repositories whose steps can be made to fail; the lists and the
// controller are listened to, as the screens would.
class InvoicesControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faults = std::make_shared<Faults>();
    invoicesRepo = std::make_shared<FlakyInvoices>(faults);
    journalRepo = std::make_shared<FlakyJournal>(faults);
    itemsRepo = std::make_shared<FlakyItems>(faults, QList<Item>{flour()});
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        invoicesRepositoryProvider.overrideWithValue(std::shared_ptr<InvoicesRepository>(invoicesRepo)),
        journalRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<JournalEntry>>(journalRepo)),
        itemsRepositoryProvider.overrideWithValue(std::shared_ptr<ItemsRepository>(itemsRepo)),
    });
    waitFor(container->read(companiesRepositoryProvider)->upsert({.id = kCompany, .firmId = kFirm, .name = "Alfa"}));
    listening.push_back(container->listen(invoicesStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(itemsStreamProvider, {}));
    listening.push_back(container->listen(accountMappingProvider, {}));
    listening.push_back(container->listen(invoicesControllerProvider, {}));
    drainEvents();
  }

  // A fresh backend and container, as at the start.
  void restart() {
    listening.clear();
    container.reset();
    SetUp();
  }

  InvoicesController& controller() { return container->notifier(invoicesControllerProvider); }
  const AsyncValue<void>& state() { return container->read(invoicesControllerProvider); }
  bool run(Future<bool> command) {
    const bool done = waitFor(std::move(command));
    drainEvents();
    return done;
  }

  QList<Invoice> invoices() { return waitFor(firstValue(invoicesRepo->watch(kCompany))); }
  std::optional<Invoice> stored(const QString& id) {
    for (const Invoice& each : invoices())
      if (each.id == id) return each;
    return std::nullopt;
  }
  QList<JournalEntry> journal() { return waitFor(firstValue(journalRepo->watch(kCompany))); }
  QSet<QString> entryIds() {
    QSet<QString> ids;
    for (const JournalEntry& entry : journal()) ids.insert(entry.id);
    return ids;
  }
  Item item() { return waitFor(firstValue(itemsRepo->watch(kCompany))).first(); }

  test::TemporaryPreferences preferences;
  std::shared_ptr<Faults> faults;
  std::shared_ptr<FlakyInvoices> invoicesRepo;
  std::shared_ptr<FlakyJournal> journalRepo;
  std::shared_ptr<FlakyItems> itemsRepo;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST(InvoiceNumbering, NextNumberAmongTheSameTypeOfTheYear) {
  auto numbered = [](const char* number, DocType type, InvoiceKind kind = InvoiceKind::sale) {
    Invoice invoice{.kind = kind, .number = QString::fromUtf8(number), .docType = type};
    return invoice;
  };
  const QList<Invoice> sales = {numbered("F-2026-007", DocType::saleLocal), numbered("F-2026-012", DocType::saleLocal),
                                numbered("FG-2026-050", DocType::saleCash), numbered("F-2025-099", DocType::saleLocal),
                                numbered("F-2026-A", DocType::saleLocal)};
  QList<Invoice> thousand;
  thousand << numbered("F-2026-999", DocType::saleLocal);
  struct Case {
    const char* what;
    QList<Invoice> invoices;
    InvoiceKind kind;
    const char* prefix;
    std::optional<DocType> type;
    int year;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"highest of the year plus one", sales, InvoiceKind::sale, "", DocType::saleLocal, 2026, "F-2026-013"},
      {"the local type when none is given", sales, InvoiceKind::sale, "", std::nullopt, 2026, "F-2026-013"},
      {"the company's prefix", sales, InvoiceKind::sale, "ABC-", DocType::saleLocal, 2026, "ABC-2026-013"},
      {"cash sales count only among themselves", sales, InvoiceKind::sale, "ABC-", DocType::saleCash, 2026,
       "FG-2026-051"},
      {"last year's numbers do not count", sales, InvoiceKind::sale, "", DocType::saleLocal, 2027, "F-2027-001"},
      {"the first import purchase", sales, InvoiceKind::purchase, "", DocType::purchaseImport, 2026, "BLI-2026-001"},
      {"the thousandth", thousand, InvoiceKind::sale, "", DocType::saleLocal, 2026, "F-2026-1000"},
      {"an empty list", {}, InvoiceKind::sale, "", std::nullopt, 2026, "F-2026-001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextNumberAmong(c.invoices, c.kind, QString::fromUtf8(c.prefix), c.type, c.year),
              QString::fromUtf8(c.expected))
        << c.what;
  }
}

TEST_F(InvoicesControllerTest, ACompanyWhoseInvoicesCannotBeReadShowsTheErrorAndNothingOfTheCompanyBefore) {
  const int year = QDate::currentDate().year();
  Invoice issued = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 10)});
  issued.id = QStringLiteral("k0-sale");
  issued.number = QStringLiteral("F-%1-007").arg(year);
  waitFor(invoicesRepo->upsert(issued));
  const QString other = QStringLiteral("cA");
  waitFor(container->read(companiesRepositoryProvider)->upsert({.id = other, .firmId = kFirm, .name = "Beta"}));
  faults->unreadable.insert(other);
  drainEvents();
  ASSERT_EQ(container->read(invoicesStreamProvider).requireValue().size(), 1);
  ASSERT_EQ(controller().nextNumber(InvoiceKind::sale, {}, DocType::saleLocal), QStringLiteral("F-%1-008").arg(year));

  waitFor(container->notifier(selectedCompanyIdProvider).select(other));
  drainEvents();
  const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
  EXPECT_TRUE(listed.hasError());
  EXPECT_EQ(listed.valueOrNull(), nullptr);
  EXPECT_EQ(controller().nextNumber(InvoiceKind::sale, {}, DocType::saleLocal), std::nullopt)
      << "no number counted over a list that was never read";
  Invoice note = document(DocType::deliveryNote, InvoiceStatus::issued, {flourLine(1, 0)});
  note.companyId = other;
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(note, {}, true)));
  EXPECT_TRUE(state().hasError()) << "the command fails with the read's error";
  EXPECT_EQ(waitFor(firstValue(invoicesRepo->watch(kCompany))).size(), 1) << "nothing stored";

  // Back in the readable company its own invoices show again.
  waitFor(container->notifier(selectedCompanyIdProvider).select(kCompany));
  drainEvents();
  EXPECT_EQ(container->read(invoicesStreamProvider).requireValue().size(), 1);
}

// A document saved for another company of the firm than the selected one
// (as the assistant does) posts by its own company's mapping, as its
// payments do.
TEST_F(InvoicesControllerTest, AnInvoiceOfAnotherCompanyPostsByThatCompanysMapping) {
  const QString other = QStringLiteral("cB");
  waitFor(container->read(companiesRepositoryProvider)->upsert({.id = other, .firmId = kFirm, .name = "Beta"}));
  auto mappings = container->read(accountMappingRepositoryProvider);
  waitFor(mappings->upsert({.companyId = kCompany, .mapping = AccountMapping({{AccountPurpose::receivables, "1211"}})}));
  waitFor(mappings->upsert({.companyId = other, .mapping = AccountMapping({{AccountPurpose::receivables, "1299"}})}));
  drainEvents();
  ASSERT_EQ(container->read(selectedCompanyIdProvider), kCompany);

  for (const QString& company : {other, kCompany}) {
    Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 10)});
    sale.lines[0].itemId.reset();
    sale.companyId = company;
    ASSERT_TRUE(run(controller().save(sale))) << company.toStdString();
    ASSERT_TRUE(run(controller().recordPayment(sale, 4, QDate(2026, 3, 5), QStringLiteral("bank"), std::nullopt, {})));
    const QString mapped = company == other ? QStringLiteral("1299") : QStringLiteral("1211");
    const QList<JournalEntry> entries = waitFor(firstValue(journalRepo->watch(company)));
    ASSERT_EQ(entries.size(), 2) << company.toStdString();
    for (const JournalEntry& entry : entries) {
      QStringList accounts;
      for (const JournalLine& line : entry.lines) accounts << line.account;
      EXPECT_TRUE(accounts.contains(mapped)) << company.toStdString() << " " << accounts.join(' ').toStdString();
    }
  }
}

TEST_F(InvoicesControllerTest, ANewCashSaleIsPaidAtOnceAndSavingItAgainAddsNothing) {
  Invoice sale = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(20, 2.5)});
  ASSERT_DOUBLE_EQ(sale.gross(), 50.0);

  Invoice draft = sale;
  draft.status = InvoiceStatus::draft;
  ASSERT_TRUE(run(controller().save(draft)));
  EXPECT_TRUE(stored(sale.id)->payments.empty()) << "a draft is not paid";
  EXPECT_EQ(entryIds(), QSet<QString>{}) << "a draft posts nothing";
  EXPECT_EQ(item().stock, 5) << "a draft moves no stock";

  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(run(controller().save(sale)));
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_EQ(paid.payments[0].amount, 50.0);
  EXPECT_EQ(paid.payments[0].method, "cash");
  EXPECT_EQ(paid.payments[0].date, sale.date);
  EXPECT_EQ(paid.status, InvoiceStatus::paid);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-inv-" + sale.id, "je-pay-" + paid.payments[0].id}));
  EXPECT_EQ(item().stock, -15) << "sold once, whatever the number of saves";

  Invoice free = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(1, 0)});
  ASSERT_TRUE(run(controller().save(free)));
  EXPECT_TRUE(stored(free.id)->payments.empty());
  EXPECT_EQ(stored(free.id)->status, InvoiceStatus::issued);
}

TEST_F(InvoicesControllerTest, PaymentsArePostedOnceAndCancellingTakesBackTheEntryAndTheStock) {
  Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(3, 10)});
  sale.payments.push_back({.date = QDate(2026, 3, 3), .amount = 10});
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(item().stock, 2);
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::partiallyPaid);

  // A save changes no stored payment and posts none again; payments come
  // through their own command.
  const QList<JournalEntry> posted = journal();
  const JournalEntry firstPayment = *std::find_if(posted.begin(), posted.end(), [&](const JournalEntry& e) {
    return e.id == "je-pay-" + sale.payments[0].id;
  });
  sale.payments[0].amount = 12;
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(stored(sale.id)->payments[0].amount, 10);
  ASSERT_TRUE(run(controller().recordPayment(*stored(sale.id), 5, QDate(2026, 3, 4), "bank", std::nullopt, "")));
  sale = *stored(sale.id);
  ASSERT_EQ(sale.payments.size(), 2u);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-inv-" + sale.id, "je-pay-" + sale.payments[0].id,
                                       "je-pay-" + sale.payments[1].id}));
  EXPECT_TRUE(journal().contains(firstPayment));

  // Three to one sold: two come back.
  sale.lines[0].quantity = 1;
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(item().stock, 4);

  ASSERT_TRUE(run(controller().cancel(sale)));
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::cancelled);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-pay-" + sale.payments[0].id, "je-pay-" + sale.payments[1].id}));
  EXPECT_EQ(item().stock, 5);
}

TEST_F(InvoicesControllerTest, ASaveKeepsAPaymentRecordedAfterTheEditorReadTheInvoice) {
  const Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 100)});
  ASSERT_TRUE(run(controller().save(sale)));
  const Invoice opened = *stored(sale.id);

  ASSERT_TRUE(run(controller().recordPayment(opened, 30, QDate(2026, 3, 5), "bank", std::nullopt, "R-1")));
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_EQ(paid.status, InvoiceStatus::partiallyPaid);
  EXPECT_TRUE(entryIds().contains("je-pay-" + paid.payments[0].id));

  // The editor still holds the invoice without the payment.
  Invoice edited = opened;
  edited.note = "Dorëzuar";
  ASSERT_TRUE(run(controller().save(edited)));
  const Invoice kept = *stored(sale.id);
  EXPECT_EQ(kept.note, "Dorëzuar");
  EXPECT_EQ(kept.payments, paid.payments);
  EXPECT_EQ(kept.status, InvoiceStatus::partiallyPaid);

  // Nor does an older copy bring back a payment taken off since.
  Invoice unpaid = kept;
  unpaid.payments.clear();
  unpaid.status = InvoiceStatus::issued;
  waitFor(invoicesRepo->upsert(unpaid));
  ASSERT_TRUE(run(controller().save(paid)));
  EXPECT_TRUE(stored(sale.id)->payments.empty());
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::issued);
}

TEST_F(InvoicesControllerTest, PurchasePricesFollowIssuedLocalAndImportPurchasesOnly) {
  struct Case {
    const char* what;
    DocType type;
    InvoiceStatus status;
    double before;
    bool keepsCosts;
    double after;
  };
  const std::vector<Case> cases = {
      {"10 x 2.00 less 10%", DocType::purchaseLocal, InvoiceStatus::issued, 1.70, false, 1.80},
      {"within the tolerance", DocType::purchaseLocal, InvoiceStatus::issued, 1.803, false, 1.803},
      {"an import", DocType::purchaseImport, InvoiceStatus::issued, 1.70, false, 1.80},
      {"a return", DocType::purchaseReturn, InvoiceStatus::issued, 1.70, false, 1.70},
      {"a draft", DocType::purchaseLocal, InvoiceStatus::draft, 1.70, false, 1.70},
      {"costs kept", DocType::purchaseLocal, InvoiceStatus::issued, 1.70, true, 1.70},
  };
  for (const Case& c : cases) {
    waitFor(itemsRepo->upsert(flour(5, c.before)));
    Invoice purchase = document(c.type, c.status, {flourLine(10, 2.00, 10)});
    if (c.keepsCosts) purchase.extra["keep_item_costs"] = true;
    ASSERT_TRUE(run(controller().save(purchase))) << c.what;
    EXPECT_DOUBLE_EQ(item().purchasePrice, c.after) << c.what;
  }
}

TEST_F(InvoicesControllerTest, DeletingAnInvoiceTheListDoesNotHoldTakesBackTheGivenOnesStock) {
  // Stored by someone else and not in this list yet: its record says nothing.
  Invoice purchase = document(DocType::purchaseLocal, InvoiceStatus::issued, {flourLine(10, 2)});
  ASSERT_TRUE(run(controller().remove(purchase)));
  EXPECT_EQ(item().stock, -5);
  ASSERT_TRUE(run(controller().remove(purchase))) << "deleting again moves nothing more";
  EXPECT_EQ(item().stock, -5);

  Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(2, 3)});
  sale.payments.push_back({.date = QDate(2026, 3, 3), .amount = 6});
  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(run(controller().remove(sale)));
  EXPECT_FALSE(stored(sale.id));
  EXPECT_EQ(entryIds(), QSet<QString>{"je-pay-" + sale.payments[0].id}) << "payment entries stay";
  EXPECT_EQ(item().stock, -5);
}

// Each step of the save road fails once; saving again ends as one save
// without failures would, with nothing twice.
TEST_F(InvoicesControllerTest, SavingAgainAfterAnyStepFailedFinishesTheWorkOnce) {
  // An issued purchase with a payment, of a stock item whose price changes,
  // and a cash sale paid at once: every step has work to do.
  Invoice purchase = document(DocType::purchaseLocal, InvoiceStatus::issued, {flourLine(10, 2.00, 10)});
  purchase.payments.push_back({.date = QDate(2026, 3, 3), .amount = 5});
  const Invoice sale = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(4, 2.5)});

  struct Outcome {
    QList<Invoice> invoices;
    QList<JournalEntry> journal;
    Item item;
  };
  auto outcome = [&] { return Outcome{invoices(), journal(), item()}; };
  // In any order, as stored.
  auto withoutStamps = [](QList<Invoice> list) {
    for (Invoice& each : list) each.createdAt.reset();
    std::sort(list.begin(), list.end(), [](const Invoice& a, const Invoice& b) { return a.id < b.id; });
    return list;
  };

  ASSERT_TRUE(run(controller().save(purchase)));
  ASSERT_TRUE(run(controller().save(sale)));
  const Outcome clean = outcome();
  ASSERT_EQ(clean.item.stock, 5 + 10 - 4);
  ASSERT_DOUBLE_EQ(clean.item.purchasePrice, 1.80);

  const std::vector<std::pair<std::string, int>> steps = {
      {"items.recordDocumentStock", 1}, {"invoice.save", 1},          {"journal.upsert", 1},
      {"journal.upsert", 2},            {"items.setDocumentStock", 1}, {"items.setPurchasePrice", 1},
      {"journal.upsert", 4},  // the cash sale's payment entry
  };
  for (const auto& [step, call] : steps) {
    SCOPED_TRACE(step + " call " + std::to_string(call));
    restart();
    faults->countdown[step] = call;
    bool failedOnce = !run(controller().save(purchase));
    if (failedOnce) {
      EXPECT_TRUE(state().hasError());
    }
    failedOnce = !run(controller().save(sale)) || failedOnce;
    EXPECT_TRUE(failedOnce) << "the step was reached";
    ASSERT_TRUE(run(controller().save(purchase)));
    ASSERT_TRUE(run(controller().save(sale)));
    EXPECT_FALSE(state().hasError());
    const Outcome again = outcome();
    EXPECT_EQ(withoutStamps(again.invoices), withoutStamps(clean.invoices));
    EXPECT_EQ(again.journal.size(), clean.journal.size());
    for (const JournalEntry& entry : clean.journal) EXPECT_TRUE(again.journal.contains(entry)) << entry.id.toStdString();
    EXPECT_EQ(again.item, clean.item);
  }
}

TEST_F(InvoicesControllerTest, AFailedStepIsTheCommandsErrorAndAFailedPaymentPostingIsFinishedByTheNextSave) {
  const Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 100)});
  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(state().hasValue());

  EXPECT_FALSE(run(controller().recordPayment(*stored(sale.id), std::nan(""), QDate(2026, 3, 5), "bank", std::nullopt,
                                              "")));
  EXPECT_TRUE(stored(sale.id)->payments.empty()) << "no amount is no payment";

  faults->countdown["journal.upsert"] = 1;
  EXPECT_FALSE(run(controller().recordPayment(*stored(sale.id), 30, QDate(2026, 3, 5), "bank", std::nullopt, "")));
  EXPECT_TRUE(state().hasError());
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u) << "the payment itself was stored";
  EXPECT_FALSE(entryIds().contains("je-pay-" + paid.payments[0].id));

  ASSERT_TRUE(run(controller().save(paid)));
  EXPECT_TRUE(state().hasValue());
  EXPECT_TRUE(entryIds().contains("je-pay-" + paid.payments[0].id));

  faults->countdown["invoice.remove"] = 1;
  EXPECT_FALSE(run(controller().remove(paid)));
  EXPECT_TRUE(state().hasError());
  EXPECT_TRUE(stored(sale.id));
}

TEST_F(InvoicesControllerTest, ASummaryInvoiceGathersTheTillSalesOnceAndMarksThem) {
  Invoice first = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(2, 1.5)});
  first.partnerId = "p1";
  Invoice second = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(3, 1.5)});
  second.partnerId = "p1";
  second.cashier = "Arta";
  second.date = QDate(2026, 3, 4);
  Invoice notFromTheTill = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 1.5)});
  notFromTheTill.partnerId = "p1";
  for (const Invoice& each : {first, second, notFromTheTill}) ASSERT_TRUE(run(controller().save(each)));
  const QList<JournalEntry> journalBefore = journal();
  const Item itemBefore = item();

  const std::optional<Invoice> summary =
      waitFor(controller().createSummaryInvoice(QDate(2026, 3, 1), "p1", "Drita", "", QDate(2026, 3, 31)));
  drainEvents();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->number, "FP-" + QString::number(QDate::currentDate().year()) + "-001");
  ASSERT_EQ(summary->lines.size(), 1u);
  EXPECT_EQ(summary->lines[0].quantity, 5);
  EXPECT_EQ(stored(summary->id), summary);
  for (const Invoice& source : {first, second})
    EXPECT_EQ(stored(source.id)->extra.value("summaryInvoiceId", ""), summary->id.toStdString());
  EXPECT_FALSE(stored(notFromTheTill.id)->extra.contains("summaryInvoiceId"));
  EXPECT_EQ(journal(), journalBefore) << "a summary invoice posts nothing";
  EXPECT_EQ(item(), itemBefore) << "and moves no stock";

  // Nothing is left to gather: nothing, and the state stays as it was.
  faults->countdown["invoice.save"] = 1;
  ASSERT_FALSE(run(controller().save(notFromTheTill)));
  EXPECT_FALSE(waitFor(controller().createSummaryInvoice(QDate(2026, 3, 1), "p1", "Drita", "", QDate(2026, 3, 31))));
  EXPECT_TRUE(state().hasError());
}

TEST_F(InvoicesControllerTest, ADeliveryNoteBecomesOneDraftInvoiceLinkedBothWays) {
  Invoice note = document(DocType::deliveryNote, InvoiceStatus::issued, {flourLine(4, 0)});
  note.number = "FD-2026-001";
  ASSERT_TRUE(run(controller().save(note)));
  EXPECT_EQ(item().stock, 1) << "the note moved the goods";

  faults->countdown["invoice.save"] = 2;
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true)))
      << "the note could not be marked";
  EXPECT_TRUE(state().hasError());
  EXPECT_EQ(invoices().size(), 2);
  waitFor(invoicesRepo->remove(invoices().last().id));

  const std::optional<Invoice> invoice = waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true));
  drainEvents();
  ASSERT_TRUE(invoice);
  EXPECT_EQ(invoice->status, InvoiceStatus::draft);
  EXPECT_TRUE(invoice->number.startsWith("ABC-"));
  EXPECT_EQ(invoice->lines[0].unitPrice, 2.5) << "the item's sale price";
  EXPECT_EQ(stored(invoice->id), invoice);
  EXPECT_EQ(stored(note.id)->invoicedAs(), invoice->id);
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true))) << "invoiced already";

  // Issuing the invoice moves no stock again.
  ASSERT_TRUE(run(controller().issue(*invoice)));
  EXPECT_EQ(item().stock, 1);
}

}  // namespace
}  // namespace vt
