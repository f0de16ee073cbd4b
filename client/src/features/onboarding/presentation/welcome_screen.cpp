#include "features/onboarding/presentation/welcome_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QEvent>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "features/auth/auth_commands.h"
#include "features/auth/data/fresh_sign_up.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/companies_module.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/domain/company_import.h"
#include "features/companies/units_editor.h"
#include "features/onboarding/onboarding_texts.h"
#include "features/settings/data/firm_settings_repository.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/preferences/preferences_service.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/validators.h"
#include "ui/app_switch.h"
#include "ui/form_field.h"
#include "ui/language_menu.h"
#include "ui/onboarding_frame.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kLogout{0xe9ba};
constexpr AppIcon kArrowForward{0xe5c8};
constexpr AppIcon kCheck{0xe5ca};
const QColor kLightGold(0xF2, 0xC2, 0x30);

const QStringList& legalForms() {
  static const QStringList forms{QStringLiteral("SH.P.K."), QStringLiteral("B.I."), QStringLiteral("SH.A."),
                                 QStringLiteral("O.P."), QStringLiteral("OJQ")};
  return forms;
}

QHBoxLayout* plainRow(int spacing = 12) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

}  // namespace

JourneyStrip::JourneyStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("journey"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void JourneyStrip::setSteps(const QStringList& labels, int current) {
  labels_ = labels;
  current_ = current;
  update();
}

QSize JourneyStrip::sizeHint() const { return {360, 56}; }

void JourneyStrip::paintEvent(QPaintEvent*) {
  if (labels_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor dim(255, 255, 255, 70);
  const int count = static_cast<int>(labels_.size());
  const qreal slot = width() / static_cast<qreal>(count);
  const qreal radius = 13;
  const qreal centreY = radius + 2;
  for (int d = 0; d < count; ++d) {
    const QPointF centre(slot * d + slot / 2, centreY);
    if (d > 0) {
      painter.setPen(QPen(d <= current_ ? kLightGold : dim, 1.5));
      painter.drawLine(QPointF(slot * (d - 1) + slot / 2 + radius + 6, centreY), QPointF(centre.x() - radius - 6, centreY));
    }
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    if (d < current_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kLightGold);
      painter.drawEllipse(circle);
      kCheck.paint(painter, circle, 16, QColor(0x24, 0x27, 0x2B));
    } else {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(d == current_ ? kLightGold : dim, 1.5));
      painter.drawEllipse(circle);
      QFont font = painter.font();
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(d == current_ ? kLightGold : dim);
      painter.drawText(circle, Qt::AlignCenter, QString::number(d + 1));
    }
    QFont font = painter.font();
    font.setBold(d == current_);
    painter.setFont(font);
    painter.setPen(d == current_ ? QColor(Qt::white) : QColor(255, 255, 255, 120));
    painter.drawText(QRectF(slot * d, centreY + radius + 4, slot, 20), Qt::AlignHCenter | Qt::AlignTop, labels_[d]);
  }
}

