/*
 * Shows the way to fiscalisation as four steps, each with a marker, a pill and a control. The
 * constructor builds the widgets once and without texts; setInputs brings the company, the till
 * and the coupon flag, and refresh then writes texts and states into the existing widgets. Until
 * the first setInputs, refresh and saveCode return at once. The code goes to the companies
 * repository through saveCode, while the unit number is kept equal to the form's field in both
 * directions.
 */
#include "features/fiscal/presentation/fiscal_guide_card.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "features/companies/data/companies_repository.h"
#include "features/fiscal/presentation/fiscal_screen_texts.h"
#include "features/invoices/invoices_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/icon_view.h"
#include "ui/progress_ring.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_screen_texts;

namespace {

constexpr AppIcon kRoute{0xeacd};
constexpr AppIcon kSave{0xe161};
constexpr AppIcon kOpenInNew{0xe89e};
constexpr AppIcon kArrowDown{0xe5db};
constexpr AppIcon kReceipt{0xe8b0};
constexpr AppIcon kCheck{0xe5ca};

// A step's circle: a tick on the success colour when done, else its number
// in a ring.
class GuideMarker : public QWidget {
 public:
  explicit GuideMarker(int number, QWidget* parent = nullptr) : QWidget(parent), number_(number) {
    setFixedSize(28, 28);
  }
  void setDone(bool done) {
    done_ = done;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme& look = AppTheme::of(this);
    // The inset of 1 leaves room for the ring's pen, which reaches 0.75 beyond the circle's line.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (done_) {
      const AppPill::Colours colours = AppPill::coloursOf(PillTone::success, look);
      painter.setPen(Qt::NoPen);
      // The pill's text colour fills the circle, so marker and pill of a finished step match.
      painter.setBrush(colours.foreground);
      painter.drawEllipse(circle);
      kCheck.paint(painter, circle, 16, look.colors().surface);
      return;
    }
    painter.setPen(QPen(look.colors().outline, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(look.muted());
    painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
  }

 private:
  int number_;
  bool done_ = false;
};

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", QStringLiteral("divider"));
  return line;
}

}  // namespace

// Answers in step order: code, unit number, till, coupons. refresh uses the same indexes for its
// rows, so the order must not change alone. Blanks do not count as a code, but a number held by
// the till does.
std::array<bool, 4> fiscalGuideStepsDone(const Company& company, const std::optional<FiscalDevice>& device,
                                         bool hasCoupons, const QString& unitText) {
  const bool code = !company.fiscalizationCode.trimmed().isEmpty() || (device && !device->fiscalizationNo.isEmpty());
  // With a till the second step is done whatever the field says.
  bool unit = device.has_value();
  if (!device) {
    bool read = false;
    const int number = unitText.trimmed().toInt(&read);
    // Without a till the step needs a number of at least 1 and a code: "1" is done with a code and
    // pending without one, and "0", an empty or an unreadable text stays pending.
    unit = (read ? number : 0) >= 1 && code;
  }
  return {code, unit, device.has_value(), hasCoupons};
}

