/*
 * Shows the leases page and the editor for one lease. RentScreen creates its widgets once in build
 * and fills them in refresh, which the watcher calls again when a watched provider changes. The
 * button handlers go the other way: run posts the chosen month through the rent controller, and
 * edit opens LeaseForm in a sheet, whose save sends a RentContract to the same controller. Neither
 * handler touches the list of cards; it is redrawn when refresh sees other leases. Code after a
 * co_await first checks that its widget still exists.
 */
#include "features/rent/presentation/rent_screen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/partners/partner_picker.h"
#include "features/rent/data/rent_entries.h"
#include "features/rent/data/rent_repository.h"
#include "features/rent/domain/rent_month.h"
#include "features/rent/presentation/rent_controller.h"
#include "features/rent/rent_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/date_field.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/facts_card.h"
#include "ui/flow_layout.h"
#include "ui/form_sheet.h"
#include "ui/month_stepper.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/section_title.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = rent_texts;
namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kCalculate{0xea5f};
constexpr AppIcon kCheckCircle{0xe86c};
constexpr AppIcon kHomeWork{0xea09};

// The percentage is fixed text added to the translated words, not a value taken from the lease.
// The rate is also written out in several rent_texts, so the label and those texts have to be kept
// in step with the amounts the domain code computes.
QString withholdingLabel(const AppL10n& l10n) { return texts::withholdingTax.in(l10n) + QStringLiteral(" 9 %"); }

// Starts empty and hidden, so it takes no room in the form until LeaseForm::show gives it a
// message.
QLabel* errorLabel(QWidget* parent) {
  QLabel* label = makeLabel(QString(), TextRole::bodySmall, parent);
  label->setWordWrap(true);
  setTone(label, QStringLiteral("error"));
  label->hide();
  return label;
}

