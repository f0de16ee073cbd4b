#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "features/assistant/data/chats_repository.h"
#include "features/assistant/presentation/assistant_dialog.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "hosted_accounts.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member over the real server, with one company
// selected and the firm's lists and the selected company's lists listened
// to, as the pages do.
class Desk {
 public:
  Desk(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    std::vector<Override> overrides = memberOverrides(member, client_, preferences_.store());
    overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));
    listening_ = readyToSell(*container_, companyId);
    listening_.push_back(container_->listen(firmCompaniesProvider, {}));
  }
  ~Desk() {
    listening_.clear();
    container_.reset();
  }

  ProviderContainer& container() { return *container_; }
  QList<Invoice> invoices() {
    const auto* listed = container_->read(invoicesStreamProvider).valueOrNull();
    return listed ? *listed : QList<Invoice>();
  }
  std::optional<JournalEntry> entry(const QString& id) {
    if (const auto* listed = container_->read(journalStreamProvider).valueOrNull())
      for (const JournalEntry& each : *listed)
        if (each.id == id) return each;
    return std::nullopt;
  }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

template <class W>
W* shown(QWidget& in, const char* name) {
  for (W* each : in.findChildren<W*>(QString::fromLatin1(name)))
    if (each->isVisible()) return each;
  return nullptr;
}

// The whole road through the server's scripted responder: the owner asks the
// dialog for an invoice of another company than the selected one and
// confirms its card; a colleague who has that company open hears the
// invoice and its entry, posted by that company's own account mapping; the
// owner's other run lists the chat; another firm sees nothing of it.
TEST(AssistantRoad, AConfirmedInvoiceReachesTheFirmLiveAndNoOtherFirm) {
  auto client = signedIn(accounts().ownerA);
  const QString selected = newCompany(*client, accounts().ownerA.firmId);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  Desk owner(accounts().ownerA, selected);
  Desk colleague(accounts().colleagueA, company);
  Desk stranger(accounts().ownerB, newCompany(*signedIn(accounts().ownerB), accounts().ownerB.firmId));

  auto mappings = owner.container().read(accountMappingRepositoryProvider);
  waitFor(mappings->upsert({.companyId = selected, .mapping = AccountMapping({{AccountPurpose::receivables, "1211"}})}));
  waitFor(mappings->upsert({.companyId = company, .mapping = AccountMapping({{AccountPurpose::receivables, "1299"}})}));

  // The colleague's live lists have joined their channels before the dialog
  // writes: the probes are repeated until heard.
  const Invoice probe{.id = newId(), .companyId = company, .kind = InvoiceKind::sale, .number = "PROBE",
                      .date = QDate::currentDate(), .dueDate = QDate::currentDate(), .status = InvoiceStatus::draft};
  ASSERT_TRUE(writeUntilHeard([&] { return owner.container().read(invoicesRepositoryProvider)->upsert(probe); },
                              [&] { return colleague.invoices().size() == 1; }));
  const JournalEntry opening{.id = newId(), .companyId = company, .date = QDate::currentDate(),
                             .lines = {JournalLine{.account = "1000", .debit = 1}, JournalLine{.account = "3000", .credit = 1}}};
  ASSERT_TRUE(writeUntilHeard([&] { return owner.container().read(journalRepositoryProvider)->upsert(opening); },
                              [&] { return colleague.entry(opening.id).has_value(); }));

  AssistantDialog dialog(owner.container(), nullptr, false);
  dialog.resize(1000, 700);
  dialog.show();
  dialog.pick(QStringLiteral("Create an invoice from Company %1 for Beta, consulting, 118 €").arg(company));
  dialog.sendInput();
  ASSERT_TRUE(runEventsUntil([&] { return shown<QPushButton>(dialog, "assistantConfirm") != nullptr; },
                             std::chrono::seconds(30)));
  // Waiting on its card: nothing is written.
  runEventsUntil([] { return false; }, liveListQuiet);
  EXPECT_EQ(colleague.invoices().size(), 1);

  QTest::mouseClick(shown<QPushButton>(dialog, "assistantConfirm"), Qt::LeftButton);
  ASSERT_TRUE(runEventsUntil([&] { return !dialog.session().busy() && dialog.session().chat().has_value(); },
                             std::chrono::seconds(30)));
  ASSERT_FALSE(dialog.session().error().has_value()) << dialog.session().error()->toStdString();
  const Chat chat = *dialog.session().chat();
  // The last answer is the responder's summary of the invoice it made.
  EXPECT_TRUE(chat.messages.last().text().contains(QStringLiteral("118"))) << chat.messages.last().text().toStdString();

  std::optional<Invoice> made;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const Invoice& each : colleague.invoices())
      if (each.id != probe.id) made = each;
    return made && colleague.entry(QStringLiteral("je-inv-") + made->id).has_value();
  }, std::chrono::seconds(30)));
  EXPECT_EQ(made->status, InvoiceStatus::issued);
  EXPECT_EQ(made->partnerName, "Beta");
  EXPECT_DOUBLE_EQ(made->gross(), 118);
  QStringList posted;
  const JournalEntry entry = *colleague.entry(QStringLiteral("je-inv-") + made->id);
  for (const JournalLine& line : entry.lines) posted << line.account;
  EXPECT_TRUE(posted.contains(QStringLiteral("1299"))) << posted.join(' ').toStdString();
  EXPECT_FALSE(posted.contains(QStringLiteral("1211"))) << posted.join(' ').toStdString();

  // The owner's second run lists the chat with the invoice's result.
  SupabaseChatsRepository second(signedIn(accounts().ownerA), q(accounts().ownerA.firmId));
  bool listed = false;
  for (const Chat& each : waitFor(firstValue(second.watch())))
    if (each.id == chat.id) listed = each.messages == chat.messages;
  EXPECT_TRUE(listed);

  // Another firm reads neither the invoice nor its entry, nor the chat.
  EXPECT_TRUE(waitFor(firstValue(stranger.container().read(invoicesRepositoryProvider)->watch(company))).isEmpty());
  EXPECT_TRUE(waitFor(firstValue(stranger.container().read(journalRepositoryProvider)->watch(company))).isEmpty());
  SupabaseChatsRepository theirs(signedIn(accounts().ownerB), q(accounts().ownerB.firmId));
  for (const Chat& each : waitFor(firstValue(theirs.watch()))) EXPECT_NE(each.id, chat.id);
}

}  // namespace
}  // namespace vt::test