FiscalGuideCard::FiscalGuideCard(ProviderContainer& container, AppRouter* router, QLineEdit* unitNumber,
                                 std::function<void(const QString& code)> goToForm, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      formUnit_(unitNumber),
      goToForm_(std::move(goToForm)) {
  setObjectName(QStringLiteral("FiscalGuideCard"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  auto* routeIcon = new IconView(kRoute, 22);
  routeIcon->setThemeColour([](const AppTheme& look) { return look.colors().primary; });
  heading->addWidget(routeIcon);
  title_ = makeLabel(QString(), TextRole::titleMedium);
  heading->addWidget(title_, 1);
  column->addLayout(heading);
  subtitle_ = makeLabel(QString(), TextRole::bodySmall);
  subtitle_->setWordWrap(true);
  setTone(subtitle_, QStringLiteral("muted"));
  column->addWidget(subtitle_);

  // Step 1: the code field, its save control and the portal button.
  code_ = new QLineEdit;
  code_->setObjectName(QStringLiteral("guideCode"));
  // The filter lets eventFilter see the field lose focus, which saves the code.
  code_->installEventFilter(this);
  saveButton_ = new QPushButton;
  saveButton_->setObjectName(QStringLiteral("guideSaveCode"));
  saveButton_->setProperty("variant", QStringLiteral("text"));
  saveButton_->setIcon(kSave.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  saveButton_->setFixedWidth(36);
  auto* ring = new ProgressRing(14);
  ring->setObjectName(QStringLiteral("guideSaving"));
  // Page 0 is the save button and page 1 the ring; setSaving relies on this order. The fixed size
  // keeps the row from shifting when they swap.
  codeTrail_ = new QStackedWidget;
  codeTrail_->setFixedSize(36, 32);
  codeTrail_->addWidget(saveButton_);
  auto* ringHolder = new QWidget;
  auto* ringLayout = new QVBoxLayout(ringHolder);
  ringLayout->setContentsMargins(0, 0, 0, 0);
  ringLayout->addWidget(ring, 0, Qt::AlignCenter);
  codeTrail_->addWidget(ringHolder);
  openEdi_ = new QPushButton;
  openEdi_->setObjectName(QStringLiteral("guideOpenEdi"));
  openEdi_->setIcon(kOpenInNew.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  codeCaption_ = makeLabel(QString(), TextRole::labelMedium);
  auto* codeBody = new QWidget;
  auto* codeColumn = new QVBoxLayout(codeBody);
  codeColumn->setContentsMargins(0, 4, 0, 0);
  codeColumn->setSpacing(4);
  codeColumn->addWidget(codeCaption_);
  auto* codeRow = new QHBoxLayout;
  codeRow->setSpacing(8);
  codeRow->addWidget(code_, 1);
  codeRow->addWidget(codeTrail_);
  codeRow->addWidget(openEdi_);
  codeColumn->addLayout(codeRow);

  // Step 2: the unit number, mirrored with the form's field.
  unitCaption_ = makeLabel(QString(), TextRole::labelMedium);
  // The form's current text is the starting value, because the mirroring below only passes on
  // later changes. Without a form field it starts at 1.
  unit_ = new QLineEdit(formUnit_ ? formUnit_->text() : QStringLiteral("1"));
  unit_->setObjectName(QStringLiteral("guideUnit"));
  // Zero can be typed, yet fiscalGuideStepsDone does not count it.
  unit_->setValidator(new QIntValidator(0, 999999, unit_));
  unit_->setMaximumWidth(160);
  auto* unitBody = new QWidget;
  auto* unitColumn = new QVBoxLayout(unitBody);
  unitColumn->setContentsMargins(0, 4, 0, 0);
  unitColumn->setSpacing(4);
  unitColumn->addWidget(unitCaption_);
  unitColumn->addWidget(unit_, 0, Qt::AlignLeft);

  goToFormButton_ = new QPushButton;
  goToFormButton_->setObjectName(QStringLiteral("guideGoToForm"));
  goToFormButton_->setProperty("variant", QStringLiteral("segment"));
  goToFormButton_->setIcon(kArrowDown.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  issueSale_ = new QPushButton;
  issueSale_->setObjectName(QStringLiteral("guideIssueSale"));
  issueSale_->setProperty("variant", QStringLiteral("segment"));
  issueSale_->setIcon(kReceipt.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));

  // The position in this array decides the step a control belongs to, matching the titles, hints
  // and states in refresh.
  QWidget* bodies[4] = {codeBody, unitBody, goToFormButton_, issueSale_};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) column->addWidget(divider());
    StepView& view = steps_[i];
    view.row = new QWidget;
    view.row->setObjectName(QStringLiteral("guideStep%1").arg(i + 1));
    auto* row = new QHBoxLayout(view.row);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto* marker = new GuideMarker(i + 1);
    // All four markers share this name; refresh tells them apart by searching inside one row.
    marker->setObjectName(QStringLiteral("marker"));
    row->addWidget(marker, 0, Qt::AlignTop);
    auto* body = new QVBoxLayout;
    body->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    view.title = makeLabel(QString(), TextRole::titleSmall);
    view.title->setWordWrap(true);
    titleRow->addWidget(view.title, 1);
    auto* pill = new AppPill;
    pill->setObjectName(QStringLiteral("guideStepPill"));
    view.pill = pill;
    titleRow->addWidget(pill, 0, Qt::AlignTop);
    body->addLayout(titleRow);
    view.hint = makeLabel(QString(), TextRole::bodySmall);
    view.hint->setWordWrap(true);
    body->addWidget(view.hint);
    // The two buttons at index 2 and 3 keep their own width at the left, while the code and unit
    // bodies fill the column.
    body->addWidget(bodies[i], 0, i >= 2 ? Qt::AlignLeft : Qt::Alignment());
    row->addLayout(body, 1);
    column->addWidget(view.row);
  }
  auto* card = new AppCard(content, {20, 18, 20, 18});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);

  // The button, the Enter key and the loss of focus can ask for the same save shortly after each
  // other. The checks at the top of saveCode let one through. Its future can be dropped, since it
  // handles a failed save itself.
  connect(saveButton_, &QPushButton::clicked, this, [this] { saveCode(); });
  connect(code_, &QLineEdit::returnPressed, this, [this] { saveCode(); });
  connect(openEdi_, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(AppConfig::taxPortalUrl())); });
  connect(unit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Comparing first ends the echo: typing "12" here sets the form's field, whose signal finds
    // "12" already in place and stops. Setting it again would also move the cursor to the end.
    if (formUnit_ && formUnit_->text() != text) formUnit_->setText(text);
    // The second step depends on this text, so its marker and pill follow the typing.
    refresh();
  });
  if (formUnit_) {
    connect(formUnit_, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (unit_->text() != text) unit_->setText(text);
    });
  }
  connect(goToFormButton_, &QPushButton::clicked, this, [this] {
    // The form receives the code as typed, even when it has not been stored yet.
    if (goToForm_) goToForm_(code_->text().trimmed());
  });
  connect(issueSale_, &QPushButton::clicked, this, [this] {
    if (router_) router_->goNamed(routes::saleNew);
  });
}

