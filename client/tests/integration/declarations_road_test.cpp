#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "features/companies/data/companies_repository.h"
#include "features/declarations/presentation/declarations_screen.h"
#include "features/declarations/presentation/new_declaration_dialog.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/entity_reads.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"
#include "ui/app_pill.h"

namespace vt::test {
namespace {

// One signed-in user of the program over the office's three clients: the
// firm streams of the real server, the declarations page on a window.
struct Desk {
  Desk(std::shared_ptr<HostedClient> hosted, const QList<Company>& clients)
      : client(std::move(hosted)),
        container({
            sharedPreferencesProvider.overrideWithValue(preferences.store()),
            appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
            backendProvider.overrideWithValue(Backend::supabase),
            supabaseClientProvider.overrideWithValue(client),
            companiesStreamProvider.overrideWithValue(clients),
        }) {
    window.resize(1280, 800);
    screen = new DeclarationsScreen(container, &window);
    screen->resize(1280, 800);
    window.show();
  }

  QList<Declaration> listed() {
    const QList<Declaration>* rows = container.read(firmDeclarationsProvider).valueOrNull();
    return rows ? *rows : QList<Declaration>{};
  }
  std::optional<Declaration> find(const QString& id) {
    for (const Declaration& declaration : listed())
      if (declaration.id == id) return declaration;
    return std::nullopt;
  }
  bool holds(const Declaration& declaration) {
    const std::optional<Declaration> found = find(declaration.id);
    return found && found->status == declaration.status;
  }
  QWidget* row(const QString& id) {
    for (QWidget* each : screen->findChildren<QWidget*>("declarationRow"))
      if (each->property("declarationId").toString() == id) return each;
    return nullptr;
  }
  QString pill(const QString& id) {
    QWidget* shown = row(id);
    AppPill* found = shown ? shown->findChild<AppPill*>("declarationStatusPill") : nullptr;
    return found ? found->text() : QString();
  }

  // A new-declaration dialog on 15 January 2026 with TV chosen for every
  // client; Start pressed.
  Future<void> prepareTv() {
    auto* dialog = new NewDeclarationDialog(container, QDate(2026, 1, 15), &window);
    dialog->show();
    drainEvents();
    for (QPushButton* chip : dialog->findChild<QWidget*>("declarationTypes")->findChildren<QPushButton*>())
      if (chip->text() == "TV") chip->click();
    dialog->findChild<QPushButton*>("selectAll")->click();
    drainEvents();
    EXPECT_EQ(dialog->selection().size(), 3);
    return dialog->run();
  }

