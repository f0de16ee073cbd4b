/*
 * Drives the cancel dialog, the coupon card and the invoice screen as real widgets, found by
 * object name and operated by clicks. The dialog is first tested alone, with a clock and a submit
 * function supplied by the test. Then the whole screen runs on local repositories, with invoice
 * saves that can be made to fail, and cards run against a service that holds its answer back.
 * Answers reach the widgets through the event loop, so after a click the tests drain events or
 * wait for a condition. The last test reads verification replies without any widget.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimeZone>
#include <chrono>
#include <stdexcept>

#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/cancel_coupon_dialog.h"
#include "features/fiscal/presentation/fiscal_coupon_card.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/presentation/detail/invoice_detail_screen.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/filter_chips.h"

namespace vt {
namespace {

using test::company;

// A paid sale of 3 at 10 plus 18% VAT, 35.40 in all. It has no payment rows, so the dialog speaks
// of cash unless a test adds a payment.
Invoice saleOn(QDate day) {
  Invoice sale{.id = "sale-1",
               .companyId = demoTradeId,
               .number = "F-2026-041",
               .partnerName = "Drita",
               .date = day,
               .dueDate = day,
               .status = InvoiceStatus::paid};
  sale.lines.push_back(InvoiceLine{.id = "l1", .description = "Kafe", .quantity = 3, .unitPrice = 10,
                                   .vatRate = VatRate::standard});
  return sale;
}

// The coupon is issued at the very start of the invoice's day, so a cancellation made later that
// day sorts after it. The type is left at its default, a sale, and the till id is that of the
// company's demonstration till.
FiscalCoupon saleCoupon(const Invoice& sale) {
  return FiscalCoupon{.id = "fc-1",
                      .companyId = demoTradeId,
                      .deviceId = "fd-" + demoTradeId,
                      .invoiceId = sale.id,
                      .couponId = 1234,
                      .verificationNo = "NUIKF-1",
                      .issuedAt = sale.date.startOfDay(),
                      .qrCode = "https://fiskal.test/q?c=1234",
                      .status = "fiscalized"};
}

QStringList labelTexts(QWidget* root) {
  QStringList texts;
  // isVisibleTo leaves out labels hidden inside the root but doesn't ask whether the root itself
  // is on screen, so parts of a form that are switched off don't count as shown.
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisibleTo(root)) texts << label->text();
  return texts;
}

bool anyContains(const QStringList& texts, const QString& part) {
  for (const QString& text : texts)
    if (text.contains(part)) return true;
  return false;
}

class CancelCouponDialogTest : public ::testing::Test {
 protected:
  // The dialog has no parent, so the unique_ptr alone owns it. Its clock is a function that reads
  // `now` anew at each call: a test that moves `now` moves the dialog's time.
  std::unique_ptr<CancelCouponDialog> open(std::optional<FiscalCoupon> coupon, Invoice sale, CancelSubmit submit,
                                           QString user = {}) {
    auto dialog = std::make_unique<CancelCouponDialog>(nullptr, l10n, std::move(user), std::move(coupon),
                                                       std::move(sale), std::move(submit), [this] { return now; });
    dialog->show();
    return dialog;
  }
  QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }
  // `reason` is the position of the chip in the row: 1 is the wrong price, 4 the test receipt and
  // 5 "Other".
  void choose(QWidget* dialog, int reason) {
    dialog->findChild<ChoiceChipRow*>("cancelReasons")->chips()[reason]->click();
  }

  AppL10nEn l10n;
  // Two minutes before midnight on the day of the sales below; three minutes more is 00:01 of the
  // next day.
  QDateTime now{QDate(2026, 3, 28), QTime(23, 58), QTimeZone("Europe/Belgrade")};
};

TEST_F(CancelCouponDialogTest, AskesForAReasonAndKeepsWhatWasTypedWhenTheCancellationFails) {
  Invoice sale = saleOn(QDate(2026, 3, 28));
  // `sent` and `failing` are captured by reference and declared before the dialog, so they outlive
  // it.
  QList<CancelDecision> sent;
  bool failing = true;
  auto dialog = open(saleCoupon(sale), sale, [&](CancelDecision decision) {
    sent.append(decision);
    // The submit function answers with the words of a failure, or with nothing when the
    // cancellation went through.
    return Future<std::optional<QString>>::value(failing ? std::optional<QString>("ATK is not answering")
                                                         : std::nullopt);
  }, "Arta");
  const QStringList shown = labelTexts(dialog.get());
  // Coupon numbers are shown padded to ten digits.
  EXPECT_TRUE(shown.contains("0000001234"));
  EXPECT_TRUE(anyContains(shown, "refers to coupon no. 0000001234."));
  EXPECT_TRUE(anyContains(shown, "back to the customer (Cash)."));
  EXPECT_TRUE(shown.contains("Recorded as cancelled by Arta."));
  EXPECT_EQ(dialog->findChild<QLabel*>("cancelTitle")->text(), "Cancel the fiscal coupon");
  QPushButton* confirm = button(dialog.get(), "cancelConfirm");
  EXPECT_EQ(confirm->text(), "Cancel coupon");
  // No reason has been chosen yet, so there is nothing to confirm.
  EXPECT_FALSE(confirm->isEnabled());

  // "Other" needs words; spaces are not words.
  choose(dialog.get(), 5);
  auto* note = dialog->findChild<QLineEdit*>("cancelNote");
  note->setText("   ");
  EXPECT_FALSE(confirm->isEnabled());
  note->setText("  wrong table  ");
  ASSERT_TRUE(confirm->isEnabled());
  confirm->click();
  drainEvents();
  ASSERT_EQ(sent.size(), 1);
  // The decision carries the note without the spaces around it, while the field further down still
  // holds exactly what was typed.
  EXPECT_EQ(sent[0], (CancelDecision{.reason = CancelReason::other, .note = "wrong table"}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("cancelError")->text(), "ATK is not answering");
  EXPECT_EQ(note->text(), "  wrong table  ");
  // A decision exists only after a cancellation that succeeded; after a failure the caller must
  // not find one.
  EXPECT_FALSE(dialog->decision());

  // The retry goes through the same open dialog with nothing typed again, and this time it closes
  // with the decision.
  failing = false;
  confirm->click();
  drainEvents();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->decision(), (CancelDecision{.reason = CancelReason::other, .note = "wrong table"}));
}

TEST_F(CancelCouponDialogTest, TurnsIntoTheReturnFormOnceMidnightHasPassed) {
  Invoice sale = saleOn(QDate(2026, 3, 28));
  // The method of the payment decides the words about the money going back: "(Card)" here,
  // "(Cash)" for the sale without payments.
  sale.payments.push_back(Payment{.amount = 35.4, .method = "card"});
  int submitted = 0;
  auto dialog = open(std::nullopt, sale, [&](CancelDecision) {
    ++submitted;
    return Future<std::optional<QString>>::value(std::nullopt);
  });
  // Without a coupon the dialog speaks of the invoice and has no line about the tax office;
  // without a user nobody is named as the one who cancels.
  EXPECT_EQ(dialog->findChild<QLabel*>("cancelTitle")->text(), "Cancel invoice");
  EXPECT_FALSE(dialog->findChild<QWidget*>("cancelAtkLine"));
  EXPECT_TRUE(anyContains(labelTexts(dialog.get()), "(Card)."));
  EXPECT_FALSE(dialog->findChild<QWidget*>("cancelRecordedBy"));
  // This notice exists from the start and is merely hidden, unlike the two parts above, which are
  // not built at all.
  EXPECT_FALSE(dialog->findChild<QWidget*>("cancelOtherDay")->isVisible());
  choose(dialog.get(), 1);
  QPushButton* confirm = button(dialog.get(), "cancelConfirm");
  EXPECT_EQ(confirm->text(), "Cancel invoice");
  // A reason other than "Other" needs no note.
  EXPECT_TRUE(confirm->isEnabled());

  now = now.addSecs(3 * 60);  // 00:01 of the next day
  confirm->click();
  drainEvents();
  // The click looks at the clock before it submits: the day has changed since the dialog opened,
  // so nothing is sent and the form offers a return instead.
  EXPECT_EQ(submitted, 0);
  EXPECT_TRUE(dialog->findChild<QWidget*>("cancelOtherDay")->isVisible());
  EXPECT_FALSE(confirm->isVisible());
  QPushButton* back = button(dialog.get(), "cancelReturn");
  ASSERT_TRUE(back->isVisible());
  back->click();
  EXPECT_FALSE(dialog->isVisible());
  // Choosing the return closes the dialog without a decision, so the caller can tell it from a
  // cancellation.
  EXPECT_FALSE(dialog->decision());
}

TEST_F(CancelCouponDialogTest, TurnsIntoTheReturnFormAtMidnightWithoutBeingTouched) {
  const Invoice sale = saleOn(QDate(2026, 3, 28));
  auto dialog = open(std::nullopt, sale, [](CancelDecision) { return Future<std::optional<QString>>::value(std::nullopt); });
  EXPECT_FALSE(dialog->findChild<QWidget*>("cancelOtherDay")->isVisible());
  now = now.addSecs(3 * 60);  // 00:01 of the next day
  // Nothing is clicked in this test: the dialog's own timer has to notice the new day. Moving
  // `now` alone changes nothing on screen until that timer fires.
  auto* clock = dialog->findChild<QTimer*>("cancelDayClock");
  ASSERT_TRUE(clock);
  // A running QTimer starts again with the new interval, and 0 makes it fire on the next turn of
  // the event loop, which spares the test the real waiting time.
  clock->setInterval(0);  // the dialog's next look at the clock, now
  runEventsUntil([&] { return dialog->findChild<QWidget*>("cancelOtherDay")->isVisible(); }, std::chrono::seconds(1));
  EXPECT_TRUE(dialog->findChild<QWidget*>("cancelOtherDay")->isVisible());
  EXPECT_FALSE(button(dialog.get(), "cancelConfirm")->isVisible());
}

// The local invoices, whose saves fail while `failing` holds.
class Invoices : public LocalInvoicesRepository {
 public:
  using LocalInvoicesRepository::LocalInvoicesRepository;
  Future<Invoice> save(const Invoice& invoice) override {
    // The failure comes as a failed future, the way a server's refusal would arrive, and nothing
    // is stored.
    if (failing) return Future<Invoice>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalInvoicesRepository::save(invoice);
  }
  bool failing = false;
};

class CouponScreensTest : public test::ScreenTest {
 protected:
  // Starts the application state with this one invoice, selects its company and shows the
  // invoice's screen. The company must be selected before the screen is built, since the streams
  // follow the selection.
  void open(const Invoice& sale) {
    invoices = std::make_shared<Invoices>(std::make_shared<InvoiceCodec>(), QList<Invoice>{sale});
    start({company(demoTradeId, "Tregtia")},
          {invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(invoices))});
    waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
    // The streams get their listeners before the screen is built and keep them for the whole test.
    keep.push_back(container->listen(itemsStreamProvider, {}));
    keep.push_back(container->listen(journalStreamProvider, {}));
    keep.push_back(container->listen(accountMappingProvider, {}));
    keep.push_back(container->listen(fiscalDevicesStreamProvider, {}));
    screen = std::make_unique<InvoiceDetailScreen>(*container, *router, sale.kind, sale.id);
    screen->resize(1100, 900);
    screen->show();
    // The sale has no coupon yet, so the button that fiscalises it appears as soon as the screen
    // has loaded the invoice; waiting for it is waiting for the load.
    settleUntil([&] { return screen->findChild<QPushButton*>("invoiceFiscal") != nullptr; });
  }
  template <class Done>
  void settleUntil(Done done) {
    // Gives up after two seconds without a failure of its own, so the caller has to check the
    // condition again afterwards.
    runEventsUntil(done, std::chrono::seconds(2));
    settle();
  }
  // A dialog is a window of its own and not a child the test can reach from the screen, so it is
  // sought by name among the visible top-level widgets. Returns null if none shows up within two
  // seconds.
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
  // Reads the invoice from the repository and not from the screen, so a test sees what was really
  // saved. An unknown id gives an empty invoice, which no expected status or note should match.
  Invoice stored(const QString& id) {
    for (const Invoice& invoice : waitFor(firstValue(invoices->watch(demoTradeId))))
      if (invoice.id == id) return invoice;
    return {};
  }

  std::shared_ptr<Invoices> invoices;
  // Destroyed after the subscriptions in `keep` and before the repository it shows invoices from.
  std::unique_ptr<InvoiceDetailScreen> screen;
  std::vector<Subscription> keep;
};

TEST_F(CouponScreensTest, CancelsASaleAndItsCouponWithTheReasonRecorded) {
  // The screen is given no clock by the test, so the sale must bear today's date to be open for
  // cancellation.
  const Invoice sale = saleOn(QDate::currentDate());
  open(sale);
  // The coupon arrives while the screen is already open; the screen has to follow the stream and
  // show the card by itself.
  waitFor(container->read(fiscalCouponsRepositoryProvider)->upsert(saleCoupon(sale)));
  settleUntil([&] { return screen->findChild<FiscalCouponCard*>() != nullptr; });
  ASSERT_TRUE(screen->findChild<FiscalCouponCard*>());
  // One sale coupon per invoice: a second would report the sale twice.
  EXPECT_FALSE(screen->findChild<QPushButton*>("invoiceFiscal"));

  auto* cancel = screen->findChild<QAction*>("invoiceCancel");
  ASSERT_TRUE(cancel && cancel->isEnabled());
  cancel->trigger();
  QWidget* dialog = shownDialog("cancelCouponDialog");
  ASSERT_TRUE(dialog);
  dialog->findChild<ChoiceChipRow*>("cancelReasons")->chips()[1]->click();
  dialog->findChild<QLineEdit*>("cancelNote")->setText("  12,00 instead of 1,20 ");
  dialog->findChild<QPushButton*>("cancelConfirm")->click();
  // The stored status is the end of the whole chain from the click to the save, so once it has
  // changed the rest can be checked.
  settleUntil([&] { return stored(sale.id).status == InvoiceStatus::cancelled; });

  const Invoice cancelled = stored(sale.id);
  EXPECT_EQ(cancelled.status, InvoiceStatus::cancelled);
  // The invoice keeps the cancellation in its note: a fixed word, the reason, then the trimmed
  // words typed by the user.
  EXPECT_EQ(cancelled.note, "ANULUAR · Wrong price · 12,00 instead of 1,20");
  QStringList types;
  for (const FiscalCoupon& coupon : container->read(invoiceCouponsProvider(sale.id))) types << coupon.type;
  // The sale coupon stays beside the new cancellation; coupons come in order of issue.
  EXPECT_EQ(types, (QStringList{"sale", "cancel"}));
  settleUntil([&] { return screen->findChildren<FiscalCouponCard*>().size() == 2; });
  QStringList titles;
  for (QLabel* title : screen->findChildren<QLabel*>("couponTitle")) titles << title->text();
  EXPECT_TRUE(titles.contains("Cancellation coupon"));
}

TEST_F(CouponScreensTest, AFailedSaveKeepsTheDialogOpenAndTheRetrySendsNoSecondCancellation) {
  const Invoice sale = saleOn(QDate::currentDate());
  open(sale);
  waitFor(container->read(fiscalCouponsRepositoryProvider)->upsert(saleCoupon(sale)));
  settle();
  // Set after the screen has loaded, so that just the saves caused by the cancellation fail.
  invoices->failing = true;
  screen->findChild<QAction*>("invoiceCancel")->trigger();
  QWidget* dialog = shownDialog("cancelCouponDialog");
  ASSERT_TRUE(dialog);
  dialog->findChild<ChoiceChipRow*>("cancelReasons")->chips()[4]->click();
  auto* confirm = dialog->findChild<QPushButton*>("cancelConfirm");
  confirm->click();
  // The label exists from the start and is hidden, which is why it can be fetched before there is
  // an error to show.
  auto* error = dialog->findChild<QLabel*>("cancelError");
  settleUntil([&] { return error->isVisible(); });
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(error->text(), "the server is offline");
  // After the failed save the stored invoice is still paid, although the cancellation was
  // confirmed.
  EXPECT_EQ(stored(sale.id).status, InvoiceStatus::paid);

  invoices->failing = false;
  // The button must be free again after the failure, or the user could not retry without reopening
  // the dialog.
  ASSERT_TRUE(confirm->isEnabled());
  confirm->click();
  settleUntil([&] { return stored(sale.id).status == InvoiceStatus::cancelled; });
  // No note was typed, so the text ends with the reason.
  EXPECT_EQ(stored(sale.id).note, "ANULUAR · Test receipt");
  int cancellations = 0;
  // isCancel() adds 1 for each cancellation. Two confirmations may leave just one coupon, as a
  // second would report the cancellation twice.
  for (const FiscalCoupon& coupon : container->read(invoiceCouponsProvider(sale.id))) cancellations += coupon.isCancel();
  EXPECT_EQ(cancellations, 1);
}

TEST_F(CouponScreensTest, TheCardFollowsTheCouponsStandingAndTheTill) {
  const Invoice sale = saleOn(QDate(2026, 3, 2));
  open(sale);
  struct Case {
    const char* type;
    const char* status;
    const char* title;
    const char* pill;
    bool resend;
    bool verify;
  };
  // A reported coupon can be verified but not sent again; offline, failed and refused ones can be
  // sent again but not verified. "failed" and "refused" show the same words.
  const Case cases[] = {
      {"sale", "fiscalized", "Fiscal coupon", "Reported to ATK", false, true},
      {"return", "offline", "Fiscal coupon", "OFFLINE · not yet reported", true, false},
      {"cancel", "failed", "Cancellation coupon", "Rejected by ATK", true, false},
      {"sale", "refused", "Fiscal coupon", "Rejected by ATK", true, false},
  };
  for (const Case& c : cases) {
    FiscalCoupon coupon = saleCoupon(sale);
    coupon.type = c.type;
    coupon.status = c.status;
    coupon.referenceNo = 42;
    // Just the failed case has an error text, so the refused one shows that the error line depends
    // on the text and not on the status.
    coupon.error = QString(c.status) == "failed" ? "E-17 bad signature" : "";
    // The card is never shown here: its children exist once it is built, and parts that don't
    // apply are not created, so a null from findChild is enough to prove their absence.
    FiscalCouponCard card(*container, coupon, company(demoTradeId, "Tregtia"), std::nullopt);
    EXPECT_EQ(card.findChild<QLabel*>("couponTitle")->text(), c.title) << c.type << c.status;
    EXPECT_EQ(card.findChild<AppPill*>("couponStatus")->text(), c.pill) << c.status;
    EXPECT_EQ(card.findChild<QPushButton*>("couponResend") != nullptr, c.resend) << c.status;
    EXPECT_EQ(card.findChild<QPushButton*>("couponVerify") != nullptr, c.verify) << c.status;
    EXPECT_TRUE(card.findChild<QPushButton*>("couponPrint")) << "the demonstration till exists";
    EXPECT_EQ(card.findChild<QLabel*>("couponNumber")->text(), "0000001234");
    // All cases carry the reference 42, but the line for the cancelled document appears on a
    // cancellation alone.
    EXPECT_EQ(card.findChild<QLabel*>("couponDocument") != nullptr, QString(c.type) == "cancel");
    EXPECT_EQ(card.findChild<QLabel*>("couponError") != nullptr, !coupon.error.isEmpty());
  }
}

// A fiscal service whose resends wait until released and whose
// verification fails with the tax office's words.
class WaitingFiscalService : public FiscalService {
 public:
  Future<void> onboard(FiscalOnboarding) override { return Future<void>::value(); }
  Future<QString> fiscalize(Invoice, QString, std::optional<QList<FiscalPayment>>) override { return none(); }
  Future<QString> cancel(Invoice, QString) override { return none(); }
  Future<QString> refund(Invoice, Invoice, QString) override { return none(); }
  // Counts the call at once but answers with a future that stays open until the test completes
  // `resent`, which keeps the command running for as long as the test needs.
  Future<Json> retry(FiscalCoupon) override {
    ++retries;
    return resent.future();
  }
  Future<Json> verifyAtAtk(FiscalCoupon) override {
    return Future<Json>::error(std::make_exception_ptr(FiscalException(QStringLiteral("Kuponi nuk u gjet"))));
  }
  // An empty coupon id, delivered at once, for the commands these tests don't look at.
  static Future<QString> none() { return Future<QString>::value(QString()); }

  Completer<Json> resent;
  int retries = 0;
};

TEST_F(CouponScreensTest, ResendWaitsForTheRunningCommandAndAFailedVerificationSaysWhy) {
  // The cards are built directly on the container, without an invoice screen, so this test starts
  // the state itself instead of calling open().
  auto service = std::make_shared<WaitingFiscalService>();
  invoices = std::make_shared<Invoices>(std::make_shared<InvoiceCodec>(), QList<Invoice>{});
  start({company(demoTradeId, "Tregtia")},
        {fiscalServiceProvider.overrideWithValue(std::static_pointer_cast<FiscalService>(service))});
  waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
  keep.push_back(container->listen(fiscalDevicesStreamProvider, {}));
  settle();
  const Invoice sale = saleOn(QDate(2026, 3, 2));
  FiscalCoupon offline = saleCoupon(sale);
  offline.status = "offline";
  FiscalCouponCard first(*container, offline, company(demoTradeId, "Tregtia"), std::nullopt);
  // Two cards of the same coupon: the second is never clicked, so its button shows whether a
  // running command blocks the other cards too.
  FiscalCouponCard second(*container, offline, company(demoTradeId, "Tregtia"), std::nullopt);
  first.show();
  second.show();
  settle();
  first.findChild<QPushButton*>("couponResend")->click();
  settle();
  EXPECT_EQ(service->retries, 1);
  EXPECT_FALSE(first.findChild<QPushButton*>("couponResend")->isEnabled());
  // Both cards follow the same controller, so one running command disables resending on each of
  // them and a coupon can't be sent twice at a time.
  EXPECT_FALSE(second.findChild<QPushButton*>("couponResend")->isEnabled());
  // Lets the held command finish; the buttons come back once the cards have seen the new state.
  service->resent.complete(Json::object());
  settle();
  EXPECT_TRUE(second.findChild<QPushButton*>("couponResend")->isEnabled());

  // A fresh card with the reported coupon, since an offline one has no button for verification.
  FiscalCouponCard fiscalised(*container, saleCoupon(sale), company(demoTradeId, "Tregtia"), std::nullopt);
  fiscalised.show();
  fiscalised.findChild<QPushButton*>("couponVerify")->click();
  QWidget* answer = shownDialog("couponVerification");
  ASSERT_TRUE(answer);
  // A failed verification opens the same dialog as an answer would, with the service's own words
  // under the title.
  EXPECT_EQ(answer->findChild<QLabel*>("verificationTitle")->text(), "ATK did not confirm the coupon");
  EXPECT_EQ(answer->findChild<QLabel*>("verificationFailure")->text(), "Kuponi nuk u gjet");
  answer->findChild<QPushButton*>("verificationClose")->click();
}

TEST(CouponVerification, RepliesAreReadAsTheTaxOfficeGivesThem) {
  AppL10nEn l10n;
  // Amounts are cents, shown in euros with a comma and without a separator for thousands: 123456
  // becomes 1234,56 €. A text is not read as a number, even if it holds digits, and shows as a
  // dash like a missing value.
  EXPECT_EQ(dialogMoney(Json(1234)), u"12,34 €");
  EXPECT_EQ(dialogMoney(Json(123456)), u"1234,56 €");
  EXPECT_EQ(dialogMoney(Json("1234")), u"–");
  EXPECT_EQ(dialogMoney(Json()), u"–");
  const auto facts = verificationFacts(Json{{"BusinessName", "Tregtia"}, {"CouponID", 1000}, {"Total", "12"},
                                            {"TotalTax", 180}, {"Time", "yesterday"}},
                                       l10n);
  // The second fact is missing from the reply and the total is a text, so both show a dash. The
  // time is not a number, and its row is left out altogether: five rows instead of six.
  ASSERT_EQ(facts.size(), 5);
  EXPECT_EQ(facts[0].second, u"Tregtia");
  EXPECT_EQ(facts[1].second, u"–");
  EXPECT_EQ(facts[2].second, u"1000");
  EXPECT_EQ(facts[3].second, u"–");
  EXPECT_EQ(facts[4].second, u"1,80 €");
  const auto timed = verificationFacts(Json{{"Time", 1774690200.9}}, l10n);
  // A usable time adds its row at the end, while the five others stand even with nothing to show.
  ASSERT_EQ(timed.size(), 6);
  // The fraction of the second is dropped. The expected text is made in the machine's own zone, as
  // the shown one is, so the test holds in any zone.
  EXPECT_EQ(timed[5].second, QDateTime::fromSecsSinceEpoch(1774690200).toString("dd.MM.yyyy HH:mm"));
}

}  // namespace
}  // namespace vt
