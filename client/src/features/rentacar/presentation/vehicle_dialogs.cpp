/*
 * Three forms change a car: one edits or adds it, one sells it, one sets or ends its service. Each
 * show function opens a sheet with its form, awaits the value handed to the close callback and
 * turns an empty one, as after Cancel, into false. On saving, a form runs a command of the
 * rent-a-car controller, the editor and the sale after checking their input first. Success closes
 * the form with a value; failure leaves it open with the controller's error. The sheet can
 * disappear during a command, so each form checks that it still exists before touching its members
 * again.
 */
#include "features/rentacar/presentation/vehicle_dialogs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/partners/partner_picker.h"
#include "features/rentacar/presentation/rent_shared.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/vehicle_form.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/date_field.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = rentacar_texts;

namespace {

// A text field whose typing goes straight into `into`.
QLineEdit* lineField(const QString& name, const QString& text, QString* into, QWidget* parent) {
  // The qualified name picks the function of the enclosing namespace, which builds the field; this
  // one only adds the binding.
  QLineEdit* field = vt::lineField(name, text, parent);
  // textEdited reports the user's typing but not setText, so a text set by code does not reach the
  // target this way. The handler keeps the bare pointer, so the target must stay at its address as
  // long as the field can be typed in.
  QObject::connect(field, &QLineEdit::textEdited, field, [into](const QString& typed) { *into = typed; });
  return field;
}

// Turns a problem found by the form into the validators' own wording by handing them a sample that
// fails in the same way: an empty text, "-1" or "x". If a check accepted its sample, there would
// be no message. No problem gives no text, and the optional last argument replaces the message for
// an unreadable number.
std::optional<QString> messageOf(ProviderContainer& container, const std::optional<RentalForm::Problem>& problem,
                                 const QString& unreadable = {}) {
  if (!problem) return std::nullopt;
  const Validators check(container.read(appL10nProvider));
  if (*problem == RentalForm::Problem::required) return check.required(QString());
  if (*problem == RentalForm::Problem::negative) return check.nonNegativeAmount(QStringLiteral("-1"));
  return unreadable.isEmpty() ? check.amount(QStringLiteral("x")) : std::optional<QString>(unreadable);
}

// Builds Cancel and the main button and hands the latter back through main, because only Cancel is
// connected here. The caller must connect the main button and add the returned layout to its own.
// The prefix forms the object names: "sell" gives sellCancel and sellSave.
QBoxLayout* actionRow(QWidget* owner, const AppL10n& l10n, const QString& prefix, QPushButton** main,
                      const QString& mainText, std::function<void()> onCancel, bool compact = false) {
  QBoxLayout* buttons = buttonRow(compact);
  auto* cancel = new QPushButton(texts::cancel.in(l10n), owner);
  cancel->setObjectName(prefix + QStringLiteral("Cancel"));
  QObject::connect(cancel, &QPushButton::clicked, owner, std::move(onCancel));
  buttons->addWidget(cancel);
  *main = new QPushButton(mainText, owner);
  (*main)->setObjectName(prefix + QStringLiteral("Save"));
  (*main)->setProperty("variant", "filled");
  buttons->addWidget(*main);
  return buttons;
}

// Edits a car, or adds one when car_ is empty. The inputs write into fields_ as they change, and
// save() checks and sends fields_ without reading the widgets again. An input that is not bound to
// fields_ would therefore be lost on saving.
class VehicleEditor : public QWidget {
 public:
  // Compact, as a bottom sheet on a narrow window, its fields stand one
  // under another and its buttons take the whole width.
  VehicleEditor(ProviderContainer& container, Company company, std::optional<FixedAsset> car, bool compact,
                CloseForm<bool> close)
      : container_(container), company_(std::move(company)), car_(std::move(car)), close_(std::move(close)) {
    setObjectName(QStringLiteral("vehicleEditor"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // This must come before the inputs are built: they take their first text from fields_ and keep
    // pointers to its members.
    fields_ = VehicleFields::of(car_, QDate::currentDate());
    // The defaults are set first, so if reading the settings throws, the assignment below never
    // happens and the list still has its classes.
    QList<QString> classes = RentSettings::defaultClasses();
    try {
      classes = rentSettingsOf(company_).classes;
    } catch (...) {
      // The classes of unreadable settings are the defaults; the settings
      // page names the key.
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    column->addWidget(formTitle(car_ ? car_->title() : texts::newVehicle.in(l10n), this));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Wide, at its place in four columns; compact, each field on a row of
    // its own, in the same order.
    int placed = 0;
    // In compact form row, column and span are ignored and the running count gives the row, so the
    // order of the calls is the order on screen. The list price, for example, is the fifth call:
    // row 1, column 3 when wide, row 4 when compact.
    const auto place = [&](QWidget* field, int row, int at, int columns = 1, Qt::Alignment align = {}) {
      if (compact)
        grid->addWidget(field, placed, 0, align);
      else
        grid->addWidget(field, row, at, 1, columns, align);
      ++placed;
    };
    nameProblem_ = problemLabel(QStringLiteral("vehicleNameProblem"), this);
    QLineEdit* name = lineField(QStringLiteral("vehicleName"), fields_.name, &fields_.name, this);
    place(labelledField(texts::makeAndModel.in(l10n), name, nameProblem_), 0, 0, 3);
    place(labelledField(texts::vehicleClass.in(l10n),
                        choiceField(QStringLiteral("vehicleClass"), classes, fields_.vehicleClass,
                                    [this](const QString& chosen) { fields_.vehicleClass = chosen; })),
          0, 3);
    plateProblem_ = problemLabel(QStringLiteral("vehiclePlateProblem"), this);
    QLineEdit* plate = lineField(QStringLiteral("vehiclePlate"), fields_.plate, &fields_.plate, this);
    QLineEdit* vin = lineField(QStringLiteral("vehicleVin"), fields_.vin, &fields_.vin, this);
    // Typing is turned into capitals on the spot. setText moves the cursor to the end, so its
    // position is put back: with the cursor after the first letter of "ab1", it stays there in
    // "AB1". setText does not emit textEdited, so the handler does not call itself.
    for (QLineEdit* capitals : {plate, vin})
      connect(capitals, &QLineEdit::textEdited, capitals, [capitals](const QString& typed) {
        if (typed != typed.toUpper()) {
          const int at = capitals->cursorPosition();
          capitals->setText(typed.toUpper());
          capitals->setCursorPosition(at);
        }
      });
    // Unlike textEdited, textChanged is also emitted for setText, so the replacement made by the
    // handler above is heard here too.
    connect(plate, &QLineEdit::textChanged, this, [this](const QString& text) { fields_.plate = text; });
    connect(vin, &QLineEdit::textChanged, this, [this](const QString& text) { fields_.vin = text; });
    rateProblem_ = problemLabel(QStringLiteral("vehicleRateProblem"), this);
    place(labelledField(texts::plate.in(l10n), plate, plateProblem_), 1, 0);
    place(labelledField(texts::vin.in(l10n), vin), 1, 1, 2);
    place(labelledField(texts::listPrice.in(l10n) + QStringLiteral(" (€)"),
                        lineField(QStringLiteral("vehicleRate"), fields_.dailyRate, &fields_.dailyRate, this),
                        rateProblem_),
          1, 3);
    // The list holds the stored values and VehicleFields::shown only supplies the words on screen,
    // so fields_ receives the same value in any language. The gearbox below works alike.
    place(labelledField(texts::fuel.in(l10n),
                        choiceField(QStringLiteral("vehicleFuel"), VehicleFields::fuels(), fields_.fuelType,
                                    [this](const QString& chosen) { fields_.fuelType = chosen; }, nullptr,
                                    [&l10n](const QString& fuel) { return VehicleFields::shown(fuel, l10n); })),
          2, 0);
    place(labelledField(texts::gearbox.in(l10n),
                        choiceField(QStringLiteral("vehicleGearbox"), VehicleFields::gearboxes(), fields_.gearbox,
                                    [this](const QString& chosen) { fields_.gearbox = chosen; }, nullptr,
                                    [&l10n](const QString& gearbox) { return VehicleFields::shown(gearbox, l10n); })),
          2, 1);
    place(labelledField(texts::seats.in(l10n),
                        lineField(QStringLiteral("vehicleSeats"), fields_.seats, &fields_.seats, this)),
          2, 2);
    odometerProblem_ = problemLabel(QStringLiteral("vehicleOdometerProblem"), this);
    place(labelledField(texts::odometer.in(l10n),
                        lineField(QStringLiteral("vehicleOdometer"), fields_.odometer, &fields_.odometer, this),
                        odometerProblem_),
          2, 3);
    place(labelledField(texts::purchaseDate.in(l10n),
                        dateField(QStringLiteral("vehiclePurchase"), fields_.purchaseDate,
                                  [this](const QDate& day) { fields_.purchaseDate = day; })),
          3, 0, 1, Qt::AlignTop);
    costProblem_ = problemLabel(QStringLiteral("vehicleCostProblem"), this);
    place(labelledField(texts::cost.in(l10n) + QStringLiteral(" (€)"),
                        lineField(QStringLiteral("vehicleCost"), fields_.cost, &fields_.cost, this), costProblem_),
          3, 1, 1, Qt::AlignTop);
    QWidget* life = labelledField(
        texts::usefulLife.in(l10n),
        lineField(QStringLiteral("vehicleLife"), fields_.usefulLife, &fields_.usefulLife, this));
    // The hint goes into the labelled field's own layout, so it moves with the field in both the
    // wide and the compact form.
    QLabel* hint = makeLabel(texts::usefulLifeHint.in(l10n), TextRole::bodySmall, life);
    setTone(hint, QStringLiteral("muted"));
    life->layout()->addWidget(hint);
    // The hint under the useful life leaves the row's fields level at the top.
    place(life, 3, 2, 1, Qt::AlignTop);
    // Four equal columns when wide. The compact form uses only the first column and needs no
    // shares.
    if (!compact)
      for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    grid->setAlignment(Qt::AlignTop);
    column->addLayout(grid);
    QPlainTextEdit* note = linesField(QStringLiteral("vehicleNote"), fields_.note, this);
    // This signal carries no text and a plain text editor has no textEdited, so the whole note is
    // read back on each change.
    connect(note, &QPlainTextEdit::textChanged, this, [this, note] { fields_.note = note->toPlainText(); });
    column->addWidget(labelledField(texts::note.in(l10n), note));
    failure_ = problemLabel(QStringLiteral("vehicleFailure"), this);
    column->addWidget(failure_);
    // actionRow fills save_, so the connection below has to come after this call. Cancel closes
    // with no value, which showVehicleEditor returns as false.
    column->addLayout(actionRow(this, l10n, QStringLiteral("vehicle"), &save_, texts::save.in(l10n),
                                [this] { close_(std::nullopt); }, compact));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
  }

 private:
  // Checks the input, sends the car and closes on success. All problems are shown in one go before
  // returning, and a field without one is passed on as empty.
  Future<void> save() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const VehicleFields::Problems problems = fields_.problems();
    showProblem(nameProblem_, messageOf(container_, problems.name));
    showProblem(plateProblem_, messageOf(container_, problems.plate));
    showProblem(rateProblem_, messageOf(container_, problems.dailyRate));
    showProblem(costProblem_, messageOf(container_, problems.cost));
    showProblem(odometerProblem_, messageOf(container_, problems.odometer, texts::notWholeKm.in(l10n)));
    if (problems.any()) co_return;
    // The user may close the sheet while the command runs. The guarded pointer turns null when the
    // form is destroyed, and it is a local, so it can still be read then.
    QPointer<VehicleEditor> alive(this);
    // Disabled until the answer arrives, so a second click cannot send the same car twice.
    save_->setEnabled(false);
    showProblem(failure_, std::nullopt);
    // The subscription lives until this coroutine ends, so the provider has a listener from before
    // the command until its error has been read below.
    auto holding = container_.listen(rentACarControllerProvider, {});
    // newId() is called on every attempt, for an existing car too; toAsset receives it together
    // with the car being edited, if there is one.
    Future<bool> saving =
        container_.notifier(rentACarControllerProvider).saveVehicle(fields_.toAsset(car_, company_.id, newId()));
    const bool done = co_await saving;
    // Nothing of the form may be touched before this check, because this may no longer exist after
    // the wait.
    if (!alive) co_return;
    save_->setEnabled(true);
    if (done) {
      close_(true);
      co_return;
    }
    // The texts are fetched again rather than reusing l10n from before the wait, so the message
    // follows the language in use now.
    const AppL10n& now = *container_.read(appL10nProvider);
    showProblem(failure_, texts::notSaved.in(now) + rentErrorText(now, container_.read(rentACarControllerProvider).error()));
  }

  ProviderContainer& container_;
  Company company_;
  // Empty for a new car. It decides the title and is passed to toAsset as the car the fields
  // started from.
  std::optional<FixedAsset> car_;
  CloseForm<bool> close_;
  // The working copy behind the inputs, which hold pointers to its members; it may be changed in
  // place but must not move.
  VehicleFields fields_;
  QLabel* nameProblem_ = nullptr;
  QLabel* plateProblem_ = nullptr;
  QLabel* rateProblem_ = nullptr;
  QLabel* costProblem_ = nullptr;
  QLabel* odometerProblem_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

// Closes with the report of the sale.
class SellForm : public QWidget {
 public:
  SellForm(ProviderContainer& container, Company company, FixedAsset car, CloseForm<QString> close)
      : container_(container), company_(std::move(company)), car_(std::move(car)), close_(std::move(close)) {
    setObjectName(QStringLiteral("sellDialog"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // Set before the date field is built, which starts from it and then writes each chosen day
    // back.
    date_ = QDate::currentDate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    column->addWidget(formTitle(texts::sellTheCar.in(l10n) + QStringLiteral(" · ") + car_.title(), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(labelledField(texts::date.in(l10n), dateField(QStringLiteral("sellDate"), date_,
                                                                 [this](const QDate& day) { date_ = day; })),
                   1);
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("sellPrice"));
    // Each keystroke works out the sale result anew, so the summary follows the price before
    // anything is sent.
    connect(price_, &QLineEdit::textEdited, this, [this] { refresh(); });
    priceProblem_ = problemLabel(QStringLiteral("sellPriceProblem"), this);
    row->addWidget(labelledField(texts::salePrice.in(l10n) + QStringLiteral(" (€)"), price_, priceProblem_), 1);
    row->setAlignment(Qt::AlignTop);
    column->addLayout(row);
    // Choosing a partner keeps its id and copies its name into the buyer field, where the name can
    // still be edited without changing the id. The callback uses buyer_, which is created only
    // below, so it must not run before the constructor gets there.
    picker_ = makePartnerPicker(
        container, true,
        [this](const Partner& partner) {
          partnerId_ = partner.id;
          buyer_->setText(partner.name);
        },
        this);
    picker_.widget->setObjectName(QStringLiteral("sellCustomer"));
    column->addWidget(picker_.widget);
    buyer_ = new QLineEdit(this);
    buyer_->setObjectName(QStringLiteral("sellBuyer"));
    buyerProblem_ = problemLabel(QStringLiteral("sellBuyerProblem"), this);
    column->addWidget(labelledField(texts::buyer.in(l10n), buyer_, buyerProblem_));

    auto* methods = new QHBoxLayout;
    methods->setSpacing(0);
    // A button group is exclusive by default, so checking one method releases the other two.
    auto* group = new QButtonGroup(this);
    for (const auto& [choice, label] : {std::pair{QStringLiteral("bank"), texts::bankTransfer},
                                       std::pair{QStringLiteral("cash"), texts::cash},
                                       std::pair{QStringLiteral("later"), texts::unpaid}}) {
      // The copy belongs to the handler. choice only refers to an element of the temporary list,
      // which is gone once the loop ends.
      const QString value = choice;
      auto* side = new QPushButton(label.in(l10n), this);
      side->setObjectName(QStringLiteral("sellMethod:") + value);
      side->setCheckable(true);
      side->setProperty("variant", "segment");
      side->setChecked(method_ == value);
      connect(side, &QPushButton::clicked, this, [this, value] { method_ = value; });
      group->addButton(side);
      methods->addWidget(side);
    }
    methods->addStretch(1);
    column->addLayout(methods);

    auto* summary = new QFrame(this);
    summary->setObjectName(QStringLiteral("sellSummary"));
    auto* lines = new QVBoxLayout(summary);
    lines->setContentsMargins(14, 10, 14, 10);
    lines->addWidget(sumLine(texts::cost.in(l10n), formatMoney(car_.cost), false, summary));
    lines->addWidget(sumLine(texts::accumulated.in(l10n), formatMoney(car_.accumulated), false, summary));
    // Book value is cost less accumulated depreciation: a cost of 20,000 with 12,500 accumulated
    // shows 7,500.
    lines->addWidget(sumLine(texts::bookValue.in(l10n), formatMoney(cents(car_.cost - car_.accumulated)), false, summary));
    auto* divider = new QFrame(summary);
    divider->setFrameShape(QFrame::HLine);
    lines->addWidget(divider);
    // The result line has a layout to itself, so refresh() can replace it without disturbing its
    // place between the divider and the note on VAT.
    resultHolder_ = new QVBoxLayout;
    lines->addLayout(resultHolder_);
    // The note on the net result appears only for a company registered for VAT.
    if (company_.isVatRegistered) {
      QLabel* net = makeLabel(texts::saleResultNet.in(l10n), TextRole::bodySmall, summary);
      net->setWordWrap(true);
      setTone(net, QStringLiteral("muted"));
      lines->addWidget(net);
    }
    column->addWidget(summary);
    QLabel* law = makeLabel(texts::saleLaw.in(l10n), TextRole::bodySmall, this);
    law->setWordWrap(true);
    setTone(law, QStringLiteral("muted"));
    column->addWidget(law);
    failure_ = problemLabel(QStringLiteral("sellFailure"), this);
    column->addWidget(failure_);
    column->addLayout(actionRow(this, l10n, QStringLiteral("sell"), &sell_, texts::sellTheCar.in(l10n),
                                [this] { close_(std::nullopt); }));
    connect(sell_, &QPushButton::clicked, this, [this] { sell(); });
    // Fills in the first result while the price is still empty. It needs price_ and resultHolder_,
    // so it comes after both are made.
    refresh();
  }

 private:
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    // takeAt hands over the layout item and returns null once the layout is empty, which ends the
    // loop. Deleting an item does not delete its widget, so both are deleted, the widget first
    // because it is reached through the item.
    while (QLayoutItem* item = resultHolder_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    const double result = vehicleSaleResult(company_, car_, parseAmount(price_->text()));
    // The plus is added here for a gain and also for a result of exactly zero; a loss gets none.
    QWidget* line = sumLine(texts::saleResult.in(l10n), (result >= 0 ? QStringLiteral("+") : QString()) + formatMoney(result),
                            true, this);
    line->setObjectName(QStringLiteral("sellResult"));
    resultHolder_->addWidget(line);
  }

  // Checks the price, the buyer and the chosen customer, then sells the car. The inputs are read
  // from the widgets at this moment, while date, method and partner come from the members their
  // handlers keep up to date.
  Future<void> sell() {
    const Validators check(container_.read(appL10nProvider));
    const std::optional<QString> priceProblem = check.nonNegativeAmount(price_->text());
    const std::optional<QString> buyerProblem = check.required(buyer_->text());
    showProblem(priceProblem_, priceProblem);
    showProblem(buyerProblem_, buyerProblem);
    // The picker is asked on a line of its own. Inside the condition below, an earlier problem
    // would short-circuit it, and its own check would not run until the others had passed.
    const bool customerChosen = picker_.validate();
    if (priceProblem || buyerProblem || !customerChosen) co_return;
    // The same guard as in the editor: the form may be destroyed while the sale is under way, and
    // members are used again only after the check.
    QPointer<SellForm> alive(this);
    sell_->setEnabled(false);
    showProblem(failure_, std::nullopt);
    auto holding = container_.listen(rentACarControllerProvider, {});
    Future<std::optional<Invoice>> selling =
        container_.notifier(rentACarControllerProvider)
            .sellVehicle(car_, buyer_->text().trimmed(), date_, method_, partnerId_, parseAmount(price_->text()));
    const std::optional<Invoice> invoice = co_await selling;
    if (!alive) co_return;
    sell_->setEnabled(true);
    const AppL10n& l10n = *container_.read(appL10nProvider);
    // No invoice means that the sale failed; the form stays open with all its input and the button
    // is enabled again.
    if (!invoice) {
      showProblem(failure_, texts::notDone.in(l10n) + rentErrorText(l10n, container_.read(rentACarControllerProvider).error()));
      co_return;
    }
    // The form closes with the finished sentence, invoice number included, and showSellDialog
    // displays it once the sheet has gone.
    close_(texts::invoiceWord.in(l10n) + invoice->number + texts::soldWritten.in(l10n));
  }

  ProviderContainer& container_;
  Company company_;
  FixedAsset car_;
  CloseForm<QString> close_;
  QDate date_;
  // The first selected method, matching the button that starts out checked. The value goes to
  // sellVehicle as it stands, so it must be one of the three in the list of buttons.
  QString method_ = QStringLiteral("bank");
  // Stays empty until a partner is chosen in the picker.
  QString partnerId_;
  QLineEdit* price_ = nullptr;
  QLabel* priceProblem_ = nullptr;
  PartnerPickerHandle picker_;
  QLineEdit* buyer_ = nullptr;
  QLabel* buyerProblem_ = nullptr;
  QVBoxLayout* resultHolder_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* sell_ = nullptr;
};

// Puts a car in service until a day, changes that day, or ends the service. Both ways go through
// run(): a date sets the service, no date ends it.
class ServiceForm : public QWidget {
 public:
  ServiceForm(ProviderContainer& container, FixedAsset car, CloseForm<bool> close)
      : container_(container), car_(std::move(car)), close_(std::move(close)) {
    setObjectName(QStringLiteral("serviceDialog"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // A car already in service starts from its own date, any other from three days ahead: opened
    // on 10 March, the field shows 13 March.
    until_ = car_.serviceUntil.value_or(QDate::currentDate().addDays(3));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    column->addWidget(formTitle(texts::putInService.in(l10n) + QStringLiteral(" · ") + car_.title(), this));
    column->addWidget(labelledField(texts::serviceTo.in(l10n), dateField(QStringLiteral("serviceUntil"), until_,
                                                                         [this](const QDate& day) { until_ = day; })));
    reason_ = new QLineEdit(car_.serviceNote, this);
    reason_->setObjectName(QStringLiteral("serviceReason"));
    column->addWidget(labelledField(texts::serviceReason.in(l10n), reason_));
    failure_ = problemLabel(QStringLiteral("serviceFailure"), this);
    column->addWidget(failure_);
    auto* buttons = new QHBoxLayout;
    // Ending the service is offered only when the car has a service date; otherwise the row holds
    // just Cancel and Save.
    if (car_.serviceUntil) {
      auto* back = new QPushButton(texts::backOnTheRoad.in(l10n), this);
      back->setObjectName(QStringLiteral("serviceBack"));
      connect(back, &QPushButton::clicked, this, [this] { run(std::nullopt); });
      buttons->addWidget(back);
    }
    buttons->addStretch(1);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setObjectName(QStringLiteral("serviceCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    buttons->addWidget(cancel);
    auto* save = new QPushButton(texts::save.in(l10n), this);
    save->setObjectName(QStringLiteral("serviceSave"));
    save->setProperty("variant", "filled");
    // until_ is read at the click, not when the handler is made, so the day last chosen is the one
    // sent.
    connect(save, &QPushButton::clicked, this, [this] { run(until_); });
    buttons->addWidget(save);
    column->addLayout(buttons);
  }

 private:
  // A failed command keeps the dialog open and says why.
  Future<void> run(std::optional<QDate> until) {
    // Guards the members across the wait, since the dialog can be closed before the command
    // answers.
    QPointer<ServiceForm> alive(this);
    showProblem(failure_, std::nullopt);
    auto holding = container_.listen(rentACarControllerProvider, {});
    // Without a date the reason is sent empty, whatever the field still says, so ending a service
    // does not pass on its old reason.
    Future<bool> setting = container_.notifier(rentACarControllerProvider)
                               .setService(car_, until, until ? reason_->text().trimmed() : QString());
    const bool done = co_await setting;
    if (!alive) co_return;
    if (done) {
      close_(true);
      co_return;
    }
    const AppL10n& l10n = *container_.read(appL10nProvider);
    showProblem(failure_, texts::notDone.in(l10n) + rentErrorText(l10n, container_.read(rentACarControllerProvider).error()));
  }

  ProviderContainer& container_;
  FixedAsset car_;
  CloseForm<bool> close_;
  QDate until_;
  QLineEdit* reason_ = nullptr;
  QLabel* failure_ = nullptr;
};

}  // namespace

// Returns true only after a successful save; no selected company, Cancel and a closed sheet all
// give false. An empty car opens the form for a new one. The company is read once here, so the
// form keeps the one that was selected when it opened.
Future<bool> showVehicleEditor(QWidget* context, ProviderContainer& container, std::optional<FixedAsset> car) {
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return false;
  const bool compact = ResponsiveContext::isCompact(context);
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      context, container,
      [&container, company = *company, car, compact](CloseForm<bool> close) -> QWidget* {
        return new VehicleEditor(container, company, car, compact, std::move(close));
      },
      680);
  const std::optional<bool> saved = co_await shown;
  co_return saved.value_or(false);
}

Future<bool> showSellDialog(QWidget* context, ProviderContainer& container, FixedAsset car) {
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return false;
  // The widget that asked may be destroyed while the sheet is open, so it is held by a guarded
  // pointer and checked before the message is shown on it.
  QPointer<QWidget> asker(context);
  Future<std::optional<QString>> shown = showFormSheet<QString>(
      context, container,
      [&container, company = *company, car](CloseForm<QString> close) -> QWidget* {
        return new SellForm(container, company, car, std::move(close));
      },
      640);
  const std::optional<QString> report = co_await shown;
  // If the asking widget is gone the message is skipped, but the sale still counts and true is
  // returned.
  if (report && asker) showSnackBar(asker, *report);
  co_return report.has_value();
}

// Needs no selected company, because the service form works from the car alone. Saving a date and
// ending the service both return true, so the caller cannot tell them apart by the result.
Future<bool> showServiceDialog(QWidget* context, ProviderContainer& container, FixedAsset car) {
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      context, container,
      [&container, car](CloseForm<bool> close) -> QWidget* { return new ServiceForm(container, car, std::move(close)); },
      420);
  const std::optional<bool> done = co_await shown;
  co_return done.value_or(false);
}

}  // namespace vt