  std::shared_ptr<HostedClient> client;
  TemporaryPreferences preferences;
  ProviderContainer container;
  QWidget window;
  DeclarationsScreen* screen = nullptr;
};

QDialog* openDialog(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return qobject_cast<QDialog*>(widget);
  return nullptr;
}

// An office prepares December's TV for three clients; a colleague of the same
// firm sees the drafts arrive and marks one submitted, and the office's page
// shows the change; preparing again asks before replacing the submitted one;
// another firm asking for the same clients sees none of it.
TEST(DeclarationsRoad, ThreeDraftsReachAColleagueWhoseSubmissionTheOfficeSees) {
  const SharedAccounts& shared = accounts();
  auto ownerClient = signedIn(shared.ownerA);
  QList<Company> clients;
  for (const char* name : {"Klienti Një", "Klienti Dy", "Klienti Tre"}) {
    clients.append(Company{.id = newCompany(*ownerClient, shared.ownerA.firmId),
                           .firmId = q(shared.ownerA.firmId),
                           .name = QString::fromUtf8(name)});
  }
  Desk office(ownerClient, clients);
  Desk colleague(signedIn(shared.colleagueA), clients);
  Desk outsider(signedIn(shared.ownerB), clients);
  ASSERT_TRUE(runEventsUntil([&] {
    return office.container.read(firmDeclarationsProvider).hasValue() &&
           colleague.container.read(firmDeclarationsProvider).hasValue() &&
           outsider.container.read(firmDeclarationsProvider).hasValue();
  }));

  // Each list hears the other's writes once its channel is joined: a
  // declaration of another month, written until heard.
  const auto probe = [&](const Company& company) {
    return Declaration{.id = Declaration::idFor(company.id, DeclarationType::wm, "2025-11"),
                       .companyId = company.id,
                       .companyName = company.name,
                       .type = DeclarationType::wm,
                       .period = "2025-11"};
  };
  const Declaration probeOfOffice = probe(clients[0]);
  const Declaration probeOfColleague = probe(clients[1]);
  ASSERT_TRUE(writeUntilHeard(
      [&] { return office.container.read(declarationsRepositoryProvider)->upsert(probeOfOffice); },
      [&] { return colleague.holds(probeOfOffice); }));
  ASSERT_TRUE(writeUntilHeard(
      [&] { return colleague.container.read(declarationsRepositoryProvider)->upsert(probeOfColleague); },
      [&] { return office.holds(probeOfColleague); }));

  waitFor(office.prepareTv(), std::chrono::seconds(30));
  QStringList drafts;
  for (const Company& company : clients) drafts.append(Declaration::idFor(company.id, DeclarationType::tv, "2025-12"));
  const auto allDrafts = [&drafts](Desk& desk) {
    return std::all_of(drafts.begin(), drafts.end(), [&desk](const QString& id) {
      const std::optional<Declaration> found = desk.find(id);
      return found && found->status == DeclarationStatus::draft && found->type == DeclarationType::tv;
    });
  };
  EXPECT_TRUE(runEventsUntil([&] { return allDrafts(colleague); }, liveListDeadline));
  ASSERT_TRUE(runEventsUntil([&] { return colleague.row(drafts[1]) != nullptr; }, liveListDeadline));
  EXPECT_TRUE(runEventsUntil([&] { return office.pill(drafts[1]) == "Draft"; }, liveListDeadline));

  // The colleague marks client two's declaration submitted on the page.
  colleague.row(drafts[1])->findChild<QToolButton*>("declarationToggleStatus")->click();
  EXPECT_TRUE(runEventsUntil([&] { return office.pill(drafts[1]) == "Submitted"; }, liveListDeadline))
      << office.pill(drafts[1]).toStdString();
  EXPECT_EQ(office.pill(drafts[0]), "Draft");

  // Preparing again names the submitted one and asks; leaving it keeps it
  // submitted and prepares the two others again.
  Future<void> again = office.prepareTv();
  ASSERT_TRUE(runEventsUntil([] { return openDialog("replaceSubmittedDialog") != nullptr; },
                             std::chrono::seconds(10)));
  QDialog* ask = openDialog("replaceSubmittedDialog");
  const QString names = ask->findChild<QLabel*>("replaceSubmittedNames")->text();
  EXPECT_TRUE(names.contains("Klienti Dy")) << names.toStdString();
  EXPECT_FALSE(names.contains("Klienti Një")) << names.toStdString();
  ask->findChild<QPushButton*>("keepSubmitted")->click();
  waitFor(again, std::chrono::seconds(30));
  drainEvents();
  ASSERT_TRUE(office.find(drafts[1]).has_value());
  EXPECT_EQ(office.find(drafts[1])->status, DeclarationStatus::submitted);
  EXPECT_EQ(office.pill(drafts[1]), "Submitted");

  // Another firm: nothing in its list nor in a read of its own.
  EXPECT_TRUE(outsider.listed().isEmpty());
  EXPECT_TRUE(outsider.screen->findChildren<QWidget*>("declarationRow").isEmpty());
  RestQuery query("declarations");
  QStringList ids;
  for (const Company& company : clients) ids.append(company.id);
  query.in("company_id", ids);
  EXPECT_TRUE(entitiesOf(DeclarationCodec(), waitFor(outsider.client->select(query)), "declarations").isEmpty());
  EXPECT_EQ(entitiesOf(DeclarationCodec(), waitFor(office.client->select(query)), "declarations").size(), 5);
}

}  // namespace
}  // namespace vt::test
