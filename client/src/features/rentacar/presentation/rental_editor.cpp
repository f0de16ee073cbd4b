/*
 * Opens the editor for a new or a stored rental and takes it through to saving. showRentalEditor()
 * gathers the company's settings, rentals, cars and the desk's time into an opening, reports a
 * failed load in a snack bar, and shows a RentalEditor over the form built from it. The form holds
 * the values and the rules; the widgets write edits into it, and refresh() shows what the form
 * made of them. Saving turns the form into a rental, passes it to the controller and closes with
 * it on success. A rental that is open by then has its stored contract printed.
 */
#include "features/rentacar/presentation/rental_editor.h"

#include <QBoxLayout>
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
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "features/assets/data/assets_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/partners/data/partners_repository.h"
#include "features/partners/partner_picker.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/desk_clock.h"
#include "features/rentacar/presentation/rent_shared.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/rental_form.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/async/first_value.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/flow_layout.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = rentacar_texts;

namespace {

// Words one car for the choice, leaving out an empty class: title, class and daily price, joined
// by dots. The editor uses it both for the entries and for the current choice, and the two texts
// must be equal for the chosen car to be found among the entries.
QString carEntry(const AppL10n& l10n, const FixedAsset& car) {
  QString entry = car.title();
  if (!car.vehicleClass.isEmpty()) entry += QStringLiteral(" · ") + car.vehicleClass;
  return entry + QStringLiteral(" · ") + formatMoney(car.dailyRate) + texts::perDay.in(l10n);
}

// The dialog over a RentalForm: every change goes to the form, and what the
// form moved (price, return, km limit, quote, clash) is shown again. A save
// that fails, or input that cannot be read, keeps everything as typed and
// says why.
class RentalEditor : public QWidget {
 public:
  // Closes with the rental saved. Compact, as a bottom sheet on a narrow
  // window, its fields stand one under another and its buttons take the
  // whole width.
  RentalEditor(ProviderContainer& container, QString companyId, RentalForm form, bool compact,
               CloseForm<VehicleRental> close)
      : container_(container), companyId_(std::move(companyId)), form_(std::move(form)), close_(std::move(close)) {
    setObjectName(QStringLiteral("rentalEditor"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(10);
    // Left empty here: the title depends on the mode and on whether a stored rental is edited, so
    // refresh() fills it, as it does the save button's text.
    title_ = formTitle(QString(), this);
    column->addWidget(title_);

    // Reservation or handover.
    auto* modes = new QHBoxLayout;
    modes->setSpacing(0);
    reserveMode_ = new QPushButton(texts::reserve.in(l10n), this);
    reserveMode_->setObjectName(QStringLiteral("rentalModeReserve"));
    handoverMode_ = new QPushButton(texts::handOverNow.in(l10n), this);
    handoverMode_->setObjectName(QStringLiteral("rentalModeHandover"));
    auto* group = new QButtonGroup(this);
    // The exclusive group keeps one segment checked at a time; refresh() decides which one from
    // the form.
    for (QPushButton* side : {reserveMode_, handoverMode_}) {
      side->setCheckable(true);
      side->setProperty("variant", "segment");
      group->addButton(side);
      modes->addWidget(side);
    }
    modes->addStretch(1);
    // clicked() answers presses and not setChecked(), so refresh() can set the segments without
    // coming back into setMode().
    connect(reserveMode_, &QPushButton::clicked, this, [this] { setMode(true); });
    connect(handoverMode_, &QPushButton::clicked, this, [this] { setMode(false); });
    column->addLayout(modes);

    // Car and price.
    auto* carRow = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    carRow->setSpacing(compact ? 10 : 12);
    const auto cell = [compact](int index) { return fieldCell(compact, index); };
    // The entries keep the order of form_.cars(), because the callback below uses the chosen index
    // to look up the car in that list.
    QList<QString> carEntries;
    for (const FixedAsset& car : form_.cars()) carEntries.append(carEntry(l10n, car));
    const FixedAsset* chosen = form_.car();
    car_ = choiceField(QStringLiteral("rentalCar"), carEntries, chosen ? carEntry(l10n, *chosen) : QString(), {}, this);
    // activated() is raised by the user's choice and not by setting the index in code. An index
    // outside the car list stands for no car of the form and changes nothing.
    connect(car_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
      if (index < 0 || index >= form_.cars().size()) return;
      form_.chooseCar(form_.cars()[index].id);
      // The chosen car can bring another km out, and refresh() does not write this field, so it is
      // copied from the form here.
      kmOut_->setText(form_.kmOut);
      refresh();
    });
    carProblem_ = problemLabel(QStringLiteral("rentalCarProblem"), this);
    carRow->addWidget(labelledField(texts::vehicle.in(l10n), car_, carProblem_), compact ? 0 : 3);
    price_ = lineField(QStringLiteral("rentalPrice"), form_.price, this);
    price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited() is raised by typing and not by setText(). That keeps a price which refresh()
    // writes back from being taken for one the user typed.
    connect(price_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.typePrice(text);
      refresh();
    });
    priceProblem_ = problemLabel(QStringLiteral("rentalPriceProblem"), this);
    auto* priceBox = labelledField(texts::pricePerDay.in(l10n) + QStringLiteral(" (€)"), price_, priceProblem_);
    rateHint_ = makeLabel(QString(), TextRole::bodySmall, priceBox);
    rateHint_->setObjectName(QStringLiteral("rentalRateHint"));
    setTone(rateHint_, QStringLiteral("muted"));
    priceBox->layout()->addWidget(rateHint_);
    carRow->addWidget(priceBox, compact ? 0 : 2);
    column->addLayout(carRow);

    clash_ = problemLabel(QStringLiteral("rentalClash"), this);
    column->addWidget(clash_);

    // Times and places.
    auto* when = new QGridLayout;
    when->setHorizontalSpacing(12);
    // The form may move the agreed return along with the pickup; the refresh then carries the new
    // value into due_.
    pickup_ = dateTimeField(QStringLiteral("rentalPickup"), form_.pickup, [this](const QDateTime& at) {
      form_.setPickup(at);
      refresh();
    });
    due_ = dateTimeField(QStringLiteral("rentalDue"), form_.due, [this](const QDateTime& at) {
      form_.setDue(at);
      refresh();
    });
    when->addWidget(labelledField(texts::handover.in(l10n), pickup_), cell(0).first, cell(0).second);
    when->addWidget(labelledField(texts::agreedReturn.in(l10n), due_), cell(1).first, cell(1).second);
    when->addWidget(labelledField(texts::pickupPlace.in(l10n),
                             choiceField(QStringLiteral("rentalPickupPlace"), form_.places(), form_.pickupPlace,
                                         [this](const QString& place) { form_.pickupPlace = place; })),
                    cell(2).first, cell(2).second);
    when->addWidget(labelledField(texts::returnPlace.in(l10n),
                             choiceField(QStringLiteral("rentalReturnPlace"), form_.places(), form_.returnPlace,
                                         [this](const QString& place) { form_.returnPlace = place; })),
                    cell(3).first, cell(3).second);
    // Compact, the one column takes the whole width.
    if (!compact)
      for (int c = 0; c < 4; ++c) when->setColumnStretch(c, 1);
    column->addLayout(when);
    dueProblem_ = problemLabel(QStringLiteral("rentalDueProblem"), this);
    column->addWidget(dueProblem_);

    // The customer.
    picker_ = makePartnerPicker(
        container, true,
        [this](const Partner& partner) {
          form_.chooseCustomer(partner);
          name_->setText(form_.customerName);
          idNumber_->setText(form_.idNumber);
          licence_->setText(form_.driverLicense);
          phone_->setText(form_.phone);
        },
        this);
    picker_.widget->setObjectName(QStringLiteral("rentalCustomer"));
    column->addWidget(picker_.widget);
    auto* driver = new QGridLayout;
    driver->setHorizontalSpacing(12);
    name_ = lineField(QStringLiteral("rentalCustomerName"), form_.customerName, this);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.customerName = text;
      refresh();
    });
    nameProblem_ = problemLabel(QStringLiteral("rentalCustomerNameProblem"), this);
    idNumber_ = lineField(QStringLiteral("rentalIdNumber"), form_.idNumber, this);
    // No refresh is needed: the personal number has no message of its own. The same goes for the
    // phone below, while the name and the licence are checked and do refresh.
    connect(idNumber_, &QLineEdit::textEdited, this, [this](const QString& text) { form_.idNumber = text; });
    licence_ = lineField(QStringLiteral("rentalLicence"), form_.driverLicense, this);
    connect(licence_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.driverLicense = text;
      refresh();
    });
    licenceProblem_ = problemLabel(QStringLiteral("rentalLicenceProblem"), this);
    phone_ = lineField(QStringLiteral("rentalPhone"), form_.phone, this);
    connect(phone_, &QLineEdit::textEdited, this, [this](const QString& text) { form_.phone = text; });
    driver->addWidget(labelledField(texts::customerDriver.in(l10n), name_, nameProblem_), cell(0).first, cell(0).second);
    driver->addWidget(labelledField(texts::personalNumber.in(l10n), idNumber_), cell(1).first, cell(1).second);
    driver->addWidget(labelledField(texts::driverLicence.in(l10n), licence_, licenceProblem_), cell(2).first,
                      cell(2).second);
    driver->addWidget(labelledField(texts::phone.in(l10n), phone_), cell(3).first, cell(3).second);
    if (!compact) {
      // The name gets two of the five shares of width, the other three fields one each.
      driver->setColumnStretch(0, 2);
      for (int c = 1; c < 4; ++c) driver->setColumnStretch(c, 1);
    }
    driver->setAlignment(Qt::AlignTop);
    column->addLayout(driver);
    // Not kept as a member, since nothing writes to this field again; each edit goes straight to
    // the form. The note further down is handled the same way.
    auto* second = lineField(QStringLiteral("rentalSecondDriver"), form_.secondDriver, this);
    connect(second, &QLineEdit::textEdited, this, [this](const QString& text) { form_.secondDriver = text; });
    column->addWidget(labelledField(texts::secondDriver.in(l10n), second));

    // The extras the desk offers.
    if (!form_.settings().extras.isEmpty()) {
      // The chips wrap rather than widen the editor.
      auto* chipsBox = new QWidget(this);
      auto* chips = new FlowLayout(chipsBox, 8);
      chips->setContentsMargins(0, 0, 0, 0);
      // An extra is known by its name throughout: in the form's chosen set, in the toggle and in
      // the chip's object name.
      for (const RentExtra& extra : form_.settings().extras) {
        auto* chip = new QPushButton(extra.name + QStringLiteral(" · ") + formatMoney(extra.price) +
                                         (extra.perDay ? texts::perDay.in(l10n) : QString()),
                                     chipsBox);
        chip->setObjectName(QStringLiteral("rentalExtra:") + extra.name);
        chip->setCheckable(true);
        chip->setProperty("variant", "chip");
        // A press flips the chip by itself and the form through toggleExtra(). Both start from the
        // same set here, which is what keeps them in step, since refresh() does not touch the
        // chips.
        chip->setChecked(form_.chosenExtras.contains(extra.name));
        connect(chip, &QPushButton::clicked, this, [this, name = extra.name] {
          form_.toggleExtra(name);
          refresh();
        });
        chips->addWidget(chip);
      }
      column->addWidget(chipsBox);
    }

    // Deposit, km and fuel: which show depends on the mode.
    auto* money = new QGridLayout;
    money->setHorizontalSpacing(12);
    kmOut_ = lineField(QStringLiteral("rentalKmOut"), form_.kmOut, this);
    connect(kmOut_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.kmOut = text;
      refresh();
    });
    kmOutProblem_ = problemLabel(QStringLiteral("rentalKmOutProblem"), this);
    // The whole box is kept, so that label, field and message can be hidden together for a
    // reservation.
    kmOutBox_ = labelledField(texts::kmOut.in(l10n), kmOut_, kmOutProblem_);
    fuelBox_ = labelledField(texts::fuelOut.in(l10n),
                        choiceField(QStringLiteral("rentalFuelOut"), RentalForm::fuelLevels(), form_.fuelOut,
                                    [this](const QString& level) { form_.fuelOut = level; }));
    kmLimit_ = lineField(QStringLiteral("rentalKmLimit"), form_.kmLimit, this);
    connect(kmLimit_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.kmLimit = text;
      refresh();
    });
    kmLimitProblem_ = problemLabel(QStringLiteral("rentalKmLimitProblem"), this);
    deposit_ = lineField(QStringLiteral("rentalDeposit"), form_.deposit, this);
    connect(deposit_, &QLineEdit::textEdited, this, [this](const QString& text) {
      form_.deposit = text;
      refresh();
    });
    depositProblem_ = problemLabel(QStringLiteral("rentalDepositProblem"), this);
    for (QLineEdit* number : {kmOut_, kmLimit_, deposit_}) number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    money->addWidget(kmOutBox_, cell(0).first, cell(0).second);
    money->addWidget(fuelBox_, cell(1).first, cell(1).second);
    money->addWidget(labelledField(texts::kmLimit.in(l10n), kmLimit_, kmLimitProblem_), cell(2).first, cell(2).second);
    money->addWidget(labelledField(texts::deposit.in(l10n) + QStringLiteral(" (€)"), deposit_, depositProblem_),
                     cell(3).first, cell(3).second);
    if (!compact)
      for (int c = 0; c < 4; ++c) money->setColumnStretch(c, 1);
    money->setAlignment(Qt::AlignTop);
    column->addLayout(money);
    // One parent for the condition and the abroad switch, so refresh() shows or hides both with
    // one call. Hiding clears nothing: what was entered stays in the form if the mode is switched
    // back and forth.
    handoverOnly_ = new QWidget(this);
    auto* handoverColumn = new QVBoxLayout(handoverOnly_);
    handoverColumn->setContentsMargins(0, 0, 0, 0);
    QPlainTextEdit* condition = linesField(QStringLiteral("rentalConditionOut"), form_.conditionOut, handoverOnly_);
    // A plain text edit has no signal for typing alone, so its general change signal is used and
    // the text read from the widget. It is connected after the starting text is set.
    connect(condition, &QPlainTextEdit::textChanged, this,
            [this, condition] { form_.conditionOut = condition->toPlainText(); });
    handoverColumn->addWidget(labelledField(texts::conditionOut.in(l10n), condition));
    auto* abroad = new AppToggleRow(texts::abroadAllowed.in(l10n), QString(), form_.abroadAllowed,
                                    [this](bool allowed) { form_.abroadAllowed = allowed; }, true, handoverOnly_);
    abroad->setObjectName(QStringLiteral("rentalAbroad"));
    handoverColumn->addWidget(abroad);
    column->addWidget(handoverOnly_);

    auto* note = lineField(QStringLiteral("rentalNote"), form_.note, this);
    connect(note, &QLineEdit::textEdited, this, [this](const QString& text) { form_.note = text; });
    column->addWidget(labelledField(texts::note.in(l10n), note));

    quoteHolder_ = new QVBoxLayout;
    column->addLayout(quoteHolder_);
    QLabel* law = makeLabel(texts::editorLaw.in(l10n), TextRole::bodySmall, this);
    law->setWordWrap(true);
    setTone(law, QStringLiteral("muted"));
    column->addWidget(law);

    failure_ = problemLabel(QStringLiteral("rentalFailure"), this);
    column->addWidget(failure_);
    QBoxLayout* buttons = buttonRow(compact);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setObjectName(QStringLiteral("rentalCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    buttons->addWidget(cancel);
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("rentalSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    column->addLayout(buttons);

    // Not awaited, since a constructor cannot wait; the picker is filled when the partners arrive.
    // It is started after all fields exist because it writes to four of them. A new rental, or a
    // stored one without a partner, skips it.
    if (form_.edited() && !form_.edited()->partnerId.isEmpty()) startOnPartner(form_.edited()->partnerId);
    // The first pass fills the title, modes, hints, visibility and quote, and needs every widget
    // above to exist.
    refresh();
  }

 private:
  // The picker starts on the stored rental's customer, once the partners
  // are read; the driver texts stay as stored.
  Future<void> startOnPartner(QString partnerId) {
    // The editor can be closed while the partners load, so this is checked before any member is
    // used after the await.
    QPointer<RentalEditor> alive(this);
    auto holding = container_.listen(partnersStreamProvider, {});
    // Only the first list is taken; later changes to the partners do not move the picker.
    Future<QList<Partner>> reading = firstValue(container_.read(partnersRepositoryProvider)->watch(companyId_));
    QList<Partner> partners;
    try {
      partners = co_await reading;
    } catch (...) {
      co_return;  // the picker stays empty and asks for a customer
    }
    if (!alive) co_return;
    // A partner missing from the list leaves the picker and the form as they are.
    for (const Partner& partner : partners)
      if (partner.id == partnerId) {
        // Copied before the picker is set, so the driver texts can be put back whatever the choice
        // writes into the form. As edits go to the form at once, this also keeps what was typed
        // while the partners were loading.
        const RentalForm kept = form_;
        picker_.setValue(partner);
        // Choosing would rewrite the driver texts; the stored ones stay.
        form_.partnerId = partner.id;
        form_.customerName = kept.customerName;
        form_.idNumber = kept.idNumber;
        form_.driverLicense = kept.driverLicense;
        form_.phone = kept.phone;
        name_->setText(form_.customerName);
        idNumber_->setText(form_.idNumber);
        licence_->setText(form_.driverLicense);
        phone_->setText(form_.phone);
        break;
      }
  }

  // Moves only the flag, and only where the form allows it. The values entered for the other mode
  // are kept, and refresh() changes which fields show.
  void setMode(bool reservation) {
    if (!form_.canSwitchMode()) return;
    form_.reservation = reservation;
    refresh();
  }

  // Shows again what the form computes: the title and mode, the price, the
  // return and km limit moved by the dates, the clash, the fields' messages
  // and the quote. A field typed wrong says so at once and keeps the quote
  // and the save back; an empty one that is needed says so once a save
  // was tried.
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    title_->setText(form_.edited() ? form_.edited()->number
                                   : (form_.reservation ? texts::newReservation : texts::rentOut).in(l10n));
    reserveMode_->setChecked(form_.reservation);
    handoverMode_->setChecked(!form_.reservation);
    reserveMode_->setEnabled(form_.canSwitchMode());
    handoverMode_->setEnabled(form_.canSwitchMode());
    // Written only when it differs: setText() puts the cursor at the end, and as refresh() runs on
    // each keystroke, that would disturb typing in the middle of the price. The km limit below is
    // handled alike.
    if (price_->text() != form_.price) price_->setText(form_.price);
    {
      // Without the blocker, setting the date would raise the field's change signal, which calls
      // setDue() as if the user had chosen it and runs refresh() again from within itself. The
      // inner scope ends the blocking right after the one call.
      const QSignalBlocker quiet(due_);
      due_->setDateTime(form_.due);
    }
    if (kmLimit_->text() != form_.kmLimit) kmLimit_->setText(form_.kmLimit);
    const std::optional<RentQuote> quote = form_.quote();
    // The hint explains a computed price, so it disappears once the user has typed one, and also
    // when the quote carries no note.
    const bool hinted = quote && !form_.priceTyped && !quote->rateNote.isEmpty();
    rateHint_->setText(hinted ? texts::rateHint.in(l10n) + quote->rateNote : QString());
    rateHint_->setVisible(hinted);
    const std::optional<VehicleRental> clash = form_.clash();
    showProblem(clash_, clash ? std::optional<QString>(texts::carOutOnContract.in(l10n) + clash->number + u'.')
                              : std::nullopt);
    kmOutBox_->setVisible(!form_.reservation);
    fuelBox_->setVisible(!form_.reservation);
    handoverOnly_->setVisible(!form_.reservation);
    save_->setText((form_.reservation ? texts::saveReservation : texts::saveAndPrint).in(l10n));
    const RentalForm::Problems problems = form_.problems();
    showProblems(problems, saveTried_);
    // Needed fields left empty do not disable the button, because pressing it is what brings up
    // their messages. A clash, a running save or a field typed wrong does.
    save_->setEnabled(!clash && !saving_ && !problems.anyTypedWrong());
    // Emptied before the early return below, so no outdated quote stays beside a wrong field and
    // boxes do not pile up.
    clearLayout(quoteHolder_);
    if (problems.anyTypedWrong()) return;
    // The form may have nothing to quote yet; the slot then stays empty.
    if (const std::optional<VehicleRental> quoted = form_.quoted()) quoteHolder_->addWidget(quoteBox(l10n, *quoted, this));
  }

  // `missing`: an empty field that is needed says so too.
  void showProblems(const RentalForm::Problems& problems, bool missing) {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const Validators check(container_.read(appL10nProvider));
    // Turns a problem into its message, or into nothing when there is none to show. The caller
    // passes the text for unreadable input because amounts and km word it differently.
    const auto text = [&](const std::optional<RentalForm::Problem>& problem,
                          const QString& unreadable) -> std::optional<QString> {
      // An empty needed field stays silent until a save was tried, so a freshly opened editor does
      // not greet the user with messages.
      if (!problem || (!missing && *problem == RentalForm::Problem::required)) return std::nullopt;
      switch (*problem) {
        case RentalForm::Problem::required:
          return check.required(QString());
        case RentalForm::Problem::negative:
          // The "-1" is a sample that is sure to fail, used to get the validator's own wording; it
          // is not what the user typed.
          return check.nonNegativeAmount(QStringLiteral("-1"));
        case RentalForm::Problem::notAfterStart:
          return check.endAfterStart(form_.pickup, form_.due);
        case RentalForm::Problem::notANumber:
          break;
      }
      // Reached for notANumber, whose case only leaves the switch.
      return unreadable;
    };
    // Again a sample, a text that is no amount, asked once and shared by the fields below; the two
    // km fields have their own text.
    const QString notANumber = check.amount(QStringLiteral("x")).value_or(QString());
    showProblem(carProblem_, text(problems.car, notANumber));
    showProblem(priceProblem_, text(problems.price, notANumber));
    showProblem(dueProblem_, text(problems.due, notANumber));
    showProblem(nameProblem_, text(problems.customerName, notANumber));
    showProblem(licenceProblem_, text(problems.driverLicense, notANumber));
    showProblem(depositProblem_, text(problems.deposit, notANumber));
    showProblem(kmOutProblem_, text(problems.kmOut, texts::notWholeKm.in(l10n)));
    showProblem(kmLimitProblem_, text(problems.kmLimit, texts::notWholeKm.in(l10n)));
  }

  // Checks, builds the rental, sends it to the controller and closes with it on success. The
  // editor may be destroyed during the command, so `alive` is tested before any member is used
  // again.
  Future<void> save() {
    // Set before refresh(), which then shows the messages of empty needed fields. It is not reset,
    // so from the first try on they show as soon as a field is emptied.
    saveTried_ = true;
    refresh();
    const RentalForm::Problems problems = form_.problems();
    // Evaluated before the test below, so the picker is validated together with the other fields
    // and not only after they are in order. With a partner already in the form the picker is not
    // asked.
    const bool customerChosen = !form_.partnerId.isEmpty() || picker_.validate();
    if (problems.any() || !customerChosen) co_return;
    // Built before the await and kept in the coroutine, so edits made while the save runs change
    // neither what is sent nor what the editor closes with.
    const std::optional<VehicleRental> rental = form_.toRental(companyId_, newId());
    if (!rental) co_return;
    QPointer<RentalEditor> alive(this);
    saving_ = true;
    // Disables the save button, through saving_.
    refresh();
    showProblem(failure_, std::nullopt);
    // Keeps the controller listened to until the coroutine ends, covering the command and the
    // reading of its error.
    auto holding = container_.listen(rentACarControllerProvider, {});
    Future<bool> saving = container_.notifier(rentACarControllerProvider).saveRental(*rental);
    const bool done = co_await saving;
    if (!alive) co_return;
    // Cleared before refresh(), or the button would stay disabled after a failed save.
    saving_ = false;
    refresh();
    if (done) {
      // The rental as it was sent. showRentalEditor() takes just its status, car and id from it
      // and has the contract printed from the stored rental.
      close_(*rental);
      co_return;
    }
    const AppL10n& l10n = *container_.read(appL10nProvider);
    showProblem(failure_, texts::notSaved.in(l10n) + rentErrorText(l10n, container_.read(rentACarControllerProvider).error()));
  }

  ProviderContainer& container_;
  QString companyId_;
  // The one holder of the entered values. Widgets show it and write to it; quote, clash and
  // problems are asked of it afresh on each refresh().
  RentalForm form_;
  CloseForm<VehicleRental> close_;
  // True from sending the rental to the controller's answer.
  bool saving_ = false;
  // Whether a save was pressed in this editor; from then on empty needed fields show their
  // message.
  bool saveTried_ = false;
  QLabel* title_ = nullptr;
  QPushButton* reserveMode_ = nullptr;
  QPushButton* handoverMode_ = nullptr;
  QComboBox* car_ = nullptr;
  QLabel* carProblem_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLabel* priceProblem_ = nullptr;
  QLabel* rateHint_ = nullptr;
  QLabel* clash_ = nullptr;
  QLabel* dueProblem_ = nullptr;
  QDateTimeEdit* pickup_ = nullptr;
  QDateTimeEdit* due_ = nullptr;
  // The handle through which the picker's value is set and its choice validated; the widget itself
  // sits in the layout.
  PartnerPickerHandle picker_;
  QLineEdit* name_ = nullptr;
  QLabel* nameProblem_ = nullptr;
  QLineEdit* idNumber_ = nullptr;
  QLineEdit* licence_ = nullptr;
  QLabel* licenceProblem_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QWidget* kmOutBox_ = nullptr;
  QLineEdit* kmOut_ = nullptr;
  QLabel* kmOutProblem_ = nullptr;
  QWidget* fuelBox_ = nullptr;
  QLineEdit* kmLimit_ = nullptr;
  QLabel* kmLimitProblem_ = nullptr;
  QLineEdit* deposit_ = nullptr;
  QLabel* depositProblem_ = nullptr;
  QWidget* handoverOnly_ = nullptr;
  QVBoxLayout* quoteHolder_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace

// Answers true once a rental was saved. It is false without a selected company, when loading
// failed, when the asking widget went away meanwhile, or when the editor was cancelled.
Future<bool> showRentalEditor(QWidget* context, ProviderContainer& container, RentalEditorOptions options) {
  // A copy, so that a change of company while the lists load or the sheet is open does not alter
  // what this call works on.
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return false;
  QPointer<QWidget> asker(context);
  // Tells why the editor does not open, or stays silent if the asking widget is gone. It captures
  // by reference, which holds because it is called only within this coroutine.
  const auto refuse = [&](std::exception_ptr error) {
    if (asker) showSnackBar(asker, texts::notOpened.in(*container.read(appL10nProvider)) + errorMessage(error));
  };
  RentalForm::Opening opening;
  // Settings that cannot be read stop the opening with a message instead of letting the form start
  // from incomplete ones.
  try {
    opening.settings = rentSettingsOf(*company);
  } catch (...) {
    refuse(std::current_exception());
    co_return false;
  }
  opening.companyCity = company->city;
  // The lists as they are now; ones still loading are waited for, never
  // taken as empty.
  std::exception_ptr failed;
  // Both lists share one handler: the first that fails skips the rest, and the error is reported
  // once below.
  try {
    const AsyncValue<RowList<VehicleRental>>& held = container.read(rentalsStreamProvider);
    // A list already held is copied at once, before an await could let the provider's value
    // change.
    if (const RowList<VehicleRental>* rentals = held.valueOrNull()) {
      opening.rentals = *rentals;
    } else {
      Future<RowList<VehicleRental>> reading =
          firstValue(container.read(rentalsRepositoryProvider)->watchRowList(company->id));
      opening.rentals = co_await reading;
    }
    // Looked up after the possible wait for the rentals, so the cars are as of that moment.
    const AsyncValue<QList<FixedAsset>>& assets = container.read(assetsStreamProvider);
    if (const QList<FixedAsset>* cars = assets.valueOrNull()) {
      opening.assets = *cars;
    } else {
      Future<QList<FixedAsset>> reading = firstValue(container.read(assetsRepositoryProvider)->watch(company->id));
      opening.assets = co_await reading;
    }
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    refuse(failed);
    co_return false;
  }
  // The widget may have been destroyed while the lists were loading, and the sheet needs it to
  // open on.
  if (!asker) co_return false;
  opening.rental = std::move(options.rental);
  opening.reserve = options.reserve;
  opening.startOn = options.startOn;
  if (options.vehicle) opening.vehicleId = options.vehicle->id;
  // Taken after the loading, so the time the form works with is not from before the wait.
  opening.now = container.read(deskClockProvider)();
  const QString companyId = company->id;
  // Copied before `opening` is moved into the form below; the saved car is looked up in it once
  // the sheet has closed.
  const QList<FixedAsset> cars = opening.assets;
  const bool compact = ResponsiveContext::isCompact(asker);
  Future<std::optional<VehicleRental>> shown = showFormSheet<VehicleRental>(
      asker, container,
      [&container, companyId, compact, form = RentalForm(std::move(opening))](CloseForm<VehicleRental> close) -> QWidget* {
        // The captured form is const in this lambda, so the editor receives its own copy to
        // change.
        return new RentalEditor(container, companyId, form, compact, std::move(close));
      },
      760);
  const std::optional<VehicleRental> saved = co_await shown;
  if (!saved) co_return false;
  // A car handed over: its contract as stored, with the number the save
  // gave it.
  if (saved->status == RentalStatus::open && asker)
    for (const FixedAsset& car : cars)
      if (car.id == saved->assetId) {
        // Only the car the rental was saved with is printed for, which may differ from the one the
        // editor was opened on. A car not in the list prints nothing.
        Future<void> printing = printStoredContract(asker, container, companyId, saved->id, car);
        co_await printing;
        break;
      }
  // Reached for a reservation too, and also when printing was skipped: the answer is about the
  // save alone.
  co_return true;
}

}  // namespace vt