// The lease editor. A new lease takes its landlord from the supplier picker
// (an individual turns withholding on, a business off); a stored lease keeps
// its landlord, with or without a partner record. A failed save keeps the
// form as typed and shows the error.
class LeaseForm : public QWidget {
 public:
  // Builds the fields from one starting lease, the stored one or a blank one, so both cases share
  // the layout and differ only in the landlord field and the active switch. The container is kept
  // by reference and must outlive the form.
  LeaseForm(ProviderContainer& container, QString companyId, std::optional<RentContract> edited,
            CloseForm<bool> close)
      : container_(container), companyId_(std::move(companyId)), edited_(std::move(edited)), close_(std::move(close)) {
    setObjectName(QStringLiteral("leaseForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    // Reads the member edited_, because the parameter was moved from in the initializer list. A
    // new lease starts on the first day of the current month: opened on 17 May, the form proposes
    // 1 May.
    const RentContract start = edited_.value_or(RentContract{.startsOn = startOfMonth(QDate::currentDate())});
    partnerId_ = start.partnerId;
    partnerName_ = start.partnerName;
    startsOn_ = start.startsOn;
    endsOn_ = start.endsOn;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(8);
    column->addWidget(makeLabel(edited_ ? edited_->partnerName : texts::newLease.in(l10n), TextRole::headlineSmall, this));
    auto caption = [&](const InlineText& text) { return makeLabel(text.in(l10n), TextRole::labelMedium, this); };

    // The landlord of a stored lease is shown in a disabled field, and its id and name stay as
    // copied from start above. Only a new lease gets a picker, so picker_ must not be used when
    // edited_ is set.
    if (edited_) {
      column->addWidget(caption(texts::landlord));
      auto* landlord = new QLineEdit(edited_->partnerName, this);
      landlord->setObjectName(QStringLiteral("leaseLandlord"));
      landlord->setEnabled(false);
      column->addWidget(landlord);
    } else {
      // Each pick replaces the id, the name and the withholding switch together, so a switch set
      // by hand is overwritten when another partner is picked afterwards. The callback uses
      // withholds_, which is created further down, so it must not run before the constructor has
      // got there.
      picker_ = makePartnerPicker(
          container, false,
          [this](const Partner& partner) {
            partnerId_ = partner.id;
            partnerName_ = partner.name;
            withholds_->setValue(partner.isIndividual);
          },
          this);
      column->addWidget(picker_.widget);
    }

    column->addWidget(caption(texts::premises));
    description_ = new QLineEdit(start.description, this);
    description_->setObjectName(QStringLiteral("leaseDescription"));
    column->addWidget(description_);

    auto* pair = new QGridLayout;
    pair->setHorizontalSpacing(12);
    pair->setColumnStretch(0, 1);
    pair->setColumnStretch(1, 1);
    pair->addWidget(caption(texts::monthlyRent), 0, 0);
    pair->addWidget(caption(texts::account), 0, 1);
    rent_ = new QLineEdit(formatNumber(start.monthlyRent), this);
    rent_->setObjectName(QStringLiteral("leaseRent"));
    rent_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    account_ = new QLineEdit(start.account, this);
    account_->setObjectName(QStringLiteral("leaseAccount"));
    pair->addWidget(rent_, 1, 0);
    pair->addWidget(account_, 1, 1);
    rentError_ = errorLabel(this);
    rentError_->setObjectName(QStringLiteral("leaseRentError"));
    pair->addWidget(rentError_, 2, 0);
    pair->addWidget(caption(texts::from), 3, 0);
    pair->addWidget(caption(texts::to), 3, 1);
    // The date fields write straight into startsOn_ and endsOn_, and save reads these members, not
    // the widgets.
    pair->addWidget(dateField(QStringLiteral("leaseFrom"), startsOn_, [this](const QDate& day) { startsOn_ = day; }),
                    4, 0);
    // Clearing the field resets endsOn_, which stands for a lease without an end. The opening day
    // is asked for through a callback, so it follows a start date changed after the form was
    // built.
    pair->addWidget(clearableDateField(
                        QStringLiteral("leaseTo"), endsOn_, [this](const QDate& day) { endsOn_ = day; },
                        [this] { endsOn_.reset(); },
                        {.emptyOpensOn = [this] { return startsOn_; }, .emptyText = QStringLiteral("—")}),
                    4, 1);
    column->addLayout(pair);

    withholds_ = new AppToggleRow(texts::withholdSwitch.in(l10n), texts::withholdExplanation.in(l10n), start.withholds,
                                  {}, false, this);
    withholds_->setObjectName(QStringLiteral("leaseWithholds"));
    column->addWidget(withholds_);
    // A new lease has no such switch: active_ stays null and save stores the lease as active.
    if (edited_) {
      active_ = new AppToggleRow(texts::active.in(l10n), QString(), start.isActive, {}, false, this);
      active_->setObjectName(QStringLiteral("leaseActive"));
      column->addWidget(active_);
    }

    failure_ = errorLabel(this);
    failure_->setObjectName(QStringLiteral("leaseFailure"));
    column->addWidget(failure_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save_ = new QPushButton(texts::save.in(l10n), this);
    save_->setObjectName(QStringLiteral("leaseSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    column->addLayout(buttons);
  }

 private:
  // No message both clears and hides the label, so calling this with the result of a check also
  // removes the error of an earlier attempt. Within this class the name hides QWidget::show.
  static void show(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
  }

  // Checks the input, builds the lease from the fields and the kept members, then waits for the
  // controller. On success the form closes; on failure the fields stay untouched and the button
  // works again.
  Future<void> save() {
    const Validators check(container_.read(appL10nProvider));
    const std::optional<QString> rentProblem = check.nonNegativeAmount(rent_->text());
    show(rentError_, rentProblem);
    // A lease without an end has no period to check. The result goes to failure_, the label that
    // also carries a failed save, so a new attempt with a valid period clears the old failure.
    const std::optional<QString> periodProblem =
        endsOn_ ? check.endAfterStart(startsOn_.startOfDay(), endsOn_->startOfDay(), true) : std::nullopt;
    show(failure_, periodProblem);
    // For a stored lease the picker was never made, and the short circuit keeps validate from
    // being called on it. For a new one validate runs before the return below, so problems with
    // rent, period and landlord are found in one press.
    const bool landlordChosen = edited_ || picker_.validate();
    if (rentProblem || periodProblem || !landlordChosen) co_return;
    const QString account = account_->text().trimmed();
    // A stored lease keeps its id and postedThrough, so editing it changes the same lease and
    // doesn't lose how far it was posted. The rent is parsed only after nonNegativeAmount accepted
    // the same text. An account left blank, or holding only spaces, becomes 5300.
    RentContract lease{.id = edited_ ? edited_->id : newId(),
                       .companyId = companyId_,
                       .partnerId = partnerId_,
                       .partnerName = partnerName_,
                       .monthlyRent = parseAmount(rent_->text()),
                       .startsOn = startsOn_,
                       .endsOn = endsOn_,
                       .description = description_->text().trimmed(),
                       .withholds = withholds_->toggle()->value(),
                       .account = account.isEmpty() ? QStringLiteral("5300") : account,
                       .postedThrough = edited_ ? edited_->postedThrough : std::nullopt,
                       .isActive = active_ ? active_->toggle()->value() : true};
    // The sheet can be closed while the write is under way. The QPointer turns null when the form
    // is destroyed, which a plain this would not reveal.
    QPointer<LeaseForm> alive(this);
    // Keeps a second click from starting another save while this one is awaited.
    save_->setEnabled(false);
    // Held in the coroutine until it ends, so the controller still has a listener while the save
    // runs and when its error text is read below.
    auto holding = container_.listen(rentControllerProvider, {});
    Future<bool> saving = container_.notifier(rentControllerProvider).save(lease);
    const bool done = co_await saving;
    // Has to come before any use of a member, as the form may be gone by now. The save itself has
    // already finished at this point.
    if (!alive) co_return;
    save_->setEnabled(true);
    if (done) {
      // The last step on this path: nothing of the form is used after close_, which may end its
      // life.
      close_(true);
      co_return;
    }
    show(failure_, texts::notSaved.in(*container_.read(appL10nProvider)) +
                       container_.read(rentControllerProvider).errorText());
  }

  ProviderContainer& container_;
  QString companyId_;
  std::optional<RentContract> edited_;
  CloseForm<bool> close_;
  // Empty for a new lease until a partner is picked; validate in save stands between that state
  // and the controller.
  QString partnerId_;
  QString partnerName_;
  QDate startsOn_;
  // No value means the lease runs without an end date.
  std::optional<QDate> endsOn_;
  PartnerPickerHandle picker_;
  QLineEdit* description_ = nullptr;
  QLineEdit* rent_ = nullptr;
  QLabel* rentError_ = nullptr;
  QLineEdit* account_ = nullptr;
  AppToggleRow* withholds_ = nullptr;
  // Null for a new lease, so check it before use.
  AppToggleRow* active_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace

// The page opens on the month before the current one: on 5 April it shows March. build must come
// before refresh, because refresh writes into the widgets build creates, and this first refresh is
// also what begins watching the providers.
RentScreen::RentScreen(ProviderContainer& container, AppRouter&, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }),
      month_(stepMonth(QDate::currentDate(), -1)) {
  setObjectName(QStringLiteral("RentScreen"));
  build();
  refresh();
}

// Texts are left blank here and set in refresh, which watches the language, so a change of
// language reaches them without building the page again.
void RentScreen::build() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("rentNew"));
  add_->setProperty("variant", "filled");
  add_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
  connect(add_, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
  header_ = new PageHeader(QString(), QString(), {}, {add_}, content);
  column->addWidget(header_);

  auto* controls = new QWidget;
  auto* flow = new FlowLayout(controls, 12);
  // The stepper only reports the month. month_ is the value the page works with, and refresh
  // writes it back to the stepper together with its label.
  stepper_ = new MonthStepper(month_, QString(), [this](QDate month) {
    month_ = month;
    refresh();
  });
  stepper_->setObjectName(QStringLiteral("rentMonth"));
  flow->addWidget(stepper_);
  run_ = new QPushButton;
  run_->setObjectName(QStringLiteral("rentRun"));
  run_->setProperty("variant", "filled");
  run_->setIcon(kCalculate.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
  connect(run_, &QPushButton::clicked, this, [this] { run(); });
  flow->addWidget(run_);
  posted_ = new AppPill(QString(), PillTone::success, kCheckCircle);
  posted_->setObjectName(QStringLiteral("rentPosted"));
  flow->addWidget(posted_);
  column->addWidget(controls);

  loading_ = makeLabel(QString(), TextRole::bodyMedium);
  loading_->setObjectName(QStringLiteral("rentLoading"));
  setTone(loading_, QStringLiteral("muted"));
  column->addWidget(loading_);
  failed_ = new ErrorView(watcher_.container());
  failed_->setObjectName(QStringLiteral("rentFailed"));
  // Asks for both lists again, since the page needs both and the error shown may come from either
  // one.
  failed_->setRetry([this] {
    watcher_.container().invalidate(rentsStreamProvider);
    watcher_.container().invalidate(rentEntriesStreamProvider);
  });
  column->addWidget(failed_);
  empty_ = new EmptyState(kHomeWork, QString(), QString());
  empty_->setObjectName(QStringLiteral("rentEmpty"));
  column->addWidget(empty_);
  list_ = new QVBoxLayout;
  list_->setSpacing(10);
  column->addLayout(list_);
  column->addStretch(1);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setWidget(new PageBody(content, 1180));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
}

// Brings the whole page in line with the watched values. The fixed widgets are updated on each
// call, while the cards and totals are rebuilt only when the key further down has changed.
void RentScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<RentContract>>& leases = watcher_.watch(rentsStreamProvider);
  const AsyncValue<QSet<QString>>& entries = watcher_.watch(rentEntriesStreamProvider);
  const bool running = watcher_.watch(rentControllerProvider).isLoading();
  const QString monthLabel = formatMonth(month_, l10n.localeName());

  header_->setTitle(texts::rent.in(l10n));
  header_->setSubtitle(texts::subtitle.in(l10n));
  add_->setText(texts::newLease.in(l10n));
  stepper_->setMonth(month_, monthLabel);
  loading_->setText(texts::loadingLeases.in(l10n));
  empty_->setTitle(texts::noLeases.in(l10n));
  empty_->setMessage(texts::noLeasesMessage.in(l10n));
  posted_->setText(texts::rentPosted.in(l10n));

  // Both lists are needed to tell what is posted: until both came, the page
  // loads, and a first read that failed is its error with a retry.
  const bool failed = (!leases.hasValue() && leases.hasError()) || (!entries.hasValue() && entries.hasError());
  const bool ready = leases.hasValue() && entries.hasValue();
  failed_->setVisible(failed);
  // When both first reads failed, the error of the leases is the one shown; otherwise it is the
  // error of the list that failed.
  if (failed) failed_->setError(!leases.hasValue() && leases.hasError() ? leases.error() : entries.error());
  loading_->setVisible(!failed && !ready);

  // Until both lists are there, an empty month stands in, so the lines below can read its counts
  // and its list without further checks.
  const RentMonth shown =
      ready ? rentMonth(*leases.valueOrNull(), *entries.valueOrNull(), month_) : RentMonth{.month = month_};
  run_->setText(texts::postRentFor.in(l10n) + monthLabel);
  // The button and the posted pill exclude each other. With three leases covering the month and
  // one still due, the button shows; with three covering and none due, the pill; with none
  // covering and none due, neither.
  run_->setVisible(ready && shown.due > 0);
  // Follows the controller's state, so it also turns off while a lease is being saved.
  run_->setEnabled(!running);
  posted_->setVisible(ready && shown.due == 0 && shown.covering > 0);
  empty_->setVisible(ready && shown.active.isEmpty());

  // Gathers what the cards and totals are drawn from: language, month, readiness and the fields of
  // each active lease. A field newly shown on a card has to be added here, or a change to it alone
  // would leave the old card standing.
  QString key = l10n.localeName() + isoDate(month_) + QString::number(ready);
  for (const RentContract& lease : shown.active)
    key += u'|' + lease.id + lease.partnerName + lease.description + QString::number(lease.monthlyRent) +
           isoDate(lease.startsOn) + (lease.endsOn ? isoDate(*lease.endsOn) : QString()) +
           QString::number(lease.withholds) + (lease.postedThrough ? isoDate(*lease.postedThrough) : QString());
  // A refresh caused only by the controller starting or finishing ends here, so the cards are not
  // destroyed and made again.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(list_);
  if (shown.active.isEmpty()) return;
  for (const RentContract& lease : shown.active) {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    // Without a description the landlord's name serves as the title; the line below names the
    // landlord in either case.
    QLabel* title = makeLabel(lease.description.isEmpty() ? lease.partnerName : lease.description, TextRole::titleSmall);
    title->setWordWrap(true);
    left->addWidget(title);
    QStringList parts{lease.partnerName, texts::from.in(l10n) + u' ' + lease.startsOn.toString(QStringLiteral("dd.MM.yyyy"))};
    if (lease.endsOn) parts << texts::to.in(l10n) + u' ' + lease.endsOn->toString(QStringLiteral("dd.MM.yyyy"));
    parts << (lease.withholds ? withholdingLabel(l10n) : texts::noWithholding.in(l10n));
    if (lease.postedThrough)
      parts << texts::postedThrough.in(l10n) + u' ' + formatMonth(*lease.postedThrough, l10n.localeName());
    QLabel* facts = makeLabel(parts.join(QStringLiteral(" · ")), TextRole::bodySmall);
    facts->setWordWrap(true);
    setTone(facts, QStringLiteral("muted"));
    left->addWidget(facts);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* amount = new QLabel(formatMoney(lease.monthlyRent));
    amount->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
    amount->setAlignment(Qt::AlignRight);
    right->addWidget(amount);
    // The net amount is the rent less the lease's own withholding: 500 with 45 withheld shows 455.
    // Without withholding it would repeat the rent, so the line is left out.
    if (lease.withholds) {
      // On a narrow card the words wrap, the amount stays whole.
      const QString amountText = formatMoney(cents(lease.monthlyRent - lease.withholding())).replace(u' ', QChar(0x00A0));
      QLabel* net = makeLabel(texts::netToLandlord.in(l10n) + u' ' + amountText, TextRole::bodySmall);
      net->setAlignment(Qt::AlignRight);
      net->setWordWrap(true);
      right->addWidget(net);
    }
    row->addLayout(right);
    auto* card = new AppCard(body);
    card->setObjectName(QStringLiteral("leaseCard:") + lease.id);
    // Copies the lease into the handler, because the list it comes from is local to this call and
    // gone when the card is tapped.
    card->setOnTap([this, lease] { edit(lease); });
    list_->addWidget(card);
  }
  list_->addWidget(new SectionTitle(texts::wrTotals.in(l10n) + QStringLiteral(" · ") + monthLabel));
  auto* totals = new FactsCard(QString(), {{texts::rentAgreed.in(l10n), formatMoney(shown.rentAgreed)},
                                           {withholdingLabel(l10n), formatMoney(shown.withheld)},
                                           {texts::netToLandlord.in(l10n), formatMoney(shown.netToLandlords)},
                                           {QStringLiteral("WR"), formatDate(shown.wrDate)}});
  totals->setObjectName(QStringLiteral("rentTotals"));
  list_->addWidget(totals);
  QLabel* note = makeLabel(texts::wrNote.in(l10n), TextRole::bodySmall);
  note->setWordWrap(true);
  setTone(note, QStringLiteral("muted"));
  list_->addWidget(note);
}

// month_ is handed over when the button is pressed, so moving the stepper during the run doesn't
// change which month is posted. The outcome appears in a snack bar, with the controller's error
// text if the run failed.
Future<void> RentScreen::run() {
  ProviderContainer& container = watcher_.container();
  QPointer<RentScreen> alive(this);
  auto holding = container.listen(rentControllerProvider, {});
  Future<bool> posting = container.notifier(rentControllerProvider).postMonth(month_);
  const bool done = co_await posting;
  // The page can be left during the run; without it there is no widget to show the message on.
  if (!alive) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  showSnackBar(this, done ? texts::rentPosted.in(l10n)
                          : texts::rentNotPosted.in(l10n) + container.read(rentControllerProvider).errorText());
}

// No contract opens the editor for a new lease. With no company selected nothing opens, as a lease
// needs a company id. That id is read once here, so the form keeps it even if the selection
// changes while the sheet is open.
Future<void> RentScreen::edit(std::optional<RentContract> contract) {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      this, container,
      [&container, companyId, contract](CloseForm<bool> close) -> QWidget* {
        return new LeaseForm(container, *companyId, contract, std::move(close));
      },
      600);
  // The answer isn't used: a stored lease reaches the page through the watched list, not through
  // this result.
  co_await shown;
}

}  // namespace vt
