/*
 * Drives the rental desk's dialogs for return, handover, editing, sale and service the way a user
 * does, and checks what they show and store. A test calls open() first, which starts the container
 * with local data, selects the company and shows a page. Each dialog is then started by a function
 * returning a Future, found by object name once events have settled, filled in and closed by a
 * button. The Future gives true when the dialog saved something and false when it was cancelled,
 * so it can be awaited only after that click.
 */
#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/demo/data/demo_rows.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/partners/presentation/partner_picker_field.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/vehicle_dialogs.h"
#include "platform/async/first_value.h"
#include "platform/data/local_entity_repository.h"
#include "platform/utils/money_format.h"
#include "support/screen_fixture.h"
#include "ui/elided_combo_box.h"

namespace vt {
namespace {

using test::company;

// The plate equals the id, which lets the sale test find a car's invoice by its plate. The
// odometer of 10000 is the lowest km the handover accepts.
FixedAsset car(const char* id, std::optional<QDate> serviceUntil = std::nullopt, const char* note = "") {
  return FixedAsset{.id = id, .companyId = "c1", .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                    .cost = 20000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                    .accumulated = 4000, .plate = id, .odometer = 10000, .dailyRate = 35,
                    .serviceUntil = serviceUntil, .serviceNote = note};
}

// Out for three days, with a 300 km limit from 10 000 km.
VehicleRental openRental() {
  // The extra 600 seconds put the due time ten minutes ahead of now. A return made now is
  // therefore not late and falls within the third begun day.
  const QDateTime picked = QDateTime::currentDateTime().addDays(-3).addSecs(600);
  return VehicleRental{.id = "r1", .companyId = "c1", .number = "QV-2026-00007", .assetId = "golf",
                       .partnerId = "p1", .partnerName = "Arben Gashi", .driverLicense = "L-1",
                       .pickedAt = picked, .dueAt = picked.addDays(3), .dailyRate = 30, .kmOut = 10000,
                       .kmLimit = 300, .status = RentalStatus::open};
}

// The desk's dialogs over the local tables of company "c1", opened over a
// page and found as the user sees them.
class DeskDialogsTest : public test::ScreenTest {
 protected:
  void open(std::optional<FiscalDevice> device = std::nullopt, QList<FixedAsset> cars = {car("golf")}) {
    // Kept as a member so that a test can read the same repository the dialogs write to.
    assets = std::make_shared<LocalEntityRepository<FixedAsset>>(std::make_shared<const FixedAssetCodec>(), cars);
    // The device and the repository are fixed as overrides when the container starts, so a test
    // that needs another device has to call open() again.
    start({company("c1", "Qira", {CompanyModule::rent})},
          {demoDayProvider.overrideWithValue(std::nullopt),
           fiscalDeviceProvider.overrideWithValue(device),
           assetsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FixedAsset>>(assets))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    page = std::make_unique<QWidget>();
    page->resize(1200, 900);
    page->show();
    settle();
  }
  // Finds a shown widget by object name among all widgets of the application. Hidden ones are
  // passed over, so a dialog that was closed but not yet destroyed is not mistaken for the next
  // one. Gives null when nothing fits, which callers check before going on.
  template <class W = QWidget>
  static W* top(const char* name) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->objectName() == QString::fromUtf8(name) && widget->isVisible())
        if (auto* found = qobject_cast<W*>(widget)) return found;
    return nullptr;
  }
  // Selecting everything first makes the keys replace the old text. Key events go through the
  // field's own input handling, as setText would not, and settle() lets the dialog react before
  // the test looks.
  static void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    settle();
  }
  static QStringList labelsIn(QWidget* widget) {
    QStringList texts;
    // Visibility is asked relative to the given widget, so only labels hidden within it are left
    // out.
    for (QLabel* label : widget->findChildren<QLabel*>())
      if (label->isVisibleTo(widget)) texts << label->text();
    return texts;
  }
  // Reads the car afresh from the repository. A missing id is reported with ADD_FAILURE because
  // the ASSERT macros cannot be used in a function that returns a value.
  FixedAsset stored(const QString& id) {
    for (const FixedAsset& each : waitFor(firstValue(assets->watch("c1"))))
      if (each.id == id) return each;
    ADD_FAILURE() << id.toStdString();
    return {};
  }

  std::shared_ptr<LocalEntityRepository<FixedAsset>> assets;
  // Parent for the dialogs. Declared after the repository, so it is destroyed before it.
  std::unique_ptr<QWidget> page;
};

