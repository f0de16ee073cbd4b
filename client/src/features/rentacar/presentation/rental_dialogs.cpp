/*
 * Runs two steps of a rental at the desk, the car going out and the car coming back, each as a
 * form in a sheet that ends through a close callback. The show functions copy the rental and the
 * vehicle into the form and await its answer; an empty answer means nothing was done. Inside a
 * form, edits to the checked fields rerun refresh(), which fills the problem labels and gates the
 * main button. The button's coroutine checks again, runs the controller's command and closes the
 * form only when that succeeded. A handover is followed by printing the stored contract, a return
 * by a snack bar with its outcome.
 */
#include "features/rentacar/presentation/rental_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/fiscal/data/fiscal_repository.h"
#include "features/rentacar/presentation/rent_shared.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/rental_form.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/clear_layout.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = rentacar_texts;

namespace {

// "<number> · <customer> · <pickup> → <due>".
QLabel* rentalLine(const VehicleRental& rental, QWidget* parent) {
  QLabel* line = makeLabel(rental.number + QStringLiteral(" · ") + rental.partnerName + QStringLiteral(" · ") +
                               formatDateTime(rental.pickedAt) + QStringLiteral(" → ") + formatDateTime(rental.dueAt),
                           TextRole::bodySmall, parent);
  setTone(line, QStringLiteral("muted"));
  return line;
}

// The amount typed, none when it cannot be read (empty is 0).
std::optional<double> amountOf(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  return parseAmountOrNull(text);
}

// Why a charge typed may not be taken (unreadable or below 0); empty is 0.
std::optional<QString> chargeProblem(ProviderContainer& container, const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return Validators(container.read(appL10nProvider)).nonNegativeAmount(text);
}

// A fuel level, or a stored text that is none of them, passed on unchanged
// unless a level is chosen.
QString fuelOrStored(const QString& stored) { return stored.isEmpty() ? QStringLiteral("4/4") : stored; }

// The form that hands a reserved car to its customer. Km, deposit and condition are read from
// their widgets when saving, while time and fuel are kept in at_ and fuel_ by their callbacks. It
// closes with true after a successful command and with nothing on cancel; a failed command leaves
// it open with the reason shown.
class HandoverForm : public QWidget {
 public:
  // Compact, as a bottom sheet on a narrow window, its fields stand one
  // under another and its buttons take the whole width.
  HandoverForm(ProviderContainer& container, VehicleRental rental, FixedAsset vehicle, bool compact,
               CloseForm<bool> close)
      : container_(container), rental_(std::move(rental)), vehicle_(std::move(vehicle)), close_(std::move(close)) {
    // The rental and vehicle parameters have been moved from by now, so the body must read rental_
    // and vehicle_.
    setObjectName(QStringLiteral("handoverDialog"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // The time starts at the present moment, not at the pickup the reservation names, and follows
    // the field from there.
    at_ = QDateTime::currentDateTime();
    fuel_ = fuelOrStored(rental_.fuelOut);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    column->addWidget(formTitle(texts::handOverTheCar.in(l10n) + QStringLiteral(" · ") + vehicle_.title(), this));
    QLabel* line = rentalLine(rental_, this);
    line->setWordWrap(compact);
    column->addWidget(line);
    QLabel* explanation = makeLabel(texts::handoverExplanation.in(l10n), TextRole::bodyMedium, this);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    // The callback only stores the time: no check in refresh() depends on it, so no refresh is
    // needed.
    column->addWidget(labelledField(texts::handover.in(l10n),
                                    dateTimeField(QStringLiteral("handoverAt"), at_,
                                                  [this](const QDateTime& at) { at_ = at; })));
    auto* row = new QGridLayout;
    row->setHorizontalSpacing(12);
    // A reservation's km from before the car was last driven gives way to
    // the car's reading.
    std::optional<int> km = rental_.kmOut ? rental_.kmOut : vehicle_.odometer;
    // A reservation noted at 41000 km for a car now at 41850 starts the field at 41850. Left at
    // 41000, the form would open with the below-odometer message already showing and the save
    // disabled. With neither reading known the field starts empty.
    if (km && vehicle_.odometer && *km < *vehicle_.odometer) km = vehicle_.odometer;
    km_ = lineField(QStringLiteral("handoverKm"), km ? QString::number(*km) : QString(), this);
    kmProblem_ = problemLabel(QStringLiteral("handoverKmProblem"), this);
    deposit_ = lineField(QStringLiteral("handoverDeposit"), formatNumber(rental_.deposit), this);
    depositProblem_ = problemLabel(QStringLiteral("handoverDepositProblem"), this);
    // Connected after the starting texts are in place, so building the fields does not call
    // refresh() while save_ is still null.
    for (QLineEdit* number : {km_, deposit_}) {
      number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      connect(number, &QLineEdit::textChanged, this, [this] { refresh(); });
    }
    // Maps a field's running number to its row and column, so the same addWidget() calls serve the
    // wide and the compact layout.
    const auto cell = [compact](int index) { return fieldCell(compact, index); };
    row->addWidget(labelledField(texts::kmOut.in(l10n), km_, kmProblem_), cell(0).first, cell(0).second);
    row->addWidget(labelledField(texts::fuelOut.in(l10n),
                                 choiceField(QStringLiteral("handoverFuel"), RentalForm::fuelLevels(), fuel_,
                                             [this](const QString& level) { fuel_ = level; })),
                   cell(1).first, cell(1).second);
    row->addWidget(labelledField(texts::deposit.in(l10n) + QStringLiteral(" (€)"), deposit_, depositProblem_),
                   cell(2).first, cell(2).second);
    row->setAlignment(Qt::AlignTop);
    column->addLayout(row);
    condition_ = linesField(QStringLiteral("handoverCondition"), rental_.conditionOut, this);
    column->addWidget(labelledField(texts::conditionOut.in(l10n), condition_));
    failure_ = problemLabel(QStringLiteral("handoverFailure"), this);
    column->addWidget(failure_);
    QBoxLayout* buttons = buttonRow(compact);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setObjectName(QStringLiteral("handoverCancel"));
    // An empty answer, which showHandoverDialog() turns into false.
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    buttons->addWidget(cancel);
    save_ = new QPushButton(texts::saveAndPrint.in(l10n), this);
    save_->setObjectName(QStringLiteral("handoverSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    column->addLayout(buttons);
    // Must stay last: refresh() writes to both problem labels and to save_, which all exist only
    // from here on.
    refresh();
  }

 private:
  // Each field's message as it stands; while one is shown the car cannot
  // be handed over.
  bool refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    bool kmUnreadable = false;
    const std::optional<int> km = RentalForm::readKm(km_->text(), &kmUnreadable);
    std::optional<QString> kmProblem;
    // A km that is absent without being unreadable raises no message, and without an odometer
    // reading there is no lower bound. With the odometer at 41850, 41849 is refused and 41850 is
    // accepted.
    if (kmUnreadable)
      kmProblem = texts::notWholeKm.in(l10n);
    else if (km && vehicle_.odometer && *km < *vehicle_.odometer)
      kmProblem = texts::kmOutBelowOdometer.in(l10n).arg(formatNumber(*vehicle_.odometer, 0));
    const std::optional<QString> depositProblem = chargeProblem(container_, deposit_->text());
    showProblem(kmProblem_, kmProblem);
    showProblem(depositProblem_, depositProblem);
    const bool acceptable = !kmProblem && !depositProblem;
    // Typing while a save runs comes through here too, so saving_ has to keep the button disabled
    // or a second save could be pressed.
    save_->setEnabled(acceptable && !saving_);
    return acceptable;
  }

  // Sends the fields as they stand to the controller's handover command. The form can be destroyed
  // while the command runs, so after the await no member may be touched before `alive` is checked.
  Future<void> save() {
    // refresh() runs first so that the messages match the text being saved; a call made while a
    // save is under way ends here.
    if (!refresh() || saving_) co_return;
    const std::optional<int> km = RentalForm::readKm(km_->text());
    const std::optional<double> deposit = amountOf(deposit_->text());
    if (!deposit) co_return;
    // Becomes null when the widget is destroyed, which a plain `this` could not tell.
    QPointer<HandoverForm> alive(this);
    saving_ = true;
    save_->setEnabled(false);
    showProblem(failure_, std::nullopt);
    // Stays in scope to the end of the coroutine, so the controller is listened to both during the
    // command and when its error is read afterwards.
    auto holding = container_.listen(rentACarControllerProvider, {});
    Future<bool> saving = container_.notifier(rentACarControllerProvider)
                              .handover(rental_, at_, condition_->toPlainText().trimmed(), fuel_, km, cents(*deposit));
    const bool done = co_await saving;
    if (!alive) co_return;
    // Cleared before refresh(), which would otherwise leave the button disabled after a failed
    // command.
    saving_ = false;
    refresh();
    if (done) {
      close_(true);
      co_return;
    }
    // The texts are looked up after the await instead of keeping a reference across it.
    const AppL10n& now = *container_.read(appL10nProvider);
    showProblem(failure_, texts::notDone.in(now) + rentErrorText(now, container_.read(rentACarControllerProvider).error()));
  }

  // Held by reference, so the container must outlive the form.
  ProviderContainer& container_;
  // The reservation as it was when the dialog opened. The form never writes to it; the changes
  // travel as arguments of the command.
  VehicleRental rental_;
  FixedAsset vehicle_;
  CloseForm<bool> close_;
  // The time and, below, the fuel level last reported by their fields, with starting values set in
  // the constructor.
  QDateTime at_;
  QString fuel_;
  // True from the start of the command to its answer; refresh() and save() both test it.
  bool saving_ = false;
  QLineEdit* km_ = nullptr;
  QLabel* kmProblem_ = nullptr;
  QLineEdit* deposit_ = nullptr;
  QLabel* depositProblem_ = nullptr;
  QPlainTextEdit* condition_ = nullptr;
  // Why the last command failed; emptied when the next one starts.
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

// The form that takes a car back and closes its rental. Beyond checking the fields, refresh()
// prices the return again through preview(), so the quote and the invoice note follow each change
// of time, km, extras or reason. The answer is a text for the user, already worded by finish().
class ReturnForm : public QWidget {
 public:
  // Closes with the outcome to report.
  // Compact, as a bottom sheet on a narrow window, its fields stand one
  // under another and its buttons take the whole width.
  ReturnForm(ProviderContainer& container, VehicleRental rental, FixedAsset vehicle, bool compact,
             CloseForm<QString> close)
      : container_(container), rental_(std::move(rental)), vehicle_(std::move(vehicle)), close_(std::move(close)) {
    setObjectName(QStringLiteral("returnDialog"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    const std::optional<FiscalDevice> device = container.read(fiscalDeviceProvider);
    // No device counts as an inactive one. The flag is read once on opening and decides only
    // whether the coupon note is shown.
    deviceActive_ = device && device->isActive();
    at_ = QDateTime::currentDateTime();
    // The level starts as the one the car went out with, so a car returned with the same fuel
    // needs no choice here.
    fuel_ = fuelOrStored(rental_.fuelOut);
    // Whatever is stored other than "card", an empty text included, starts as cash, so that one of
    // the two segments below is checked from the start.
    method_ = rental_.paymentMethod == u"card" ? QStringLiteral("card") : QStringLiteral("cash");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    column->addWidget(formTitle(texts::returnTheCar.in(l10n) + QStringLiteral(" · ") + vehicle_.title(), this));
    QLabel* line = rentalLine(rental_, this);
    line->setWordWrap(compact);
    column->addWidget(line);
    // Wide, the three fields share a row; compact, each has its own.
    const auto cell = [compact](int index) { return fieldCell(compact, index); };
    auto* row = new QGridLayout;
    row->setHorizontalSpacing(12);
    atProblem_ = problemLabel(QStringLiteral("returnAtProblem"), this);
    row->addWidget(labelledField(texts::returned.in(l10n),
                                 dateTimeField(QStringLiteral("returnAt"), at_,
                                               [this](const QDateTime& at) {
                                                 // The return time is both checked against the pickup
                                                 // and used for the price, so unlike the handover's
                                                 // time it needs a refresh.
                                                 at_ = at;
                                                 refresh();
                                               }),
                                 atProblem_),
                   cell(0).first, cell(0).second, Qt::AlignTop);
    km_ = lineField(QStringLiteral("returnKm"), QString(), this);
    km_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(km_, &QLineEdit::textChanged, this, [this] { refresh(); });
    kmProblem_ = problemLabel(QStringLiteral("returnKmProblem"), this);
    QWidget* kmBox = labelledField(texts::kmIn.in(l10n), km_, kmProblem_);
    // The hint appears only when the km out is known; the same value is the lower bound that
    // problems() holds the typed km against.
    if (rental_.kmOut) {
      QLabel* hint = makeLabel(texts::kmOut.in(l10n) + u' ' + QString::number(*rental_.kmOut), TextRole::bodySmall, kmBox);
      setTone(hint, QStringLiteral("muted"));
      kmBox->layout()->addWidget(hint);
    }
    // The km hint below its field leaves the other fields level at the top.
    row->addWidget(kmBox, cell(1).first, cell(1).second, Qt::AlignTop);
    row->addWidget(labelledField(texts::fuelIn.in(l10n),
                                 choiceField(QStringLiteral("returnFuel"), RentalForm::fuelLevels(), fuel_,
                                             [this](const QString& level) { fuel_ = level; })),
                   cell(2).first, cell(2).second, Qt::AlignTop);
    column->addLayout(row);
    condition_ = linesField(QStringLiteral("returnCondition"), QString(), this);
    column->addWidget(labelledField(texts::conditionIn.in(l10n), condition_));
    auto* charges = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    charges->setSpacing(compact ? 10 : 12);
    extras_ = lineField(QStringLiteral("returnExtras"), formatNumber(0), this);
    extras_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(extras_, &QLineEdit::textChanged, this, [this] { refresh(); });
    extrasProblem_ = problemLabel(QStringLiteral("returnExtrasProblem"), this);
    // Wide enough for its message on one line.
    charges->addWidget(labelledField(texts::extras.in(l10n) + QStringLiteral(" (€)"), extras_, extrasProblem_), compact ? 0 : 2);
    reason_ = lineField(QStringLiteral("returnReason"), QString(), this);
    // The reason is part of the preview, so the quote is built again when it changes.
    connect(reason_, &QLineEdit::textChanged, this, [this] { refresh(); });
    charges->addWidget(labelledField(texts::extrasReason.in(l10n), reason_), compact ? 0 : 3);
    charges->setAlignment(Qt::AlignTop);
    column->addLayout(charges);
    // Looks like a field's problem but does not hold the closing back: driving over the km limit
    // is only told, and Problems has no entry for it.
    kmOver_ = problemLabel(QStringLiteral("returnKmOver"), this);
    column->addWidget(kmOver_);

    auto* methods = new QHBoxLayout;
    methods->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks the other.
    auto* group = new QButtonGroup(this);
    for (const auto& [choice, label] : {std::pair{QStringLiteral("cash"), texts::cash},
                                       std::pair{QStringLiteral("card"), texts::card}}) {
      // A copy for the lambda to hold: `choice` refers into the loop's temporary list, which is
      // gone by the time the button is pressed.
      const QString value = choice;
      auto* side = new QPushButton(label.in(l10n), this);
      side->setObjectName(QStringLiteral("returnMethod:") + value);
      side->setCheckable(true);
      side->setProperty("variant", "segment");
      side->setChecked(method_ == value);
      connect(side, &QPushButton::clicked, this, [this, value] { method_ = value; });
      group->addButton(side);
      methods->addWidget(side);
    }
    methods->addStretch(1);
    column->addLayout(methods);

    // An empty slot that keeps the quote's place in the column; refresh() empties and fills it.
    quoteHolder_ = new QVBoxLayout;
    column->addLayout(quoteHolder_);
    invoiceNote_ = makeLabel(QString(), TextRole::bodySmall, this);
    invoiceNote_->setObjectName(QStringLiteral("returnInvoiceNote"));
    invoiceNote_->setWordWrap(true);
    column->addWidget(invoiceNote_);
    if (deviceActive_) column->addWidget(note(texts::couponNote.in(l10n), QStringLiteral("returnCouponNote")));
    if (rental_.deposit > 0)
      column->addWidget(note(texts::depositNoteStart.in(l10n) + formatMoney(rental_.deposit) + texts::depositNoteEnd.in(l10n),
                             QStringLiteral("returnDepositNote")));
    column->addWidget(note(texts::carFreeNote.in(l10n), QStringLiteral("returnCarNote")));

    failure_ = problemLabel(QStringLiteral("returnFailure"), this);
    column->addWidget(failure_);
    QBoxLayout* buttons = buttonRow(compact);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setObjectName(QStringLiteral("returnCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    buttons->addWidget(cancel);
    close_button_ = new QPushButton(texts::closeAndIssue.in(l10n), this);
    close_button_->setObjectName(QStringLiteral("returnClose"));
    close_button_->setProperty("variant", "filled");
    connect(close_button_, &QPushButton::clicked, this, [this] { finish(); });
    buttons->addWidget(close_button_);
    column->addLayout(buttons);
    // Must stay last, since refresh() writes to the labels, the quote slot and the close button
    // created above.
    refresh();
  }

 private:
  QLabel* note(const QString& text, const QString& name) {
    QLabel* line = makeLabel(text, TextRole::bodySmall, this);
    line->setObjectName(name);
    line->setWordWrap(true);
    return line;
  }

  // What keeps the fields as typed from being accepted, field by field.
  struct Problems {
    std::optional<QString> at{};
    std::optional<QString> km{};
    std::optional<QString> extras{};

    bool any() const { return at || km || extras; }
  };

  Problems problems() const {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    Problems found;
    found.at = Validators(container_.read(appL10nProvider)).endAfterStart(rental_.pickedAt, at_, true);
    bool kmUnreadable = false;
    const std::optional<int> km = RentalForm::readKm(km_->text(), &kmUnreadable);
    // Without a km out on the rental there is no lower bound. With 41850 out, 41849 is refused and
    // 41850, a car that was not driven, is accepted.
    if (kmUnreadable)
      found.km = texts::notWholeKm.in(l10n);
    else if (km && rental_.kmOut && *km < *rental_.kmOut)
      found.km = texts::kmInBelowOut.in(l10n);
    found.extras = chargeProblem(container_, extras_->text());
    return found;
  }

  // Extras that cannot be read would count as 0 here and give a wrong total, so refresh() asks for
  // the preview only after problems() found nothing.
  VehicleRental preview() const {
    return returnPreview(rental_, at_, amountOf(extras_->text()).value_or(0), reason_->text(),
                         RentalForm::readKm(km_->text()));
  }

  // Each field's message as it stands; while one is shown the preview
  // holds no total and the rental cannot be closed.
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const Problems found = problems();
    showProblem(atProblem_, found.at);
    showProblem(kmProblem_, found.km);
    showProblem(extrasProblem_, found.extras);
    // closing_ keeps the button disabled when a field is edited while the closing runs.
    close_button_->setEnabled(!found.any() && !closing_);
    // Emptied on each pass before anything is added: otherwise quote boxes would pile up, and the
    // early return below would leave an outdated total standing.
    clearLayout(quoteHolder_);
    invoiceNote_->setVisible(!found.any());
    if (found.any()) {
      // The over-limit line comes from the preview, so it goes away together with the quote.
      showProblem(kmOver_, std::nullopt);
      return;
    }
    const VehicleRental shown = preview();
    // overKmLimit() is tested before the two optionals are read. With 620 km driven and a limit of
    // 500 the line tells 120.
    showProblem(kmOver_, shown.overKmLimit() ? std::optional<QString>(QString::number(*shown.kmDriven() - *shown.kmLimit) +
                                                                      texts::kmOverLimit.in(l10n))
                                             : std::nullopt);
    quoteHolder_->addWidget(quoteBox(l10n, shown, this));
    // The total and the days come from the preview, the daily rate from the rental itself;
    // returnPreview() leaves the rate alone, so the figures belong together.
    invoiceNote_->setText(texts::invoiceNoteStart.in(l10n) + formatMoney(shown.total()) + QStringLiteral(" (") +
                          texts::days.of(l10n, shown.days()) + QStringLiteral(" × ") +
                          formatMoney(rental_.dailyRate) + texts::invoiceNoteEnd.in(l10n));
  }

  // Closes the rental through the controller with the fields as they stand, then words the result
  // for the user. As in the handover, the form may be gone after the await.
  Future<void> finish() {
    refresh();
    // refresh() shows the messages but returns nothing, so the problems are asked for once more.
    if (problems().any() || closing_) co_return;
    const std::optional<int> km = RentalForm::readKm(km_->text());
    const std::optional<double> extras = amountOf(extras_->text());
    if (!extras) co_return;
    QPointer<ReturnForm> alive(this);
    // A second press cannot start a second close while the first runs.
    closing_ = true;
    close_button_->setEnabled(false);
    showProblem(failure_, std::nullopt);
    auto holding = container_.listen(rentACarControllerProvider, {});
    Future<std::optional<PosSale>> closing = container_.notifier(rentACarControllerProvider)
                                                 .closeRental(rental_, condition_->toPlainText().trimmed(),
                                                              reason_->text().trimmed(), fuel_, km, cents(*extras),
                                                              method_, at_, vehicle_);
    const std::optional<PosSale> sale = co_await closing;
    if (!alive) co_return;
    closing_ = false;
    refresh();
    const AppL10n& now = *container_.read(appL10nProvider);
    // No sale means the closing failed: the form stays open as typed, with the reason below, and
    // can be tried again.
    if (!sale) {
      showProblem(failure_, texts::notDone.in(now) + container_.read(rentACarControllerProvider).errorText());
      co_return;
    }
    // The first match wins. A fiscal error replaces the success text, yet the form still closes
    // because a sale exists; next comes a sale with a coupon, whose number is told, and last one
    // without a coupon.
    QString outcome;
    if (sale->fiscalError)
      outcome = *sale->fiscalError;
    else if (sale->couponId)
      outcome = texts::contractWord.in(now) + rental_.number + texts::closedCoupon.in(now) + *sale->couponId + u'.';
    else
      outcome = texts::contractWord.in(now) + rental_.number + texts::closedNoDevice.in(now);
    close_(outcome);
  }

  ProviderContainer& container_;
  VehicleRental rental_;
  FixedAsset vehicle_;
  // Takes an empty value from cancel and the outcome text from finish().
  CloseForm<QString> close_;
  bool deviceActive_ = false;
  QDateTime at_;
  QString fuel_;
  // Either "cash" or "card", in step with the checked segment, and passed on to the closing
  // command.
  QString method_;
  // True while the closing command runs; refresh() and finish() both test it.
  bool closing_ = false;
  QLabel* atProblem_ = nullptr;
  QLineEdit* km_ = nullptr;
  QLabel* kmProblem_ = nullptr;
  QPlainTextEdit* condition_ = nullptr;
  QLineEdit* extras_ = nullptr;
  QLabel* extrasProblem_ = nullptr;
  QLineEdit* reason_ = nullptr;
  QLabel* kmOver_ = nullptr;
  QVBoxLayout* quoteHolder_ = nullptr;
  QLabel* invoiceNote_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* close_button_ = nullptr;
};

}  // namespace

// Works on a copy and sets just the four values a return brings. Status and payment are left as
// they were, so the result serves for showing a price and not for storing. An absent kmIn replaces
// one already on the rental.
VehicleRental returnPreview(const VehicleRental& rental, const QDateTime& returnedAt, double extras,
                            const QString& reason, std::optional<int> kmIn) {
  VehicleRental preview = rental;
  preview.returnedAt = returnedAt;
  preview.extras = extras;
  preview.extrasNote = reason;
  preview.kmIn = kmIn;
  return preview;
}

// The rental and vehicle are taken by value because the coroutine needs them after its first
// await, when a caller's references could be gone. The container is a reference and must outlive
// the dialog.
Future<bool> showHandoverDialog(QWidget* context, ProviderContainer& container, VehicleRental rental,
                                FixedAsset vehicle) {
  // The asking widget may be destroyed while the sheet is open, so it is tested before being used
  // again.
  QPointer<QWidget> asker(context);
  const bool compact = ResponsiveContext::isCompact(context);
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      context, container,
      [&container, rental, vehicle, compact](CloseForm<bool> close) -> QWidget* {
        return new HandoverForm(container, rental, vehicle, compact, std::move(close));
      },
      560);
  const std::optional<bool> done = co_await shown;
  if (!done) co_return false;
  // The contract as the handover stored it.
  if (asker) {
    // `rental` is still the copy from before the handover, so only its ids are passed on.
    Future<void> printing = printStoredContract(asker, container, rental.companyId, rental.id, vehicle);
    co_await printing;
  }
  // True even if the asking widget is gone: the car went out and only the printing was left out.
  co_return true;
}

Future<bool> showReturnDialog(QWidget* context, ProviderContainer& container, VehicleRental rental,
                              FixedAsset vehicle) {
  QPointer<QWidget> asker(context);
  const bool compact = ResponsiveContext::isCompact(context);
  Future<std::optional<QString>> shown = showFormSheet<QString>(
      context, container,
      [&container, rental, vehicle, compact](CloseForm<QString> close) -> QWidget* {
        return new ReturnForm(container, rental, vehicle, compact, std::move(close));
      },
      680);
  const std::optional<QString> outcome = co_await shown;
  if (outcome && asker) showSnackBar(asker, *outcome);
  // A fiscal error arrives as an outcome as well, so true means the rental was closed, not that a
  // coupon was issued.
  co_return outcome.has_value();
}

}  // namespace vt
