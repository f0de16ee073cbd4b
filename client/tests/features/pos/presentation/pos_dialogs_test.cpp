/*
 * Drives the return dialog, the invoice screen that opens it and the cashier dialogs through their
 * widgets, which are found by object name, then reads back the texts shown and the rows stored.
 * ReturnDialog is first tested alone with a callback in place of a repository; the PosScreensTest
 * cases run against a provider container with a company selected. Results arrive through futures
 * and streams, so a test has to run the event loop, with settleUntil, drainEvents or waitFor,
 * before it checks them.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "features/demo/domain/demo_seed.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/presentation/detail/invoice_detail_screen.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/pos/data/pos_cashier_codec.h"
#include "features/pos/data/pos_pin_check.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/presentation/cashiers_dialog.h"
#include "features/pos/presentation/return_dialog.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/utils/money_format.h"
#include "support/failing_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_switch.h"

namespace vt {
namespace {

using test::company;

// The three lines cover the cases the dialog has to tell apart: whole pieces, a fractional weight,
// and a free line that can be returned but refunds nothing.
Invoice saleOfThree() {
  Invoice sale{.id = "sale-3",
               .companyId = demoTradeId,
               .number = "F-2026-051",
               .partnerName = "Drita",
               .date = QDate(2026, 3, 2),
               .dueDate = QDate(2026, 3, 2),
               .status = InvoiceStatus::paid};
  sale.lines.push_back(InvoiceLine{.id = "mugs", .description = "Filxhan", .quantity = 3, .unitPrice = 3.33,
                                   .vatRate = VatRate::standard});
  sale.lines.push_back(InvoiceLine{.id = "coffee", .description = "Kafe e bluar", .quantity = 2.5, .unit = "kg",
                                   .unitPrice = 10, .vatRate = VatRate::standard});
  sale.lines.push_back(InvoiceLine{.id = "bag", .description = "Qese", .quantity = 1, .unitPrice = 0,
                                   .vatRate = VatRate::standard});
  return sale;
}

// The texts come in the order findChildren walks the widgets; the expected lists rely on that
// being the order of the sale's lines.
QStringList texts(QWidget* root, const char* name) {
  QStringList found;
  for (QLabel* label : root->findChildren<QLabel*>(name)) found << label->text();
  return found;
}

TEST(ReturnDialogTest, StepsEachLineWithinWhatIsReturnableAndAnswersOnlyTheChosenLines) {
  AppL10nEn l10n;
  QList<ReturnChoice> sent;
  bool failing = true;
  ReturnDialog dialog(nullptr, l10n, saleOfThree(), {{"mugs", 3}, {"coffee", 2.5}, {"bag", 1}},
                      [&](ReturnChoice choice) {
                        // The callback stands in for the saving step: a text means failure, an
                        // empty optional success. It reads failing by reference, so the same
                        // dialog can fail first and succeed later.
                        sent.append(choice);
                        return Future<std::optional<QString>>::value(
                            failing ? std::optional<QString>("the server is offline") : std::nullopt);
                      });
  dialog.show();
  // Index 0 is the mugs, 1 the coffee and 2 the bag in both lists.
  const auto minus = dialog.findChildren<QPushButton*>("returnMinus");
  const auto plus = dialog.findChildren<QPushButton*>("returnPlus");
  ASSERT_EQ(plus.size(), 3);
  QPushButton* confirm = dialog.findChild<QPushButton*>("return-confirm");
  EXPECT_EQ(texts(&dialog, "returnQuantity"), (QStringList{"0 of 3", "0,000 of 2,500", "0 of 1"}));
  EXPECT_FALSE(confirm->isEnabled());
  EXPECT_FALSE(minus[0]->isEnabled());

  plus[2]->click();  // a line at price 0 refunds nothing
  EXPECT_FALSE(confirm->isEnabled());
  // One click more than the 3 mugs available: the count stops at 3 and the button goes off, so the
  // single minus below leaves 2.
  for (int i = 0; i < 4; ++i) plus[0]->click();
  EXPECT_FALSE(plus[0]->isEnabled());
  minus[0]->click();
  // Plus takes the fractional 2.5 whole and minus then takes off one, which leaves 1.5.
  plus[1]->click();
  minus[1]->click();
  EXPECT_EQ(texts(&dialog, "returnQuantity"), (QStringList{"2 of 3", "1,500 of 2,500", "1 of 1"}));
  // Two mugs: 11.79 × 2 ÷ 3; 1.5 kg of coffee: 29.50 × 1.5 ÷ 2.5.
  EXPECT_EQ(dialog.findChild<QLabel*>("returnTotal")->text(), formatMoney(cents(11.79 * 2 / 3 + 29.5 * 1.5 / 2.5)));
  EXPECT_TRUE(confirm->text().startsWith("Return items · "));

  dialog.findChild<QPushButton*>("returnBank")->click();
  confirm->click();
  drainEvents();
  ASSERT_EQ(sent.size(), 1);
  // The free bag is part of the answer although it adds nothing to the total, since the goods
  // still come back.
  const ReturnChoice expected{.method = "bank", .quantities = {{"mugs", 2}, {"coffee", 1.5}, {"bag", 1}}};
  EXPECT_EQ(sent[0], expected);
  // A failed attempt must lose nothing: the dialog stays open with the error and the quantities as
  // chosen, ready for another try.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.findChild<QLabel*>("returnError")->text(), "the server is offline");
  EXPECT_EQ(texts(&dialog, "returnQuantity"), (QStringList{"2 of 3", "1,500 of 2,500", "1 of 1"}));

  failing = false;
  confirm->click();
  drainEvents();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.answer(), expected);
}

// Shared setup for the tests that need providers: it seeds the invoices, selects the demo company
// and offers helpers that wait for widgets or read the stored rows.
class PosScreensTest : public test::ScreenTest {
 protected:
  void startWith(QList<Invoice> rows, std::vector<Override> extra = {}) {
    invoices = std::make_shared<LocalInvoicesRepository>(std::make_shared<InvoiceCodec>(), rows);
    // The provider is overridden with the same object that invoices points to, so stored() sees
    // what the screens write. The cast is there because the override takes the interface type.
    extra.push_back(invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(invoices)));
    start({company(demoTradeId, "Tregtia")}, std::move(extra));
    waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
    // The subscriptions go into keep so that these streams stay listened to after this function
    // returns.
    keep.push_back(container->listen(itemsStreamProvider, {}));
    keep.push_back(container->listen(journalStreamProvider, {}));
    keep.push_back(container->listen(accountMappingProvider, {}));
    keep.push_back(container->listen(employeesStreamProvider, {}));
    settle();
  }
  template <class Done>
  void settleUntil(Done done) {
    // The wait ends after two seconds even if the condition never holds, and nothing is reported
    // here, so the caller has to check the outcome itself.
    runEventsUntil(done, std::chrono::seconds(2));
    settle();
  }
  // A dialog opened by a click is a window of its own, so it is looked up among the application's
  // top-level widgets. Hidden ones with the same name are passed over, and the result is null if
  // none shows within two seconds.
  static QWidget* shownDialog(const char* name) {
    QWidget* found = nullptr;
    runEventsUntil(
        [&] {
          for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(name) && widget->isVisible()) found = widget;
          return found != nullptr;
        },
        std::chrono::seconds(2));
    return found;
  }
  // The first value of the watch stream serves as a snapshot of the rows stored now.
  QList<Invoice> stored() { return waitFor(firstValue(invoices->watch(demoTradeId))); }
  QList<PosCashier> cashiers() {
    // The repository is read through the container, so an override given to startWith is
    // respected.
    return waitFor(firstValue(container->read(posCashiersRepositoryProvider)->watch(demoTradeId)));
  }
  std::optional<PosCashier> cashierNamed(const QString& name) {
    for (const PosCashier& cashier : cashiers())
      if (cashier.name == name) return cashier;
    return std::nullopt;
  }

  std::shared_ptr<LocalInvoicesRepository> invoices;
  std::vector<Subscription> keep;
};

TEST_F(PosScreensTest, ReturnsTwoOfThreeItemsFromTheInvoiceAndOpensTheReturn) {
  Invoice sale = saleOfThree();
  // Only the mugs are kept, so the dialog has a single row and findChild can find just one plus
  // button.
  sale.lines.resize(1);
  startWith({sale});
  InvoiceDetailScreen screen(*container, *router, sale.kind, sale.id);
  screen.resize(1100, 900);
  screen.show();
  settleUntil([&] { return screen.findChild<QPushButton*>("invoiceReturn") != nullptr; });
  QPushButton* back = screen.findChild<QPushButton*>("invoiceReturn");
  ASSERT_TRUE(back && back->isEnabled());
  back->click();
  QWidget* dialog = shownDialog("returnDialog");
  ASSERT_TRUE(dialog);
  QPushButton* plus = dialog->findChild<QPushButton*>("returnPlus");
  plus->click();
  plus->click();
  dialog->findChild<QPushButton*>("return-confirm")->click();
  // The sale and its return make two rows; until the second is stored there is nothing to check.
  settleUntil([&] { return stored().size() == 2; });

  std::optional<Invoice> made;
  for (const Invoice& invoice : stored())
    if (invoice.returnOf == sale.id) made = invoice;
  ASSERT_TRUE(made);
  ASSERT_EQ(made->lines.size(), 1u);
  EXPECT_DOUBLE_EQ(made->lines[0].quantity, -2);
  EXPECT_EQ(made->status, InvoiceStatus::paid);
  ASSERT_EQ(made->payments.size(), 1u);
  // No method was chosen in the dialog, so the refund goes out in cash. It is booked as a negative
  // payment: 11.79 × 2 ÷ 3 = 7.86, hence -7.86.
  EXPECT_EQ(made->payments[0].method, "cash");
  EXPECT_DOUBLE_EQ(made->payments[0].amount, -cents(11.79 * 2 / 3));
  EXPECT_EQ(router->location(), "/sales/" + made->id);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PosScreensTest, CashiersAreAddedEditedAndSwitchedWithoutTheEditorTouchingTheDigest) {
  startWith({});
  CashiersDialog dialog(nullptr, *container, company(demoTradeId, "Tregtia"));
  dialog.show();
  // This test has not added any cashiers yet: the three tiles come from what the cashier
  // repository already holds for the demo company.
  settleUntil([&] { return dialog.findChildren<QWidget*>("cashierTile").size() == 3; });
  QStringList statuses;
  for (QLabel* status : dialog.findChildren<QLabel*>("cashierStatus")) statuses << status->text();
  EXPECT_EQ(statuses, (QStringList{"From payroll", "PIN ····", "Inactive"}));

  // A new cashier needs a PIN of four digits.
  dialog.findChild<QPushButton*>("cashiersAdd")->click();
  auto* editor = static_cast<CashierEditor*>(shownDialog("cashierEditor"));
  ASSERT_TRUE(editor);
  auto* pin = editor->findChild<QLineEdit*>("cashierPin");
  auto* employee = editor->findChild<QComboBox*>("cashierEmployee");
  auto* name = editor->findChild<QLineEdit*>("cashierNameField");
  // Linking an employee fills and locks the name; "or type a name" unlocks it.
  ASSERT_EQ(employee->count(), 4);
  employee->setCurrentIndex(2);
  // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test has to
  // emit it for the editor to react.
  Q_EMIT employee->activated(2);
  EXPECT_EQ(name->text(), "Bardh Shembulli");
  EXPECT_TRUE(name->isReadOnly());
  employee->setCurrentIndex(0);
  Q_EMIT employee->activated(0);
  // Going back to the first entry only unlocks the field; the employee's name stays as a starting
  // point for typing.
  EXPECT_EQ(name->text(), "Bardh Shembulli");
  EXPECT_FALSE(name->isReadOnly());
  // The spaces around the name must be gone after saving, as the cashier is looked up below by the
  // exact name.
  name->setText("  Gent Berisha ");
  QTest::keyClicks(pin, "12a345");
  // The letter is dropped and typing stops at four digits, so the 5 never gets in.
  EXPECT_EQ(pin->text(), "1234");
  pin->setText("123");
  editor->findChild<QPushButton*>("cashierSave")->click();
  settle();
  // Three digits are refused: the editor stays open and shows the error at the PIN field.
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->findChild<QLabel*>("cashierPinError")->isVisible());
  pin->setText("4321");
  editor->findChild<QPushButton*>("cashierSave")->click();
  settleUntil([&] { return cashierNamed("Gent Berisha").has_value(); });
  const std::optional<PosCashier> gent = cashierNamed("Gent Berisha");
  ASSERT_TRUE(gent);
  EXPECT_TRUE(gent->isActive);
  const std::shared_ptr<PosPinCheck> pins = container->read(posPinCheckProvider);
  EXPECT_TRUE(waitFor(pins->check(*gent, "4321")));
  // 1234 was typed earlier and then replaced, so only the PIN present at the time of saving may
  // pass.
  EXPECT_FALSE(waitFor(pins->check(*gent, "1234")));

  // Renamed with the PIN left empty: the PIN stays.
  CashierEditor rename(nullptr, *container, company(demoTradeId, "Tregtia"), gent);
  rename.show();
  rename.findChild<QLineEdit*>("cashierNameField")->setText("Gent B.");
  // This editor was made by the test and not opened from the list, so its save is called directly
  // and its future awaited.
  waitFor(rename.save());
  const std::optional<PosCashier> renamed = cashierNamed("Gent B.");
  ASSERT_TRUE(renamed);
  EXPECT_TRUE(waitFor(pins->check(*renamed, "4321")));

  // Switched off: still listed, dimmed, inactive.
  settleUntil([&] { return dialog.findChildren<QWidget*>("cashierTile").size() == 4; });
  // The names are collected only once the fourth tile is there. The position of the name then
  // serves as the row for the switch and the status, which works because a tile has one of each.
  QList<QLabel*> names = dialog.findChildren<QLabel*>("cashierName");
  const auto at = std::find_if(names.begin(), names.end(), [](QLabel* label) { return label->text() == "Gent B."; });
  ASSERT_NE(at, names.end());
  const qsizetype row = at - names.begin();
  dialog.findChildren<AppSwitch*>("cashierActive")[row]->click();
  settleUntil([&] { return !cashierNamed("Gent B.")->isActive; });
  EXPECT_FALSE(cashierNamed("Gent B.")->isActive);
  // The status labels are looked up again after the change instead of being kept from before, so
  // the text read is the one shown now.
  EXPECT_EQ(dialog.findChildren<QLabel*>("cashierStatus")[row]->text(), "Inactive");
}

TEST_F(PosScreensTest, AFailedCashierSaveKeepsTheEditorOpenAsTyped) {
  // This repository refuses writes while its failing flag is set. The test keeps the concrete
  // pointer so that it can clear the flag later, while the editor sees only the provider's
  // interface.
  auto failing = std::make_shared<test::FailingLocalRepository<PosCashier, PosCashierCodec>>();
  failing->failing = true;
  startWith({}, {posCashiersRepositoryProvider.overrideWithValue(
                    std::static_pointer_cast<EntityRepository<PosCashier>>(failing))});
  CashierEditor editor(nullptr, *container, company(demoTradeId, "Tregtia"), std::nullopt);
  editor.show();
  editor.findChild<QLineEdit*>("cashierNameField")->setText("Vesa");
  editor.findChild<QLineEdit*>("cashierPin")->setText("2580");
  // The future completes on a failed save as well; the failure shows up as text in the editor.
  waitFor(editor.save());
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.findChild<QLabel*>("cashierError")->text(), "the server is offline");
  EXPECT_EQ(editor.findChild<QLineEdit*>("cashierNameField")->text(), "Vesa");
  EXPECT_EQ(editor.findChild<QLineEdit*>("cashierPin")->text(), "2580");

  failing->failing = false;
  // The same editor saves again without anything being retyped, so it must still hold the name and
  // PIN from the first try.
  waitFor(editor.save());
  EXPECT_FALSE(editor.isVisible());
  const QList<PosCashier> saved = waitFor(firstValue(failing->watch(demoTradeId)));
  // Exactly one row: the failed attempt left nothing behind and the second did not add a
  // duplicate.
  ASSERT_EQ(saved.size(), 1);
  // The stored digest must match the PIN typed before the failure, which shows that the retry used
  // it unchanged.
  EXPECT_TRUE(waitFor(container->read(posPinCheckProvider)->check(saved[0], "2580")));
}

// Blank and empty names give a question mark so the avatar is not left bare. Runs of spaces and
// tabs separate words, a third word is ignored, and letters beyond ASCII count as initials, which
// is why both sides are decoded from UTF-8.
TEST(CashierAvatarTest, ShowsTheInitialsOfTheFirstTwoWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"   ", "?"}, {"", "?"}, {"besa", "B"}, {" ana  maria  krasniqi ", "AM"}, {"Çlirim\tÜlker", "ÇÜ"}};
  for (const auto& [name, initials] : cases) EXPECT_EQ(initialsOf(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
}

}  // namespace
}  // namespace vt