TEST_F(DeskDialogsTest, TheReturnShowsTheExtrasKmOverTheLimitAndItsNotesAsTyped) {
  open();
  const VehicleRental rental = openRental();
  Future<bool> shown = showReturnDialog(page.get(), *container, rental, car("golf"));
  settle();
  QWidget* dialog = top("returnDialog");
  ASSERT_NE(dialog, nullptr);
  // The expected totals are computed for the moment the dialog itself shows, so both sides price
  // the same number of days.
  const QDateTime at = dialog->findChild<QDateTimeEdit*>("returnAt")->dateTime();
  auto* note = dialog->findChild<QLabel*>("returnInvoiceNote");
  auto* over = dialog->findChild<QLabel*>("returnKmOver");

  // Twenty-five euros fifty with a decimal comma raise the total and the
  // note's amount at once.
  const double before = returnPreview(rental, at, 0, QString(), std::nullopt).total();
  const double after = returnPreview(rental, at, 25.5, QString(), std::nullopt).total();
  // Makes sure the two expected totals really differ by the extras; otherwise the checks below
  // could pass without any change in the dialog.
  ASSERT_DOUBLE_EQ(cents(after - before), 25.5);
  type(dialog->findChild<QLineEdit*>("returnExtras"), "25,50");
  EXPECT_TRUE(note->text().contains(formatMoney(after))) << note->text().toStdString();
  EXPECT_TRUE(labelsIn(dialog).contains(formatMoney(after))) << "the quote box's total";

  struct Km {
    const char* typed;
    const char* line;  // none when empty
  };
  // From 10000 km with a limit of 300, 10450 is 150 over, and 10300 is exactly at the limit and
  // shows nothing. 9000 lies below the km at handover, so there is no distance to compare.
  for (const Km& km : {Km{"10450", "150 km over the limit"}, Km{"10300", ""}, Km{"9000", ""}}) {
    type(dialog->findChild<QLineEdit*>("returnKm"), km.typed);
    EXPECT_EQ(over->isVisibleTo(dialog), *km.line != '\0') << km.typed;
    if (*km.line) {
      EXPECT_EQ(over->text(), km.line);
    }
  }
  dialog->findChild<QPushButton*>("returnCancel")->click();
  settle();
  EXPECT_FALSE(waitFor(shown));
}

TEST_F(DeskDialogsTest, TheReturnsNotesAndPaymentFollowTheRentalAndTheFiscalDevice) {
  struct Case {
    const char* what;
    std::optional<FiscalDevice> device;
    double deposit;
    const char* paidBy;
    bool couponNote;
    const char* depositNote;  // none when empty
    const char* selected;
  };
  const FiscalDevice active{.id = "fd-1", .companyId = "c1", .operatorId = "Arben", .status = "active"};
  const FiscalDevice pending{.id = "fd-1", .companyId = "c1", .operatorId = "Arben", .status = "pending"};
  // Only an active device brings the coupon note; a pending one counts like none. A rental marked
  // as paid by bank opens on cash, as the dialog's choices checked here are cash and card.
  const Case cases[] = {
      {"no device, no deposit, paid by bank", std::nullopt, 0, "bank", false, "", "cash"},
      {"a pending device, a deposit", pending, 150, "cash", false,
       "The deposit of 150,00\u00A0€ goes back to the customer.", "cash"},
      {"an active device, paid by card", active, 150, "card", true,
       "The deposit of 150,00\u00A0€ goes back to the customer.", "card"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.device);
    VehicleRental rental = openRental();
    rental.deposit = c.deposit;
    rental.paymentMethod = QString::fromUtf8(c.paidBy);
    Future<bool> shown = showReturnDialog(page.get(), *container, rental, car("golf"));
    settle();
    QWidget* dialog = top("returnDialog");
    ASSERT_NE(dialog, nullptr);
    // The note is not created at all when it does not apply, so its absence shows as a null
    // pointer, not as a hidden label.
    EXPECT_EQ(dialog->findChild<QLabel*>("returnCouponNote") != nullptr, c.couponNote);
    auto* deposit = dialog->findChild<QLabel*>("returnDepositNote");
    // A missing label reads as an empty text, which is how the table writes "no note".
    EXPECT_EQ(deposit ? deposit->text() : QString(), QString::fromUtf8(c.depositNote));
    // Both buttons are checked, so a wrong second selection would fail too.
    for (const char* method : {"cash", "card"})
      EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("returnMethod:") + method)->isChecked(),
                qstrcmp(method, c.selected) == 0)
          << method;
    dialog->findChild<QPushButton*>("returnCancel")->click();
    settle();
    waitFor(shown);
  }
}

