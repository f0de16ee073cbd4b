/*
 * Drives the bank screen through its widgets, found by object name, and checks the cash book table
 * builder separately without a screen. The fixture puts its own till movement repository into the
 * provider container, selects a company and then shows the screen. From there a test clicks or
 * types, lets the event loop settle, and reads label texts or what the providers now hold. Fixture
 * and container share one repository object, so flipping its flag in a test changes the outcome of
 * the screen's next save.
 */
#include "features/bank/presentation/bank_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_codecs.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/data/cash_movements_repository.h"
#include "features/demo/data/demo_rows.h"
#include "platform/data/local_entity_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/utils/money_format.h"
#include "support/failing_repository.h"
#include "support/open_form_sheet.h"
#include "support/screen_fixture.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

using test::company;

// The local till movements, whose writes fail while `failing` holds.
using Movements = test::FailingLocalRepository<CashMovement, CashMovementCodec>;

class BankScreenTest : public test::ScreenTest {
 protected:
  // Has to run before button() or any use of screen, which stays null until here. The company is
  // selected before the screen is built, so the first layout already belongs to c1.
  void open() {
    start({company("c1", "Alfa")},
          {demoDayProvider.overrideWithValue(std::nullopt),
           cashMovementsRepositoryProvider.overrideWithValue(
               std::static_pointer_cast<EntityRepository<CashMovement>>(movements))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen = std::make_unique<BankScreen>(*container, *router);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Gives null when no button carries that object name.
  QPushButton* button(const char* name) { return screen->findChild<QPushButton*>(QString::fromUtf8(name)); }

  std::shared_ptr<Movements> movements = std::make_shared<Movements>();
  // Declared after movements, so the screen is destroyed before the fixture lets go of the
  // repository.
  std::unique_ptr<BankScreen> screen;
};

TEST_F(BankScreenTest, WithoutAccountsOnlyANewAccountIsOfferedAndTheBalanceCoversEveryLine) {
  open();
  EXPECT_FALSE(button("bankImport")->isEnabled());
  EXPECT_FALSE(button("bankAddLine")->isEnabled());
  EXPECT_TRUE(button("bankNewAccount")->isEnabled());

  waitFor(container->read(bankAccountsRepositoryProvider)
              ->upsert({.id = "ba1", .companyId = "c1", .name = "RBKO", .openingBalance = 100}));
  for (const auto& [id, amount] : {std::pair{"l1", -12.0}, std::pair{"l2", 9.4}})
    waitFor(container->read(bankTransactionsRepositoryProvider)
                ->upsert({.id = id, .companyId = "c1", .bankAccountId = "ba1", .date = {2025, 3, 4}, .amount = amount}));
  settle();
  EXPECT_TRUE(button("bankImport")->isEnabled());
  // 100 opening - 12 + 9.40 = 97.40; both lines count although neither is matched yet.
  EXPECT_EQ(screen->findChild<QLabel*>("bankBalance")->text(), formatMoney(97.40));
  EXPECT_EQ(button("bankUnmatchedChip")->text(), "Unmatched (2)");
}

TEST_F(BankScreenTest, AFailedTillMovementKeepsTheDialogAsTypedAndSavingAgainStoresItOnce) {
  open();
  button("bankTabCashBook")->click();
  settle();
  button("cashMovement")->click();
  FormSheet* sheet = test::openFormSheet();
  ASSERT_NE(sheet, nullptr);
  auto* amount = sheet->findChild<QLineEdit*>("movementAmount");
  QTest::keyClicks(amount, "-50");
  // Set once the dialog is open and filled in, so that the save is the step that fails.
  movements->failing = true;
  sheet->findChild<QPushButton*>("bankFormSave")->click();
  settle();
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(amount->text(), "-50");
  auto* failure = sheet->findChild<QLabel*>("bankFormFailure");
  EXPECT_TRUE(failure->isVisibleTo(sheet));
  EXPECT_TRUE(failure->text().contains("the server is offline"));

  movements->failing = false;
  // Closing may delete the sheet, and a raw pointer would then dangle; QPointer turns null
  // instead, so the wait accepts either a deleted or a hidden sheet.
  QPointer<FormSheet> shown(sheet);
  sheet->findChild<QPushButton*>("bankFormSave")->click();
  EXPECT_TRUE(runEventsUntil([&] { return !shown || !shown->isVisible(); }));
  settle();
  const QList<CashMovement> stored = container->read(cashMovementsStreamProvider).requireValue();
  // Two saves were clicked, so a single row shows that the failed one left nothing behind.
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.first().amount, 5000);
  EXPECT_EQ(stored.first().kind, "in");
}

TEST(CashBookTable, TotalsAreTheRoundedColumnSumsAndTheClosingBalance) {
  const QList<CashBookRow> rows = {
      {.date = {2025, 3, 1}, .moneyIn = 0.1, .balance = 10.1},
      {.date = {2025, 3, 2}, .moneyIn = 0.2, .balance = 10.3},
      {.date = {2025, 3, 3}, .moneyOut = 5, .balance = 5.3},
  };
  const ReportTable table = cashBookTable(rows, 10, AppL10nEn());
  ASSERT_TRUE(table.totals.has_value());
  // In doubles 0.1 + 0.2 is 0.30000000000000004, so this exact comparison passes only if the sum
  // is rounded.
  EXPECT_EQ(table.totals->at(6).toDouble(), 0.3);
  EXPECT_EQ(table.totals->at(7).toDouble(), 5.0);
  // The balance column is not summed: 10 opening + 0.30 in - 5 out = 5.30, the last row's balance.
  EXPECT_EQ(table.totals->at(8).toDouble(), 5.3);
  EXPECT_TRUE(table.rows.at(0).at(7).isNull()) << "no money out shows empty";
}

}  // namespace
}  // namespace vt