WelcomeScreen::WelcomeScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("WelcomeScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 28, 0, 48);
  column->setSpacing(0);
  journey_ = new JourneyStrip(content);
  column->addWidget(journey_);
  column->addSpacing(28);
  greeting_ = makeLabel(QString(), TextRole::headlineSmall, content);
  greeting_->setObjectName(QStringLiteral("welcomeGreeting"));
  column->addWidget(greeting_);
  column->addSpacing(6);
  line_ = makeLabel(QString(), TextRole::bodyMedium, content);
  line_->setWordWrap(true);
  setTone(line_, QStringLiteral("muted"));
  column->addWidget(line_);
  column->addSpacing(24);

  auto* form = new QWidget;
  auto* rows = new QVBoxLayout(form);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(14);
  hint_ = makeLabel(QString(), TextRole::bodySmall, form);
  hint_->setWordWrap(true);
  setTone(hint_, QStringLiteral("muted"));
  rows->addWidget(hint_);
  name_ = makeRegistryNameField(
      container, companies_texts::companyName,
      [&container](const QString& text) { return Validators(container.read(appL10nProvider)).required(text); },
      [this](const ArbkBusiness& entry) { picked(entry); }, true, form);
  rows->addWidget(name_.widget);

  QHBoxLayout* identity = plainRow();
  auto* legalBox = new QWidget(form);
  auto* legalColumn = new QVBoxLayout(legalBox);
  legalColumn->setContentsMargins(0, 0, 0, 0);
  legalColumn->setSpacing(4);
  legalFormLabel_ = makeLabel(QString(), TextRole::labelMedium, legalBox);
  legalForm_ = new QComboBox(legalBox);
  legalForm_->setObjectName(QStringLiteral("legalForm"));
  legalForm_->addItems(legalForms());
  legalColumn->addWidget(legalFormLabel_);
  legalColumn->addWidget(legalForm_);
  legalColumn->addStretch();
  legalBox->setFixedWidth(140);
  identity->addWidget(legalBox, 0, Qt::AlignTop);
  nui_ = new FormField(QStringLiteral("nui"), form);
  fiscalNumber_ = new FormField(QStringLiteral("fiscalNumber"), form);
  identity->addWidget(nui_, 1, Qt::AlignTop);
  identity->addWidget(fiscalNumber_, 1, Qt::AlignTop);
  rows->addLayout(identity);

  QHBoxLayout* place = plainRow();
  city_ = new FormField(QStringLiteral("city"), form);
  vatRegistered_ = new AppToggleRow(QString(), QString(), false, [this](bool) { refresh(); }, form);
  vatRegistered_->setObjectName(QStringLiteral("vatRegistered"));
  place->addWidget(city_, 1, Qt::AlignTop);
  place->addWidget(vatRegistered_, 1, Qt::AlignBottom);
  rows->addLayout(place);
  vatNumber_ = new FormField(QStringLiteral("vatNumber"), form);
  rows->addWidget(vatNumber_);

  units_ = new UnitsEditor(container, form);
  units_->setUnits(unitList_);
  units_->setOnChanged([this](const std::vector<BusinessUnit>& units) { unitList_ = units; });
  rows->addWidget(units_);

  hasAccountant_ = new AppToggleRow(QString(), QString(), false, [this](bool) { refresh(); }, form);
  hasAccountant_->setObjectName(QStringLiteral("hasAccountant"));
  rows->addWidget(hasAccountant_);
  accountantEmail_ = new FormField(QStringLiteral("accountantEmail"), form);
  rows->addWidget(accountantEmail_);
  certificate_ = new CertificatePicker(container, form);
  rows->addWidget(certificate_);
  notice_ = makeLabel(QString(), TextRole::bodySmall, form);
  notice_->setWordWrap(true);
  setTone(notice_, QStringLiteral("muted"));
  rows->addWidget(notice_);
  failure_ = makeLabel(QString(), TextRole::bodySmall, form);
  failure_->setObjectName(QStringLiteral("welcomeFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  rows->addWidget(failure_);
  save_ = new QPushButton(form);
  save_->setObjectName(QStringLiteral("saveBusiness"));
  save_->setProperty("variant", QStringLiteral("filled"));
  save_->setIcon(kArrowForward.toIcon(18, QColor(0x24, 0x27, 0x2B)));
  save_->setLayoutDirection(Qt::RightToLeft);
  connect(save_, &QPushButton::clicked, this, [this] { saveBusiness(); });
  // Busy, the ring stands where the arrow was.
  spinner_ = new ProgressRing(16, save_);
  spinner_->setColor(AppTheme::dark().colors().onPrimary);
  spinner_->setObjectName(QStringLiteral("saveBusinessSpinner"));
  spinner_->hide();
  save_->installEventFilter(this);
  rows->addWidget(save_, 0, Qt::AlignRight);
  column->addWidget(new OnboardingCard(form, {32, 32, 32, 28}));
  column->addStretch();

  auto* language = new LanguageMenu(container);
  signOut_ = new QPushButton;
  signOut_->setObjectName(QStringLiteral("signOut"));
  signOut_->setProperty("variant", QStringLiteral("text"));
  signOut_->setIcon(kLogout.toIcon(20, QColor(255, 255, 255, 200)));
  connect(signOut_, &QPushButton::clicked, this, [this] {
    // The redirect rule shows the sign-in page once the user is gone; a
    // failure is logged with the future.
    std::ignore = signOutThroughAuth(watcher_.container());
  });
  auto* frame = new OnboardingFrame(
      content, {.trailing = {language, signOut_}, .maxWidth = 640, .centerVertically = false, .scrolling = true});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  refresh();
}

void WelcomeScreen::picked(const ArbkBusiness& entry) {
  nui_->setText(entry.nui);
  if (!entry.municipality.isEmpty()) city_->setText(entry.municipality);
  legalForm_->setCurrentText(CompanyImport::legalForm(entry.kind, entry.name));
}

bool WelcomeScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == save_ && event->type() == QEvent::Resize) placeSpinner();
  return QWidget::eventFilter(watched, event);
}

