/*
 * Shows one company's fiscal state and, to staff, the page where its till is registered. Both
 * faces are built once in the constructor; refresh() then watches the providers, picks out the
 * data for companyId_, chooses the face and fills in the texts. The form runs from validate() to
 * submit(), which hands the typed values to the fiscal controller and reports the result in a
 * snack bar. refresh() also follows the controller's loading state, which drives the spinner and
 * the register button. company_ and device_ are set anew on each refresh and used by exportLog().
 */
#include "features/fiscal/presentation/fiscal_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <tuple>

#include "features/auth/data/staff_flag.h"
#include "features/companies/companies_module.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/fiscal_controller.h"
#include "features/fiscal/presentation/fiscal_guide_card.h"
#include "features/fiscal/presentation/fiscal_screen_texts.h"
#include "features/fiscal/presentation/sef_log_export_dialog.h"
#include "features/fiscal/presentation/fiscal_status_card.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/app_card.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/facts_card.h"
#include "ui/icon_view.h"
#include "ui/labelled_field.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/progress_ring.h"
#include "ui/section_title.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_screen_texts;

namespace {

constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kVerified{0xef76};
constexpr AppIcon kInfo{0xe88e};

// Copies the list when the value has one and otherwise gives an empty list, so the loops in
// refresh() need no null check.
template <class T>
QList<T> lastList(const AsyncValue<QList<T>>& value) {
  const QList<T>* list = value.valueOrNull();
  return list ? *list : QList<T>{};
}

// Starts hidden and empty; validate() fills it through setError().
QLabel* errorLine(const QString& name) {
  QLabel* line = makeLabel(QString(), TextRole::bodySmall);
  line->setObjectName(name);
  line->setWordWrap(true);
  setTone(line, QStringLiteral("error"));
  line->hide();
  return line;
}

// An empty message clears the line and hides it, so one call serves both the failed and the passed
// check.
void setError(QLabel* line, const QString& message) {
  line->setText(message);
  line->setVisible(!message.isEmpty());
}

QLabel* mutedLine() {
  QLabel* line = makeLabel(QString(), TextRole::bodySmall);
  line->setWordWrap(true);
  setTone(line, QStringLiteral("muted"));
  return line;
}

// The smaller font must be set before the height is worked out, since the height is five lines of
// that font plus 20 pixels. A 10 point font becomes 8.5 points.
QPlainTextEdit* pemField(const QString& name) {
  auto* field = new QPlainTextEdit;
  field->setObjectName(name);
  QFont font = field->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  field->setFont(font);
  field->setFixedHeight(field->fontMetrics().lineSpacing() * 5 + 20);
  return field;
}

// Has no text yet: refresh() sets it in the current language and decides whether the button shows.
QPushButton* exportButton(const QString& name) {
  auto* button = new QPushButton;
  button->setObjectName(name);
  button->setIcon(kDownload.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  return button;
}

}  // namespace

// Looks only for the label words of a PEM block, so headers such as "RSA PRIVATE KEY" and "EC
// PRIVATE KEY" pass too, while empty text fails. The contents are not parsed here.
bool FiscalFormChecks::privateKeyValid(const QString& text) { return text.contains(QStringLiteral("PRIVATE KEY")); }

bool FiscalFormChecks::certificateValid(const QString& text) { return text.contains(QStringLiteral("CERTIFICATE")); }

// The field is optional, so blank text passes. Otherwise the whole text must read as a signed
// 64-bit number: "123" passes, "12a" fails, and so does a number too large for the type. submit()
// relies on this when it converts the text without a check of its own.
bool FiscalFormChecks::applicationIdValid(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return true;
  bool read = false;
  trimmed.toLongLong(&read);
  return read;
}

// Falls back to 1 when the text is no number: "" gives 1, " 7 " gives 7 and "0" stays 0.
int FiscalFormChecks::numberOr1(const QString& text) {
  bool read = false;
  const int number = text.trimmed().toInt(&read);
  return read ? number : 1;
}

// The order matters: refresh() writes to widgets of both faces, so it may run only after both are
// built. Nothing is watched before that, as the form reads its language without subscribing.
FiscalScreen::FiscalScreen(ProviderContainer& container, AppRouter* router, QString companyId, bool embedded,
                           QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      companyId_(std::move(companyId)),
      embedded_(embedded) {
  setObjectName(QStringLiteral("FiscalScreen"));
  faces_ = new QStackedWidget(this);
  statusView_ = buildStatusView();
  registrationPage_ = buildRegistrationPage();
  faces_->addWidget(statusView_);
  faces_->addWidget(registrationPage_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(faces_);
  // The company editor's page follows one company: its till, coupons and
  // requests come from the selected company's lists, so it selects it.
  if (!embedded_ && !companyId_.isEmpty() && container.read(selectedCompanyIdProvider) != companyId_)
    std::ignore = container.notifier(selectedCompanyIdProvider).select(companyId_);
  // Fills the page for the first time and starts the subscriptions that call refresh() again
  // later.
  refresh();
}

// The face for people who are not staff: the status card and the log export, without the form.
QWidget* FiscalScreen::buildStatusView() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fiscalStatusView"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 24);
  column->setSpacing(16);
  statusOnlyCard_ = new FiscalStatusCard(watcher_.container(), router_);
  column->addWidget(statusOnlyCard_);
  statusExport_ = exportButton(QStringLiteral("statusExportSefLog"));
  connect(statusExport_, &QPushButton::clicked, this, [this] { exportLog(); });
  column->addWidget(statusExport_, 0, Qt::AlignLeft);
  column->addStretch();
  setScrollingPage(page, content, 720);
  return page;
}

// Builds the staff face from top to bottom. Most labels are made empty, because refresh() writes
// their texts and does so again when the language changes.
QWidget* FiscalScreen::buildRegistrationPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fiscalRegistrationPage"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 24);
  column->setSpacing(16);
  headerExport_ = exportButton(QStringLiteral("headerExportSefLog"));
  connect(headerExport_, &QPushButton::clicked, this, [this] { exportLog(); });
  // Stays empty when the screen is embedded, as there is then no page of its own to go back from.
  // Otherwise it leads to the company's editor, with the router held weakly in case it goes first.
  std::function<void()> back;
  if (!embedded_) {
    QPointer<AppRouter> router(router_);
    const QString id = companyId_;
    back = [router, id] {
      if (router) router->goNamed(routes::companyEdit, {{QStringLiteral("companyId"), id}});
    };
  }
  // The header shows its actions itself; the button hides inside a holder.
  auto* exportHolder = new QWidget;
  auto* holderLayout = new QHBoxLayout(exportHolder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  holderLayout->addWidget(headerExport_);
  header_ = new PageHeader(QStringLiteral("VantoSEF"), QString(), back, {exportHolder});
  column->addWidget(header_);
  statusCard_ = new FiscalStatusCard(watcher_.container(), router_);
  column->addWidget(statusCard_);
  technicalTitle_ = new SectionTitle(QString());
  column->addWidget(technicalTitle_);
  // Made here and not in buildForm() because the guide card needs the pointer first. The guide and
  // the form share this one field, so buildForm() must run after this line.
  unit_ = new QLineEdit(QStringLiteral("1"));
  guideCard_ = new FiscalGuideCard(watcher_.container(), router_, unit_,
                                   [this](const QString& code) { goToForm(code); });
  column->addWidget(guideCard_);
  introduction_ = makeLabel(QString(), TextRole::bodyMedium);
  introduction_->setWordWrap(true);
  column->addWidget(introduction_);
  auto* info = new QWidget;
  info->setObjectName(QStringLiteral("certificationNote"));
  auto* infoRow = new QHBoxLayout(info);
  infoRow->setContentsMargins(0, 0, 0, 0);
  infoRow->setSpacing(10);
  auto* infoIcon = new IconView(kInfo, 20);
  infoIcon->setThemeColour([](const AppTheme& look) { return look.colors().primary; });
  infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
  certificationNote_ = makeLabel(QString(), TextRole::bodySmall);
  certificationNote_->setWordWrap(true);
  infoRow->addWidget(certificationNote_, 1);
  column->addWidget(new AppCard(info, {14, 12, 14, 12}));
  factsTitle_ = new SectionTitle(QString());
  column->addWidget(factsTitle_);
  // An empty place in the column that showFacts() clears and fills again on each refresh.
  factsHolder_ = new QVBoxLayout;
  factsHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(factsHolder_);
  formTitle_ = new SectionTitle(QString());
  column->addWidget(formTitle_);
  formCard_ = new AppCard(buildForm(), {20, 18, 20, 18});
  formCard_->setObjectName(QStringLiteral("fiscalFormCard"));
  column->addWidget(formCard_);
  needTitle_ = new SectionTitle(QString());
  column->addWidget(needTitle_);
  needLines_ = makeLabel(QString(), TextRole::bodyMedium);
  needLines_->setObjectName(QStringLiteral("whatYouNeed"));
  needLines_->setWordWrap(true);
  column->addWidget(new AppCard(needLines_));
  column->addStretch();
  setScrollingPage(page, content, 760);
  return page;
}

// Expects unit_ to exist already and creates the other fields itself. Captions come from
// refresh(), while the starting values and limits are set here.
QWidget* FiscalScreen::buildForm() {
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("fiscalForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* choices = new QHBoxLayout;
  choices->setSpacing(0);
  // A button group is exclusive by default, so checking one environment unchecks the other.
  auto* group = new QButtonGroup(form);
  testChoice_ = new QPushButton;
  testChoice_->setObjectName(QStringLiteral("environment:test"));
  prodChoice_ = new QPushButton;
  prodChoice_->setObjectName(QStringLiteral("environment:prod"));
  for (QPushButton* choice : {testChoice_, prodChoice_}) {
    choice->setProperty("variant", QStringLiteral("segment"));
    choice->setCheckable(true);
    group->addButton(choice);
    choices->addWidget(choice);
  }
  // setChecked() does not emit clicked, so environment_ keeps its initial value until someone
  // presses one of the two buttons.
  testChoice_->setChecked(true);
  choices->addStretch();
  column->addLayout(choices);
  connect(testChoice_, &QPushButton::clicked, this, [this] { environment_ = QStringLiteral("test"); });
  connect(prodChoice_, &QPushButton::clicked, this, [this] { environment_ = QStringLiteral("prod"); });

  // Puts two fields side by side at equal width.
  const auto pair = [column](QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    column->addLayout(row);
  };
  unit_->setObjectName(QStringLiteral("unitNumber"));
  // The validator limits typing to 0 through 999999 but still lets the field be emptied; submit()
  // then sends 1.
  unit_->setValidator(new QIntValidator(0, 999999, unit_));
  unitCaption_ = makeLabel(QString(), TextRole::labelMedium);
  pos_ = new QLineEdit(QStringLiteral("1"));
  pos_->setObjectName(QStringLiteral("posNumber"));
  pos_->setValidator(new QIntValidator(0, 999999, pos_));
  posCaption_ = makeLabel(QString(), TextRole::labelMedium);
  pair(labelledField(unitCaption_, unit_), labelledField(posCaption_, pos_));
  operator_ = new QLineEdit;
  operator_->setObjectName(QStringLiteral("operatorId"));
  operatorCaption_ = makeLabel(QString(), TextRole::labelMedium);
  location_ = new QLineEdit;
  location_->setObjectName(QStringLiteral("location"));
  locationCaption_ = makeLabel(QString(), TextRole::labelMedium);
  pair(labelledField(operatorCaption_, operator_), labelledField(locationCaption_, location_));

  auto* switchRow = new QHBoxLayout;
  switchRow->setSpacing(12);
  auto* switchTexts = new QVBoxLayout;
  switchTexts->setSpacing(2);
  importTitle_ = makeLabel(QString(), TextRole::bodyLarge);
  importSubtitle_ = mutedLine();
  importSubtitle_->setObjectName(QStringLiteral("importSubtitle"));
  switchTexts->addWidget(importTitle_);
  switchTexts->addWidget(importSubtitle_);
  switchRow->addLayout(switchTexts, 1);
  importSwitch_ = new AppSwitch(false, [this](bool on) { setImportMode(on); });
  importSwitch_->setObjectName(QStringLiteral("importMode"));
  switchRow->addWidget(importSwitch_, 0, Qt::AlignVCenter);
  column->addLayout(switchRow);

  // The key and certificate fields share one holder, so setImportMode() can show or hide them
  // together. numberFields_ below is its counterpart for the other mode.
  pemFields_ = new QWidget;
  auto* pemColumn = new QVBoxLayout(pemFields_);
  pemColumn->setContentsMargins(0, 0, 0, 0);
  pemColumn->setSpacing(14);
  privateKey_ = pemField(QStringLiteral("privateKeyPem"));
  keyCaption_ = makeLabel(QString(), TextRole::labelMedium);
  keyError_ = errorLine(QStringLiteral("privateKeyError"));
  pemColumn->addWidget(labelledField(keyCaption_, privateKey_, keyError_));
  certificate_ = pemField(QStringLiteral("certificatePem"));
  certificateCaption_ = makeLabel(QString(), TextRole::labelMedium);
  certificateError_ = errorLine(QStringLiteral("certificateError"));
  pemColumn->addWidget(labelledField(certificateCaption_, certificate_, certificateError_));
  column->addWidget(pemFields_);

  numberFields_ = new QWidget;
  auto* numberColumn = new QVBoxLayout(numberFields_);
  numberColumn->setContentsMargins(0, 0, 0, 0);
  numberColumn->setSpacing(4);
  fiscalizationNo_ = new QLineEdit;
  fiscalizationNo_->setObjectName(QStringLiteral("fiscalizationNo"));
  numberCaption_ = makeLabel(QString(), TextRole::labelMedium);
  numberError_ = errorLine(QStringLiteral("fiscalizationNoError"));
  numberColumn->addWidget(labelledField(numberCaption_, fiscalizationNo_, numberError_));
  numberHint_ = mutedLine();
  numberColumn->addWidget(numberHint_);
  column->addWidget(numberFields_);

  auto* applicationBox = new QWidget;
  auto* applicationColumn = new QVBoxLayout(applicationBox);
  applicationColumn->setContentsMargins(0, 0, 0, 0);
  applicationColumn->setSpacing(4);
  applicationId_ = new QLineEdit;
  applicationId_->setObjectName(QStringLiteral("applicationId"));
  // Only a hint for on-screen keyboards. Letters can still be typed or pasted, which is why
  // validate() checks the text.
  applicationId_->setInputMethodHints(Qt::ImhDigitsOnly);
  applicationCaption_ = makeLabel(QString(), TextRole::labelMedium);
  applicationError_ = errorLine(QStringLiteral("applicationIdError"));
  applicationColumn->addWidget(labelledField(applicationCaption_, applicationId_, applicationError_));
  applicationHint_ = mutedLine();
  // Keeps the hint to two lines of text plus 4 pixels.
  applicationHint_->setMaximumHeight(applicationHint_->fontMetrics().lineSpacing() * 2 + 4);
  applicationColumn->addWidget(applicationHint_);
  column->addWidget(applicationBox);

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  spinner_ = new ProgressRing(18);
  spinner_->setObjectName(QStringLiteral("registerSpinner"));
  spinner_->hide();
  register_ = new QPushButton;
  register_->setObjectName(QStringLiteral("registerTill"));
  register_->setProperty("variant", QStringLiteral("filled"));
  actions->addWidget(spinner_);
  actions->addWidget(register_);
  column->addLayout(actions);
  connect(register_, &QPushButton::clicked, this, [this] { submit(); });
  // Comes last because it touches the switch, its subtitle, both field groups and their error
  // lines, all of which must exist by now.
  setImportMode(false);
  return form;
}

// Swaps the two field groups: keys and certificate when on, the fiscalisation number when off.
// Errors of the group being hidden are cleared away, so they do not reappear on switching back
// before the next check. The typed text stays in the hidden fields.
void FiscalScreen::setImportMode(bool on) {
  importMode_ = on;
  importSwitch_->setValue(on);
  pemFields_->setVisible(on);
  numberFields_->setVisible(!on);
  if (!on) {
    keyError_->hide();
    certificateError_->hide();
  } else {
    numberError_->hide();
  }
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  importSubtitle_->setText((on ? texts::uploadKeysOn : texts::uploadKeysOff).in(l10n));
}

// Runs once from the constructor and again whenever a watched provider changes. All the watches
// stand at the top, before the early return, so each face stays subscribed to everything that
// could switch it to the other.
void FiscalScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const auto& companies = watcher_.watch(companiesStreamProvider);
  const auto& devices = watcher_.watch(fiscalDevicesStreamProvider);
  const auto& coupons = watcher_.watch(fiscalCouponsStreamProvider);
  const auto& controller = watcher_.watch(fiscalControllerProvider);
  const auto& staffFlag = watcher_.watch(isStaffProvider);

  // The company counts only when its list is neither loading nor failed. Devices and coupons below
  // are less strict and use whatever list their value still holds.
  company_.reset();
  if (!companies.isLoading() && !companies.hasError()) {
    for (const Company& each : lastList(companies)) {
      if (each.id == companyId_) {
        company_ = each;
        break;
      }
    }
  }
  device_.reset();
  // The first device of this company is taken; further ones are not looked at.
  for (const FiscalDevice& each : lastList(devices)) {
    if (each.companyId == companyId_) {
      device_ = each;
      break;
    }
  }
  bool hasCoupons = false;
  for (const FiscalCoupon& each : lastList(coupons)) {
    if (each.companyId == companyId_) {
      hasCoupons = true;
      break;
    }
  }
  const bool busy = controller.isLoading();
  // Loading, failed, absent and false all count as not being staff. The null check has to come
  // before the value is read.
  const bool staff = !staffFlag.isLoading() && !staffFlag.hasError() && staffFlag.valueOrNull() &&
                     *staffFlag.valueOrNull();

  // The form is filled from the company only once, on the first refresh that has one. Later
  // refreshes must not do it again, or they would overwrite what the user has typed.
  if (company_ && !firstFillDone_) {
    firstFillDone_ = true;
    location_->setText(company_->city);
    if (!company_->fiscalizationCode.isEmpty()) fiscalizationNo_->setText(company_->fiscalizationCode);
  }
  // The status view cannot be filled without a company, so the registration page also stands in
  // whenever there is none.
  const bool registration = staff || !company_;
  faces_->setCurrentWidget(registration ? registrationPage_ : statusView_);
  // There is a log to export only for a registered till; both buttons follow the same rule.
  const bool exportable = device_.has_value();
  for (QPushButton* button : {statusExport_, headerExport_}) {
    button->setText(texts::exportSefLog.in(l10n));
    button->setVisible(exportable);
  }
  // company_ is certain to be set here, since a missing one makes registration true. The rest of
  // the page is skipped while hidden and is filled by the refresh that brings it forward.
  if (!registration) {
    statusOnlyCard_->setInputs(*company_, device_, hasCoupons);
    return;
  }

  header_->setSubtitle(company_ ? company_->name : QString());
  statusCard_->setVisible(company_.has_value());
  technicalTitle_->setVisible(company_.has_value());
  technicalTitle_->setTitle(texts::technicalRegistration.in(l10n));
  if (company_) statusCard_->setInputs(*company_, device_, hasCoupons);
  // The guide stays until the till is in production: it shows with no device or a test device, and
  // hides with a production device or without a company.
  const bool guide = company_ && (!device_ || !device_->isProduction());
  guideCard_->setVisible(guide);
  if (company_) guideCard_->setInputs(*company_, device_, hasCoupons);
  introduction_->setText(texts::introduction.in(l10n));
  certificationNote_->setText(texts::certificationInProgress.in(l10n));
  factsTitle_->setVisible(device_.has_value());
  factsTitle_->setTitle(texts::pointOfSaleRegistered.in(l10n));
  showFacts(device_);
  formTitle_->setTitle((device_ ? texts::registerTitle : texts::registerPointOfSale).in(l10n));

  testChoice_->setText(texts::atkTest.in(l10n));
  prodChoice_->setText(texts::production.in(l10n));
  unitCaption_->setText(texts::unitNumber.in(l10n));
  posCaption_->setText(texts::posNumber.in(l10n));
  operatorCaption_->setText(texts::operatorEmployee.in(l10n));
  locationCaption_->setText(texts::location.in(l10n));
  importTitle_->setText(texts::uploadKeys.in(l10n));
  importSubtitle_->setText((importMode_ ? texts::uploadKeysOn : texts::uploadKeysOff).in(l10n));
  keyCaption_->setText(texts::privateKey.in(l10n));
  certificateCaption_->setText(texts::signedCertificate.in(l10n));
  numberCaption_->setText(texts::fiscalisationNumberFromEdi.in(l10n));
  numberHint_->setText(texts::ediHint.in(l10n));
  applicationCaption_->setText(texts::applicationId.in(l10n));
  applicationHint_->setText(texts::applicationIdHint.in(l10n));
  register_->setText(texts::registerTitle.in(l10n));
  // While the controller works, the spinner takes the place of the icon and the button is
  // disabled. These lines undo it too, when the controller's state changes back.
  register_->setIcon(busy ? QIcon() : kVerified.toIcon(18, QColor(0x24, 0x27, 0x2B)));
  register_->setEnabled(!busy);
  spinner_->setVisible(busy);
  needTitle_->setTitle(texts::whatYouNeed.in(l10n));
  needLines_->setText(QStringList{QStringLiteral("1. ") + texts::need1.in(l10n),
                                  QStringLiteral("2. ") + texts::need2.in(l10n),
                                  QStringLiteral("3. ") + texts::need3.in(l10n),
                                  QStringLiteral("4. ") + texts::need4.in(l10n)}
                          .join(QLatin1Char('\n')));
}

// Clears the holder first, or each refresh would add another card under the last. Without a device
// it stays empty.
void FiscalScreen::showFacts(const std::optional<FiscalDevice>& device) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  clearLayout(factsHolder_);
  if (!device) return;
  QList<std::pair<QString, QString>> facts{
      {texts::environment.in(l10n), (device->isProduction() ? texts::production : texts::atkTest).in(l10n)},
      {texts::sefIdentifier.in(l10n), device->sefIdentifier()},
      {QStringLiteral("NUI"), QString::number(device->businessId)},
      {texts::unitNumber.in(l10n), QString::number(device->branchId)},
      {texts::posNumber.in(l10n), QString::number(device->posId)},
  };
  // Operator and location get a row only when they are filled in.
  if (!device->operatorId.isEmpty()) facts.append({texts::operatorEmployee.in(l10n), device->operatorId});
  if (!device->location.isEmpty()) facts.append({texts::location.in(l10n), device->location});
  // This shows whether a certificate is stored with the device, and says nothing of what it
  // contains.
  facts.append({texts::signedCertificate.in(l10n),
                device->certificatePem ? QStringLiteral("OK") : QStringLiteral("—")});
  facts.append({texts::couponNo.in(l10n), QString::number(device->lastCouponId)});
  auto* card = new FactsCard(QString(), facts);
  card->setObjectName(QStringLiteral("tillFacts"));
  factsHolder_->addWidget(card);
}

// Each check is stored before the results are combined, so one press marks all the wrong fields.
// With a good key, no certificate and "12a" as application id, two error lines show and the answer
// is false. Only the visible field group is checked; unit and till numbers are not, as numberOr1()
// always gives a number.
bool FiscalScreen::validate() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const QString required = texts::required.in(l10n);
  bool valid = true;
  if (importMode_) {
    const bool key = FiscalFormChecks::privateKeyValid(privateKey_->toPlainText());
    const bool certificate = FiscalFormChecks::certificateValid(certificate_->toPlainText());
    setError(keyError_, key ? QString() : required);
    setError(certificateError_, certificate ? QString() : required);
    valid = key && certificate;
  } else {
    const bool number = !fiscalizationNo_->text().trimmed().isEmpty();
    setError(numberError_, number ? QString() : required);
    valid = number;
  }
  const bool application = FiscalFormChecks::applicationIdValid(applicationId_->text());
  setError(applicationError_, application ? QString() : texts::applicationIdHint.in(l10n));
  return valid && application;
}