// A field that cannot be taken says so as it is typed: the dialog shows no
// total and its button is off while it does, and mending the field clears
// the message and brings both back.
TEST_F(DeskDialogsTest, EachDialogsFieldIsCheckedAsItChangesAndClearsWhenMended) {
  using Enter = std::function<void(QWidget*)>;
  // The dialog does not exist yet while the table is built, so this returns a step to be run on it
  // later. Capturing the bare pointers works because the texts are string literals, which live as
  // long as the program.
  const auto typing = [](const char* field, const char* text) -> Enter {
    return [field, text](QWidget* dialog) { type(dialog->findChild<QLineEdit*>(field), text); };
  };
  const VehicleRental rental = openRental();
  const auto returnAt = [&rental](int daysAfterPickup) -> Enter {
    // Counts from the pickup, not from now: -1 day lies before it and is refused, 2 days after it
    // is accepted. The time is copied into the step.
    return [at = rental.pickedAt.addDays(daysAfterPickup)](QWidget* dialog) {
      dialog->findChild<QDateTimeEdit*>("returnAt")->setDateTime(at);
      settle();
    };
  };
  // giveBack is the return dialog.
  enum class Dialog { handover, giveBack, editor };
  struct Case {
    const char* what;
    Dialog dialog;
    Enter wrong;
    const char* problem;
    const char* message;
    Enter mend;
  };
  // Each mending value is valid in its own right, some of them right at the edge: 0 extras, and
  // 10000 km, which equals the car's odometer while 9999 is refused. "12,5" is a readable number
  // but not a whole one.
  const Case cases[] = {
      {"negative extras", Dialog::giveBack, typing("returnExtras", "-50"), "returnExtrasProblem", "Cannot be negative",
       typing("returnExtras", "0")},
      {"a return before the pickup", Dialog::giveBack, returnAt(-1), "returnAtProblem",
       "The end cannot be before the start", returnAt(2)},
      {"km in below km out", Dialog::giveBack, typing("returnKm", "9000"), "returnKmProblem",
       "Below the km at handover", typing("returnKm", "10200")},
      {"km at handover not whole", Dialog::handover, typing("handoverKm", "12,5"), "handoverKmProblem",
       "Not a whole number of km", typing("handoverKm", "10000")},
      {"km at handover below the car's odometer", Dialog::handover, typing("handoverKm", "9999"), "handoverKmProblem",
       "Below the car's odometer, 10.000 km", typing("handoverKm", "10000")},
      {"a negative deposit at handover", Dialog::handover, typing("handoverDeposit", "-10"), "handoverDepositProblem",
       "Cannot be negative", typing("handoverDeposit", "150")},
      {"a negative price", Dialog::editor, typing("rentalPrice", "-5"), "rentalPriceProblem", "Cannot be negative",
       typing("rentalPrice", "30")},
      {"a km limit that is no number", Dialog::editor, typing("rentalKmLimit", "lots"), "rentalKmLimitProblem",
       "Not a whole number of km", typing("rentalKmLimit", "300")},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The editor is given only a car, so it starts a new rental; the other two dialogs work on the
    // existing one.
    Future<bool> shown = c.dialog == Dialog::giveBack ? showReturnDialog(page.get(), *container, rental, car("golf"))
                         : c.dialog == Dialog::handover
                             ? showHandoverDialog(page.get(), *container, rental, car("golf"))
                             : showRentalEditor(page.get(), *container, {.vehicle = car("golf")});
    settle();
    const char* name = c.dialog == Dialog::giveBack ? "returnDialog"
                       : c.dialog == Dialog::handover ? "handoverDialog"
                                                      : "rentalEditor";
    // The dialogs name their widgets by a common pattern, so the prefix leads to returnClose,
    // handoverSave or rentalSave, and to each dialog's Cancel button.
    const char* prefix = c.dialog == Dialog::giveBack ? "return" : c.dialog == Dialog::handover ? "handover" : "rental";
    QWidget* dialog = top(name);
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QPushButton*>(QString::fromUtf8(prefix) +
                                                    (c.dialog == Dialog::giveBack ? "Close" : "Save"));
    // Looked up once and used through both steps, so the label has to exist from the start and be
    // shown or hidden, not created anew.
    auto* problem = dialog->findChild<QLabel*>(c.problem);
    // The total, where the dialog shows one.
    const auto totalShown = [&] {
      // Widgets handed to deleteLater stay findable until their delete event runs. Sending those
      // events first keeps an outdated total from being counted as shown.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      auto* note = dialog->findChild<QLabel*>("returnInvoiceNote");
      bool visible = note && note->isVisibleTo(dialog);
      for (QWidget* total : dialog->findChildren<QWidget*>("quoteTotal")) visible = visible || total->isVisibleTo(dialog);
      return visible;
    };
    // The handover shows no total, so for it the value has to be false before, during and after
    // the mistake.
    const bool totalled = c.dialog != Dialog::handover;
    EXPECT_EQ(totalShown(), totalled);

    c.wrong(dialog);
    EXPECT_TRUE(problem->isVisibleTo(dialog));
    EXPECT_EQ(problem->text(), c.message);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(totalShown());
    // The over-limit line exists in the return dialog only; there it must be hidden as long as any
    // field is wrong.
    if (auto* over = dialog->findChild<QLabel*>("returnKmOver")) {
      EXPECT_FALSE(over->isVisibleTo(dialog));
    }

    // Mending has to undo everything the wrong value did: message, button and total.
    c.mend(dialog);
    EXPECT_FALSE(problem->isVisibleTo(dialog));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(totalShown(), totalled);
    dialog->findChild<QPushButton*>(QString::fromUtf8(prefix) + "Cancel")->click();
    settle();
    EXPECT_FALSE(waitFor(shown));
  }
}

