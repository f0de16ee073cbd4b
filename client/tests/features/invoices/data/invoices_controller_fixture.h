#pragma once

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
#include "platform/utils/money_format.h"
#include "support/temporary_preferences.h"


// What the invoices controller tests share: repositories whose steps can be
// made to fail and a container over them.

namespace vt::test {


inline const QString kFirm = QStringLiteral("firm-1");
inline const QString kCompany = QStringLiteral("c1");
inline const QString kFlour = QStringLiteral("item-flour");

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

inline Item flour(double stock = 5, double purchasePrice = 1.70) {
  return {.id = kFlour, .companyId = kCompany, .name = "Miell 1 kg", .salePrice = 2.5,
          .purchasePrice = purchasePrice, .tracksStock = true, .stock = stock};
}

inline InvoiceLine flourLine(double quantity, double unitPrice, double discountPercent = 0) {
  return {.itemId = kFlour, .description = "Miell 1 kg", .quantity = quantity, .unitPrice = unitPrice,
          .discountPercent = discountPercent, .vatRate = VatRate::exempt};
}

inline Invoice document(DocType type, InvoiceStatus status, std::vector<InvoiceLine> lines) {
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
  // Saved as given, or cancelled as stored; either must succeed.
  void issue(const Invoice& document) {
    ASSERT_TRUE(run(controller().save(document))) << state().errorText().toStdString();
  }
  void cancel(const QString& id) { ASSERT_TRUE(run(controller().cancel(*stored(id)))); }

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
  // What the journal holds on `account` (of `partnerId` alone, when given):
  // debit less credit, in cents.
  double balanceOf(const QString& account, const std::optional<QString>& partnerId = std::nullopt) {
    double sum = 0;
    for (const JournalEntry& entry : journal())
      for (const JournalLine& line : entry.lines)
        if (line.account == account && (!partnerId || line.partnerId == partnerId)) sum += line.debit - line.credit;
    return cents(sum);
  }

  test::TemporaryPreferences preferences;
  std::shared_ptr<Faults> faults;
  std::shared_ptr<FlakyInvoices> invoicesRepo;
  std::shared_ptr<FlakyJournal> journalRepo;
  std::shared_ptr<FlakyItems> itemsRepo;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

}  // namespace vt::test