// Gives up silently while a registration is running, so a second press cannot start another.
Future<void> FiscalScreen::submit() {
  if (watcher_.container().read(fiscalControllerProvider).isLoading()) co_return;
  if (!validate()) co_return;
  // All fields are read before the wait, so later typing does not change what is sent. The
  // fiscalisation number goes along in import mode too, if the field holds one.
  FiscalOnboarding onboarding{
      .companyId = companyId_,
      .environment = environment_,
      .branchId = FiscalFormChecks::numberOr1(unit_->text()),
      .posId = FiscalFormChecks::numberOr1(pos_->text()),
      .operatorId = operator_->text().trimmed(),
      .location = location_->text().trimmed(),
      .fiscalizationNo = fiscalizationNo_->text().trimmed(),
  };
  const QString application = applicationId_->text().trimmed();
  // No check of the conversion is needed, because validate() has already refused text that is not
  // a number. A blank field leaves applicationId untouched.
  if (!application.isEmpty()) onboarding.applicationId = application.toLongLong();
  // Keys left in the hidden fields after switching import mode off are not sent.
  if (importMode_) {
    onboarding.privateKeyPem = privateKey_->toPlainText().trimmed();
    onboarding.certificatePem = certificate_->toPlainText().trimmed();
  }
  // The screen may be closed while the registration runs. The wait then ends without a message,
  // and no member is touched.
  QPointer<FiscalScreen> self(this);
  ProviderContainer& container = watcher_.container();
  Future<bool> registering = container.notifier(fiscalControllerProvider).onboard(std::move(onboarding));
  const bool done = co_await registering;
  if (!self) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Takes away earlier messages, so the result shows at once.
  hideSnackBars(self);
  // onboard() answers only true or false, so the reason for a failure is read from the
  // controller's state.
  showSnackBar(self, done ? texts::registered.in(l10n)
                          : errorMessage(container.read(fiscalControllerProvider).error()));
}