// The handover opens at the km a reservation holds, unless the car has
// passed them since: then at the car's odometer, which it takes.
TEST_F(DeskDialogsTest, TheHandoverOpensAtNoLessThanTheCarsOdometer) {
  open();
  // Without a held value, or with 9000, the field opens at the odometer's 10000. A held 10400 is
  // above it and is kept.
  const std::pair<std::optional<int>, const char*> cases[] = {
      {std::nullopt, "10000"}, {9000, "10000"}, {10000, "10000"}, {10400, "10400"}};
  for (const auto& [kmOut, shown] : cases) {
    SCOPED_TRACE(shown);
    VehicleRental reserved = openRental();
    reserved.status = RentalStatus::reserved;
    reserved.kmOut = kmOut;
    Future<bool> dialogShown = showHandoverDialog(page.get(), *container, reserved, car("golf"));
    settle();
    QWidget* dialog = top("handoverDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("handoverKm")->text(), shown);
    EXPECT_FALSE(dialog->findChild<QLabel*>("handoverKmProblem")->isVisibleTo(dialog));
    // The prefilled km must pass the dialog's own check, or it would open with its button already
    // off.
    EXPECT_TRUE(dialog->findChild<QPushButton*>("handoverSave")->isEnabled());
    dialog->findChild<QPushButton*>("handoverCancel")->click();
    settle();
    EXPECT_FALSE(waitFor(dialogShown));
  }
}

// A car entry longer than the editor's field ends with an ellipsis, never
// cut mid-letter; one that fits shows whole.
TEST_F(DeskDialogsTest, TheEditorsCarFieldEndsALongEntryWithAnEllipsis) {
  FixedAsset long_ = car("passat");
  long_.name = "Volkswagen Golf Variant Highline 2.0 TDI";
  long_.vehicleClass = "Kombi";
  open(std::nullopt, {long_, car("golf")});
  // The narrow page is paired with the long entry and the wide one with the short entry, so one
  // pass has to shorten and the other must not.
  for (const auto& [width, chosen] : {std::pair{420, long_}, std::pair{1200, car("golf")}}) {
    SCOPED_TRACE(width);
    // Resized before the editor opens, so that it is laid out for this width.
    page->resize(width, 900);
    settle();
    Future<bool> shown = showRentalEditor(page.get(), *container, {.vehicle = chosen});
    settle();
    QWidget* editor = top("rentalEditor");
    ASSERT_NE(editor, nullptr);
    auto* field = editor->findChild<ElidedComboBox*>("rentalCar");
    ASSERT_NE(field, nullptr);
    const QString entry = field->currentText();
    const QString drawn = field->shownText();
    // Measured with the field's own font, as the same text has another width in another one.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(drawn), field->width());
    if (width == 420) {
      EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
      // Without its last character, the ellipsis, the drawn text must be an unchanged beginning of
      // the full entry.
      EXPECT_TRUE(entry.startsWith(drawn.chopped(1))) << drawn.toStdString();
    } else {
      EXPECT_EQ(drawn, entry);
    }
    editor->findChild<QPushButton*>("rentalCancel")->click();
    settle();
    EXPECT_FALSE(waitFor(shown));
  }
}

// Each payment choice reaches the sale command: bank and cash pay the
// invoice by that method, "Unpaid" passes "later" and leaves it unpaid.
TEST_F(DeskDialogsTest, TheSalesPaymentChoiceReachesTheInvoice) {
  struct Case {
    const char* chip;
    InvoiceStatus status;
    const char* paidBy;  // none when unpaid
  };
  const Case cases[] = {{"bank", InvoiceStatus::paid, "bank"},
                        {"cash", InvoiceStatus::paid, "cash"},
                        {"later", InvoiceStatus::issued, ""}};
  // One car for each choice, because a sale disposes of its car. The ids end in the name of the
  // button, which is how the loop picks them.
  open(std::nullopt, {car("c-bank"), car("c-cash"), car("c-later")});
  // Held until the test ends, so the controller has a listener during all three sales.
  auto listening = container->listen(rentACarControllerProvider, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    const FixedAsset sold = stored(QStringLiteral("c-") + c.chip);
    Future<bool> shown = showSellDialog(page.get(), *container, sold);
    settle();
    QWidget* dialog = top("sellDialog");
    ASSERT_NE(dialog, nullptr);
    // Bank is preselected for each sale, so a choice made in the previous dialog does not carry
    // over.
    EXPECT_TRUE(dialog->findChild<QPushButton*>("sellMethod:bank")->isChecked()) << "the dialog opens on bank";
    type(dialog->findChild<QLineEdit*>("sellPrice"), "11800");
    dialog->findChild<PartnerPickerField*>("sellCustomer")->setValue(Partner{.id = "p-drita", .name = "Drita"});
    type(dialog->findChild<QLineEdit*>("sellBuyer"), "Drita");
    dialog->findChild<QPushButton*>(QStringLiteral("sellMethod:") + c.chip)->click();
    dialog->findChild<QPushButton*>("sellSave")->click();
    ASSERT_TRUE(waitFor(shown));
    settle();
    // Invoices of the earlier sales are in the same repository, so the right one is found by the
    // plate in its first line. The check for empty lines comes first because index 0 needs one.
    std::optional<Invoice> invoice;
    for (const Invoice& each : waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch("c1"))))
      if (!each.lines.empty() && each.lines[0].description.contains(sold.plate)) invoice = each;
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->status, c.status);
    if (*c.paidBy) {
      // Stops the test here if there is no payment, since the next line reads the first one.
      ASSERT_EQ(invoice->payments.size(), 1u);
      EXPECT_EQ(invoice->payments[0].method, QString::fromUtf8(c.paidBy));
    } else {
      EXPECT_TRUE(invoice->payments.empty());
    }
    // Holds for the unpaid sale as well: the car is gone once sold, whether or not the money has
    // come in.
    EXPECT_TRUE(stored(sold.id).isDisposed);
  }
}