void FiscalGuideCard::setInputs(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons) {
  // A changed stored code replaces the field's text, unless they agree.
  if (!company_) {
    // The first company fills the field in any case, as there is no earlier code to compare with.
    code_->setText(company.fiscalizationCode);
  } else if (company.fiscalizationCode != company_->fiscalizationCode &&
             code_->text() != company.fiscalizationCode) {
    // Only a change of the stored code reaches this line. With "A1" stored and "B2" typed, a
    // further call with "A1" keeps "B2", while one with "C3" replaces it.
    code_->setText(company.fiscalizationCode);
  }
  // Stored after the comparison above, which needs the previous company.
  company_ = company;
  device_ = device;
  hasCoupons_ = hasCoupons;
  refresh();
}

bool FiscalGuideCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == code_ && event->type() == QEvent::FocusOut) saveCode();
  // The event is passed on, so the field still handles its own loss of focus.
  return QWidget::eventFilter(watched, event);
}

// The flag blocks a second save and the page shows the ring; both change here together so that
// they cannot disagree.
void FiscalGuideCard::setSaving(bool saving) {
  saving_ = saving;
  codeTrail_->setCurrentIndex(saving ? 1 : 0);
}

// Does nothing before the first setInputs, during a running save or when the trimmed text equals
// the stored code. It leaves company_ as it is: the new code counts as stored once setInputs
// delivers the changed company.
Future<void> FiscalGuideCard::saveCode() {
  if (!company_ || saving_) co_return;
  const QString code = code_->text().trimmed();
  if (code == company_->fiscalizationCode) co_return;
  // Set before the first wait, so that a call arriving meanwhile stops at the check above.
  setSaving(true);
  // The card can be destroyed during the wait, so members are touched afterwards only if this
  // pointer is still set.
  QPointer<FiscalGuideCard> self(this);
  ProviderContainer& container = watcher_.container();
  // The whole company is written, with the fields other than the code taken from the last
  // setInputs.
  const Company changed = company_->copyWith({.fiscalizationCode = code});
  try {
    Future<void> storing = container.read(companiesRepositoryProvider)->upsert(changed);
    co_await storing;
    if (self) setSaving(false);
  } catch (...) {
    // The field keeps the typed code, so a later save tries again.
    if (!self) co_return;
    setSaving(false);
    showSnackBar(self, errorMessage(std::current_exception()));
  }
}

// Runs after new inputs, a changed unit number and a change of language. It only updates widgets,
// so the typed texts and the focus stay.
void FiscalGuideCard::refresh() {
  if (!company_) return;
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::array<bool, 4> done = fiscalGuideStepsDone(*company_, device_, hasCoupons_, unit_->text());
  title_->setText(texts::howToGetFiscalised.in(l10n));
  subtitle_->setText(texts::fourSteps.in(l10n));
  // The hint names just the portal's host, set between its two text halves; the button opens the
  // full address.
  const QString host = QUrl(AppConfig::taxPortalUrl()).host();
  const QString titles[4] = {texts::guideStep1.in(l10n), texts::guideStep2.in(l10n), texts::guideStep3.in(l10n),
                             texts::guideStep4.in(l10n)};
  const QString hints[4] = {texts::guideHint1Before.in(l10n) + host + texts::guideHint1After.in(l10n),
                            texts::guideHint2.in(l10n), texts::guideHint3.in(l10n), texts::guideHint4.in(l10n)};
  for (int i = 0; i < 4; ++i) {
    StepView& view = steps_[i];
    view.row->setProperty("done", done[i]);
    // GuideMarker has no meta-object of its own, so it is looked up by name as a plain widget and
    // then cast. The cast relies on the constructor giving that name to a GuideMarker in each row.
    static_cast<GuideMarker*>(view.row->findChild<QWidget*>(QStringLiteral("marker")))->setDone(done[i]);
    view.title->setText(titles[i]);
    auto* pill = static_cast<AppPill*>(view.pill);
    pill->setText((done[i] ? texts::accepted : texts::pending).in(l10n));
    pill->setTone(done[i] ? PillTone::success : PillTone::warning);
    view.hint->setText(hints[i]);
  }
  codeCaption_->setText(texts::uniqueCode.in(l10n));
  saveButton_->setToolTip(texts::save.in(l10n));
  openEdi_->setText(texts::openEdi.in(l10n));
  unitCaption_->setText(texts::unitNumber.in(l10n));
  // Once there is a till the unit number is locked and the way to the form disappears.
  unit_->setEnabled(!device_);
  goToFormButton_->setText(texts::goToForm.in(l10n));
  goToFormButton_->setVisible(!device_);
  issueSale_->setText(texts::issueSale.in(l10n));
  // Offered only between having a till and the first coupon, which is when the fourth step is the
  // one left to do.
  issueSale_->setVisible(device_.has_value() && !hasCoupons_);
}

}  // namespace vt