// Called by the guide card. The code is put in only when the field is blank, so a number typed by
// hand is kept. This happens even when the scrolling below is skipped.
void FiscalScreen::goToForm(const QString& code) {
  if (!code.isEmpty() && fiscalizationNo_->text().trimmed().isEmpty()) fiscalizationNo_->setText(code);
  auto* scroller = registrationPage_->findChild<QScrollArea*>();
  // A hidden form has no useful position to scroll to, for instance while the other face shows.
  if (!scroller || !formCard_->isVisible() || !scroller->widget()) return;
  const int top = formCard_->mapTo(scroller->widget(), QPoint(0, 0)).y();
  QScrollBar* bar = scroller->verticalScrollBar();
  // Leaves a tenth of the visible height above the form: with the form at 900 and a viewport of
  // 600, the target is 840. The clamp keeps it within the bar's range, so with a maximum of 700 it
  // stops at 700.
  const int target = std::clamp(top - static_cast<int>(scroller->viewport()->height() * 0.1), bar->minimum(),
                                bar->maximum());
  auto* slide = new QPropertyAnimation(bar, "value", this);
  slide->setDuration(300);
  slide->setStartValue(bar->value());
  slide->setEndValue(target);
  slide->setEasingCurve(QEasingCurve::InOutCubic);
  // The animation deletes itself when it ends, and as a child of the screen it goes with it if the
  // screen closes first.
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void FiscalScreen::exportLog() {
  // The export buttons are hidden without a device, but device_ is read through the pointer below,
  // so it is checked here as well.
  if (!device_) return;
  (void)showSefLogExportDialog(this, watcher_.container(), companyId_, company_ ? company_->name : QString(),
                               *device_);
}

}  // namespace vt