TEST_F(DeskDialogsTest, AServiceEndsThreeDaysAheadAndBackOnTheRoadEndsIt) {
  const QDate today = QDate::currentDate();
  open(std::nullopt, {car("golf"), car("audi", QDate(2026, 12, 20), "Frenat")});

  // A car on the road: three days ahead, no way back on the road.
  Future<bool> first = showServiceDialog(page.get(), *container, stored("golf"));
  settle();
  QWidget* dialog = top("serviceDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QDateEdit*>("serviceUntil")->date(), today.addDays(3));
  // There is nothing to end for a car on the road, so the button is missing, not just switched
  // off.
  EXPECT_EQ(dialog->findChild<QPushButton*>("serviceBack"), nullptr);
  // The spaces around the reason are there to be trimmed: it is stored as "Goma".
  type(dialog->findChild<QLineEdit*>("serviceReason"), "  Goma  ");
  dialog->findChild<QPushButton*>("serviceSave")->click();
  ASSERT_TRUE(waitFor(first));
  EXPECT_EQ(stored("golf").serviceUntil, today.addDays(3));
  EXPECT_EQ(stored("golf").serviceNote, "Goma");

  // A car in service: its end and reason, and back on the road clears both.
  Future<bool> second = showServiceDialog(page.get(), *container, stored("audi"));
  settle();
  // Looked up again, because the pointer still refers to the first dialog, which has been closed.
  dialog = top("serviceDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QDateEdit*>("serviceUntil")->date(), QDate(2026, 12, 20));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("serviceReason")->text(), "Frenat");
  auto* back = dialog->findChild<QPushButton*>("serviceBack");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), "Back on the road");
  // Saves and closes by itself: the Future turns true without a click on serviceSave.
  back->click();
  ASSERT_TRUE(waitFor(second));
  // The reason has to go along with the date, or an old note would stay on a car that is back in
  // use.
  EXPECT_EQ(stored("audi").serviceUntil, std::nullopt);
  EXPECT_EQ(stored("audi").serviceNote, QString());
}

}  // namespace
}  // namespace vt