void WelcomeScreen::placeSpinner() {
  // The arrow stands after the text (the button is laid out right to left),
  // both centred together.
  const int text = save_->fontMetrics().horizontalAdvance(save_->text());
  const int icon = save_->iconSize().width();
  const int left = (save_->width() - (text + 4 + icon)) / 2 + text + 4;
  spinner_->move(left + (icon - spinner_->width()) / 2, (save_->height() - spinner_->height()) / 2);
}

void WelcomeScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool applying = watcher_.watch(applyModeProvider);
  const std::optional<AppUser> user = watcher_.watch(currentUserProvider);
  journey_->setVisible(applying);
  journey_->setSteps({onboarding_texts::stepAccount.in(l10n), onboarding_texts::stepCompany.in(l10n),
                      onboarding_texts::stepApproval.in(l10n)},
                     1);
  const QString name = user ? user->name.trimmed() : QString();
  greeting_->setText(onboarding_texts::welcomeGreeting.in(l10n) + name.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
  line_->setText(onboarding_texts::welcomeLine.in(l10n));
  hint_->setText(onboarding_texts::registryHint.in(l10n));
  legalFormLabel_->setText(l10n.legalForm);
  nui_->setLabel(l10n.nui);
  fiscalNumber_->setLabel(l10n.fiscalNumber);
  city_->setLabel(l10n.city);
  vatRegistered_->setTitle(l10n.vatRegistered);
  vatNumber_->setLabel(l10n.vatNumber + QStringLiteral(" *"));
  vatNumber_->setVisible(vatRegistered_->toggle()->value());
  units_->setRequired(applying);
  units_->setShowErrors(showUnitErrors_);
  hasAccountant_->setTitle(onboarding_texts::hasAccountant.in(l10n));
  hasAccountant_->setSubtitle(onboarding_texts::accountantLine.in(l10n));
  hasAccountant_->setVisible(applying);
  accountantEmail_->setLabel(onboarding_texts::accountantEmail.in(l10n) + QStringLiteral(" *"));
  accountantEmail_->setVisible(applying && hasAccountant_->toggle()->value());
  certificate_->setVisible(applying);
  notice_->setText(onboarding_texts::reviewNotice.in(l10n));
  notice_->setVisible(applying);
  save_->setText(applying ? onboarding_texts::sendApplication.in(l10n) : onboarding_texts::continueOn.in(l10n));
  busy_ = saving_ || watchAuthBusy(watcher_);
  save_->setEnabled(!busy_);
  if (busy_) {
    // A blank icon keeps the text where it was.
    QPixmap blank(save_->iconSize());
    blank.fill(Qt::transparent);
    save_->setIcon(QIcon(blank));
  } else {
    save_->setIcon(kArrowForward.toIcon(18, QColor(0x24, 0x27, 0x2B)));
  }
  spinner_->setVisible(busy_);
  placeSpinner();
  signOut_->setToolTip(onboarding_texts::signOut.in(l10n));
}

Company WelcomeScreen::companyFromForm(const QString& firmId, const QString& email) const {
  const bool vat = vatRegistered_->toggle()->value();
  Company company{.id = QString(),
                  .firmId = firmId,
                  .name = name_.edit->text().trimmed(),
                  .nui = nui_->text().trimmed(),
                  .fiscalNumber = fiscalNumber_->text().trimmed(),
                  .vatNumber = vat ? vatNumber_->text().trimmed() : QString(),
                  .isVatRegistered = vat,
                  .city = city_->text().trimmed(),
                  .email = email,
                  .legalForm = legalForm_->currentText()};
  company.units = unitList_;
  company.modules = BusinessUnit::modulesFor(unitList_);
  return company;
}

