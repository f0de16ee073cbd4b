#include "features/companies/presentation/company_import_flow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "support/temporary_preferences.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// Runs the event loop for up to two seconds until a visible top-level window of that name holds
// the button. ASSERT_NE returns from this helper only, so after a missing button the calling test
// still goes on to its next line.
void clickIn(const QString& dialog, const QString& button) {
  QPushButton* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == dialog && w->isVisible()) found = w->findChild<QPushButton*>(button);
    return found != nullptr;
  }, std::chrono::seconds(2));
  ASSERT_NE(found, nullptr) << button.toStdString();
  QTest::mouseClick(found, Qt::LeftButton);
}

ProviderContainer containerChoosing(const QByteArray& csv, const test::TemporaryPreferences& preferences) {
  return ProviderContainer({
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("firm-1")}),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      demoDayProvider.overrideWithValue(std::nullopt),
      openFileChooserProvider.overrideWithValue(OpenFileChooser([csv](QWidget*, const QString&) {
        // The future is already complete, so no system dialog opens. The bytes are captured by
        // value because the second test passes a temporary.
        return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = "klientet.csv", .bytes = csv});
      })),
  });
}

TEST(CompanyImportFlow, WritesTheChosenListRowByRowAndCountsWhatItDid) {
  // The third row repeats the NUI 810000001 of the first, so it updates that company with a VAT
  // number instead of adding one: three rows give 2 created, 1 updated and 2 stored.
  const QByteArray csv =
      "Emri i biznesit;NUI;Nr. TVSH;Qyteti\n"
      "Drita Sh.p.k.;810000001;;Prishtinë\n"
      "Vera B.I.;;;Pejë\n"
      "Drita Sh.p.k.;810000001;330000001;\n";
  test::TemporaryPreferences preferences;
  ProviderContainer container = containerChoosing(csv, preferences);
  QWidget window;
  window.resize(900, 700);
  window.show();
  Future<std::optional<CompanyImportResult>> result = showCompanyImport(&window, container);
  clickIn(QStringLiteral("importExplanation"), QStringLiteral("importChooseFile"));
  clickIn(QStringLiteral("importConfirmation"), QStringLiteral("importConfirm"));
  const std::optional<CompanyImportResult> done = waitFor(result);
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, (CompanyImportResult{.created = 2, .updated = 1}));
  // Declared before the subscription whose listener writes into it, so it is destroyed after it.
  QList<Company> stored;
  const Subscription reading = container.read(companiesRepositoryProvider)
                                   ->watch(QStringLiteral("firm-1"))
                                   .listen([&stored](const QList<Company>& companies) { stored = companies; });
  drainEvents();
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[0].name, "Drita Sh.p.k.");
  EXPECT_EQ(stored[0].vatNumber, "330000001");
  // The list has no legal form column; "B.I." is taken from the end of the name "Vera B.I.".
  EXPECT_EQ(stored[1].legalForm, "B.I.");
}

// A list whose header names no name column imports nothing and says why.
TEST(CompanyImportFlow, AListWithoutANameColumnIsRefusedWithTheReason) {
  test::TemporaryPreferences preferences;
  ProviderContainer container = containerChoosing("Qyteti;NUI\nPrishtinë;810000001\n", preferences);
  QWidget window;
  window.resize(900, 700);
  window.show();
  Future<std::optional<CompanyImportResult>> result = showCompanyImport(&window, container);
  clickIn(QStringLiteral("importExplanation"), QStringLiteral("importChooseFile"));
  // Only the first dialog is answered: the refusal ends the flow before any confirmation.
  EXPECT_EQ(waitFor(result), std::nullopt);
  QStringList told;
  for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("snackBar"))) told << label->text();
  // Comparing the whole list also proves that exactly one message was shown.
  EXPECT_EQ(told, QStringList{"No rows recognised. Check the headers against the template. Row 1: no header names a "
                              "column this list needs (such as \"Emri i biznesit / Company name / Naziv firme\"); nothing was "
                              "read"});
}

}  // namespace
}  // namespace vt