bool WelcomeScreen::validate() {
  const Validators validators(watcher_.container().read(appL10nProvider));
  const bool applying = watcher_.container().read(applyModeProvider);
  const bool named = name_.validate();
  nui_->setError(validators.businessNumber(nui_->text()));
  fiscalNumber_->setError(validators.businessNumber(fiscalNumber_->text()));
  const bool vat = vatRegistered_->toggle()->value();
  vatNumber_->setError(vat ? validators.required(vatNumber_->text()) : std::nullopt);
  const bool accountant = applying && hasAccountant_->toggle()->value();
  accountantEmail_->setError(accountant ? validators.email(accountantEmail_->text()) : std::nullopt);
  showUnitErrors_ = true;
  refresh();
  if (!named) return false;
  for (const FormField* field : {nui_, fiscalNumber_, vatNumber_, accountantEmail_})
    if (field->error()) return false;
  return !applying || unitsAreValid(unitList_);
}

Future<void> WelcomeScreen::saveBusiness() {
  if (busy_) co_return;
  if (!validate()) co_return;
  ProviderContainer& container = watcher_.container();
  const std::optional<AppUser> user = container.read(currentUserProvider);
  if (!user || !user->teamId) co_return;
  const bool applying = container.read(applyModeProvider);
  saving_ = true;
  failure_->hide();
  refresh();
  Business business{.applying = applying,
                    .firmId = *user->teamId,
                    .company = companyFromForm(*user->teamId, user->email),
                    .accountantEmail = applying && hasAccountant_->toggle()->value() ? accountantEmail_->text() : QString(),
                    .certificate = applying ? certificate_->certificate() : std::nullopt,
                    .progress = [picker = QPointer<CertificatePicker>(certificate_)](qint64 sent, qint64 total) {
                      if (picker) picker->setUploadProgress(std::pair(sent, total));
                    }};
  // Not a coroutine of this page: the stored application may lead the router
  // away from it before the save returns, and the sign-up must still end.
  Future<Stored> storing = storeAndEndSignUp(container, std::move(business));
  const Stored stored = co_await storing;
  // Resumed only while this page lives.
  saving_ = false;
  if (!stored.done) {
    // The form keeps everything typed; the controller's error says why.
    const AppL10n& l10n = *container.read(appL10nProvider);
    QString cause = stored.cause;
    if (cause.isEmpty()) cause = container.read(companiesControllerProvider).errorText();
    certificate_->setUploadProgress(std::nullopt);
    failure_->setText(onboarding_texts::somethingWentWrong.in(l10n) + (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause));
    failure_->show();
    refresh();
    co_return;
  }
  if (applying) showSnackBar(this, onboarding_texts::applicationSent.in(*container.read(appL10nProvider)));
  refresh();
  router_.goNamed(routes::home);
}

Future<WelcomeScreen::Stored> WelcomeScreen::storeAndEndSignUp(ProviderContainer& container, Business business) {
  // The controller stays while its command runs.
  const Subscription holding = container.listen(companiesControllerProvider, {});
  Stored stored;
  try {
    if (business.applying) {
      const std::optional<PickedCertificate>& picked = business.certificate;
      Future<bool> applied = container.notifier(companiesControllerProvider)
                                 .apply(business.company, QStringLiteral("own"), business.accountantEmail,
                                        picked ? std::optional<QByteArray>(picked->bytes) : std::nullopt,
                                        picked ? std::optional<QString>(picked->name) : std::nullopt, QString(),
                                        std::move(business.progress));
      stored.done = co_await applied;
    } else {
      Future<std::optional<QString>> adding = container.notifier(companiesControllerProvider).add(business.company);
      const std::optional<QString> id = co_await adding;
      stored.done = id.has_value();
      if (id) {
        Future<void> recording = container.read(firmSettingsRepositoryProvider)->setOfficeCompany(business.firmId, *id);
        co_await recording;
        // On failure the company exists and the firm keeps its former name.
        Future<bool> naming = updateFirmNameThroughAuth(container, business.company.name);
        co_await naming;
      }
    }
  } catch (...) {
    stored.cause = errorMessage(std::current_exception());
  }
  if (!stored.done) co_return stored;
  container.notifier(freshSignUpProvider).set(false);
  Future<void> dismissing = container.read(preferencesServiceProvider)->writeSetupDismissed();
  co_await dismissing;
  co_return stored;
}

}  // namespace vt
