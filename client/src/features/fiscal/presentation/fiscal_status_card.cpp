/*
 * Turns what is known about a company's fiscalisation into four steps and a stage, and draws them
 * as a card. The rules sit in fiscalStatusOf, a free function that takes all its facts as
 * arguments and touches no widget; refresh() gathers those facts, calls it and builds a new body
 * from the result. The facts arrive by two paths: setInputs stores the company, the till and the
 * coupon flag, while the watcher brings the language, the applications and the requests. Until
 * setInputs has run once there is no company and refresh() draws nothing. The buttons leave the
 * card's state alone: they open dialogs, navigate or ask the repository to withdraw a request.
 */
#include "features/fiscal/presentation/fiscal_status_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/companies/data/company_applications_repository.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/presentation/fiscal_request_dialogs.h"
#include "features/fiscal/presentation/fiscal_screen_texts.h"
#include "features/payroll/payroll_module.h"
#include "features/pos/pos_dialogs.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = fiscal_screen_texts;

namespace {

// Marks what is still being waited on: the current step, the stages before live and the requests
// that were not rejected. It is a constant, so unlike doneColour it does not follow the look.
const QColor kAmber(0xE6, 0xB4, 0x22);
const QColor kMarkerText(0x24, 0x27, 0x2B);
constexpr AppIcon kShield{0xe9e0};
constexpr AppIcon kSend{0xe163};
constexpr AppIcon kPointOfSale{0xf17e};
constexpr AppIcon kPeople{0xe7fb};
constexpr AppIcon kBadge{0xea67};
constexpr AppIcon kInfo{0xe88e};
constexpr AppIcon kApproved{0xe86c};
constexpr AppIcon kClock{0xe8b5};
constexpr AppIcon kRejected{0xe001};

// The colour of finished steps: the look's tertiary colour, else its
// secondary one.
QColor doneColour(const AppTheme& look) {
  const QColor tertiary = look.colors().tertiary;
  return tertiary.isValid() ? tertiary : look.colors().secondary;
}

// A rounded box whose fill and border come from the look at paint time.
class TintBox : public QWidget {
 public:
  using Colours = std::function<std::pair<QColor, QColor>(const AppTheme&)>;
  // A negative radius asks for fully rounded ends. The function runs at each paint, long after the
  // caller has returned, so whatever it captures must be held by value.
  TintBox(Colours colours, qreal radius, QWidget* parent = nullptr)
      : QWidget(parent), colours_(std::move(colours)), radius_(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [fill, border] = colours_(AppTheme::of(this));
    painter.setBrush(fill);
    // An invalid border colour, such as a default QColor(), means no outline.
    painter.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    const qreal radius = radius_ < 0 ? height() / 2.0 : radius_;
    // The half-pixel inset keeps the 1-pixel outline inside the widget: at 44 by 44 the path runs
    // from 0.5 to 43.5 and the pen covers 0 to 44.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }

 private:
  Colours colours_;
  qreal radius_;
};

// The stage in bold, in its colour on a 14 % tint of it, fully rounded.
class StagePill : public QWidget {
 public:
  StagePill(const QString& text, FiscalStage stage, QWidget* parent = nullptr)
      : QWidget(parent), text_(text), stage_(stage) {
    setObjectName(QStringLiteral("fiscalStage"));
    // The text is painted, not held by a child label, so this property is how it can be read from
    // outside.
    setProperty("stageText", text);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(12);
    // Set on the widget itself so that sizeHint() measures with the same font the painter starts
    // with; otherwise the bold text could outgrow the pill.
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Leaves 12 pixels on either side of the text: a text 60 wide gives a pill of 84 by 26. The
  // fixed size policy holds the pill to this size.
  QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text_) + 24, 26}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both stages before live share the amber.
    const QColor colour = stage_ == FiscalStage::live ? doneColour(AppTheme::of(this)) : kAmber;
    painter.setBrush(withOpacity(colour, 0.14));
    painter.setPen(QPen(colour, 1));
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  FiscalStage stage_;
};

// A step's circle, 28 across, and the line down to the next step.
class StepMarker : public QWidget {
 public:
  StepMarker(int number, bool done, bool current, bool isLast, QWidget* parent = nullptr)
      : QWidget(parent), number_(number), done_(done), current_(current), isLast_(isLast) {
    setFixedWidth(28);
    setMinimumHeight(28);
    // Expanding downwards lets the marker take the full height of its row, which is what gives the
    // connecting line its length.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme& look = AppTheme::of(this);
    const QRectF circle(0.5, 0.5, 27, 27);
    if (!isLast_) {
      painter.setPen(QPen(done_ ? doneColour(look) : look.colors().outlineVariant, 2));
      // Starts 2 pixels below the 28-pixel circle and ends at the widget's bottom edge, so a row
      // 70 high gets a line of 40. The rows are stacked without spacing, so the line ends where
      // the next step's marker begins.
      painter.drawLine(QPointF(14, 30), QPointF(14, height()));
    }
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    // Done is tested before current, so a step flagged as both would show the tick. fiscalStatusOf
    // does not produce such a step.
    if (done_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(doneColour(look));
      painter.drawEllipse(circle);
      AppIcon{0xe5ca}.paint(painter, circle, 16, look.colors().onTertiary);
    } else if (current_) {
      painter.setPen(QPen(kAmber, 1));
      painter.setBrush(kAmber);
      painter.drawEllipse(circle);
      painter.setPen(kMarkerText);
      painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
    } else {
      painter.setPen(QPen(look.colors().outline, 1.5));
      painter.setBrush(Qt::NoBrush);
      // The wider pen needs a further half pixel of inset: the path runs from 1 to 27 and the 1.5
      // pen reaches 0.25 to 27.75. On the plain circle it would be cut off at the widget's edge.
      painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
      painter.setPen(look.muted());
      font.setBold(false);
      // The painter holds its own copy of the font, so the change to normal weight has to be set
      // again.
      painter.setFont(font);
      painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
    }
  }

 private:
  int number_;
  bool done_;
  bool current_;
  bool isLast_;
};

// The type is checked before the conversion, so a missing key, a null or a number gives an empty
// text.
QString detailText(const Json& details, const char* key) {
  const auto found = details.find(key);
  if (found == details.end() || !found->is_string()) return {};
  return QString::fromStdString(found->get<std::string>());
}

// A missing or non-numeric entry counts as till 1, and so does a number stored as text. Numbers
// are read as double and cut towards zero, so 2.0 gives 2.
int tillNumberOf(const Json& details) {
  const auto found = details.find("pos_id");
  if (found == details.end() || !found->is_number()) return 1;
  return static_cast<int>(found->get<double>());
}

// The first rule that fits wins: a given label, then a rejection with its review note, then the
// waiting text with a date. Unit requests pass no label and so use the last two.
QString boxLine(const FiscalRequest& request, const QString& label, const AppL10n& l10n, const QDate& today) {
  if (!label.isEmpty()) return label;
  if (request.isRejected()) return texts::requestNotAccepted.in(l10n) + request.reviewNote;
  // Converted to local time before the date is taken, as the day can differ: 23:30 UTC on 3 May is
  // already 4 May at UTC+2.
  const QDate sent = request.createdAt ? request.createdAt->toLocalTime().date() : today;
  return texts::requestWaiting.in(l10n) + formatDate(sent);
}

// For the name "Bar" and pos_id 2 the stem is "Bar · POS 2", followed by the text for pending or
// approved.
QString tillLabel(const FiscalRequest& request, const AppL10n& l10n) {
  const QString stem = detailText(request.details, "name") + QStringLiteral(" · POS ") +
                       QString::number(tillNumberOf(request.details));
  if (request.status == u"pending") return stem + texts::posPending.in(l10n);
  if (request.status == u"approved") return stem + texts::posRegistered.in(l10n);
  // An empty label hands the wording back to boxLine, which is how a rejected till request comes
  // to show its review note.
  return {};
}

}  // namespace

// Works out a few shared flags first and derives every step from them, so that a later fact also
// settles the earlier steps. With a till but no code and no coupon, steps 1 to 3 are done, step 4
// is current and offers the staff buttons, and the stage is inTest.
FiscalStatus fiscalStatusOf(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons,
                            const QList<CompanyApplication>& applications, const QList<FiscalRequest>& requests,
                            const AppL10n& l10n, const QDate& today, const QString& supportEmail) {
  const CompanyApplication* application = nullptr;
  // The first application for this company counts and later ones are ignored, so the list's order
  // matters.
  for (const CompanyApplication& each : applications) {
    if (each.companyId == company.id) {
      application = &each;
      break;
    }
  }
  // Whether a path is present decides this; its content is not looked at.
  const bool certificateSent = application && application->certificatePath.has_value();
  const bool hasCode = !company.fiscalizationCode.isEmpty();
  const bool hasTill = device.has_value();
  // The test for a till must come first, because an empty optional may not be dereferenced.
  const bool isProduction = hasTill && device->isProduction();
  // Points into the caller's list, which outlives this call. A missing time is compared as an
  // invalid QDateTime, which sorts before any valid one: none, 3 May, 1 May picks 3 May, and two
  // requests without times pick the second.
  const FiscalRequest* unitRequest = nullptr;
  QList<FiscalRequest> tillRequests;
  bool pendingTill = false;
  for (const FiscalRequest& request : requests) {
    if (request.isUnit()) {
      // The most recently created; without creation times the later one.
      if (!unitRequest || request.createdAt.value_or(QDateTime()) >= unitRequest->createdAt.value_or(QDateTime()))
        unitRequest = &request;
    } else {
      tillRequests.append(request);
      // One pending till request is enough to hold back the button for another.
      if (request.status == u"pending") pendingTill = true;
    }
  }
  const bool unitPending = unitRequest && unitRequest->status == u"pending";
  // Any one of the three settles the unit step. Of the requests only the newest counts: an older
  // approval followed by a rejection does not make the step done.
  const bool unitDone = hasCode || hasTill || (unitRequest && unitRequest->status == u"approved");

  FiscalStatus status;
  // Live needs both a production till and a coupon. A production till without coupons is still
  // inTest, and without a till the stage is underReview even if coupons exist.
  status.stage = isProduction && hasCoupons ? FiscalStage::live
                 : hasTill                  ? FiscalStage::inTest
                                            : FiscalStage::underReview;
  FiscalStatusStep& certificate = status.steps[0];
  certificate.title = texts::step1.in(l10n);
  // A settled unit implies the certificate, so this step is done even when no application with a
  // certificate is found.
  certificate.done = certificateSent || unitDone;
  certificate.detail = certificate.done ? texts::step1Sent.in(l10n) : texts::step1Missing.in(l10n) + supportEmail;
  certificate.current = !certificate.done;

  FiscalStatusStep& unit = status.steps[1];
  unit.title = texts::step2.in(l10n);
  // Depends on the code alone, so a unit that is done through its request or its till, but has no
  // code, still shows the general text.
  unit.detail = hasCode ? texts::step2Code.in(l10n) + company.fiscalizationCode : texts::vantorelOnIt.in(l10n);
  unit.done = unitDone;
  // Does not wait for the certificate: with nothing sent yet, steps 1 and 2 are both current.
  unit.current = !unitDone;
  // A pending request hides the button. After a rejection it is offered again, beneath the box
  // that shows the review note.
  if (!unitDone && !unitPending) unit.action = FiscalStatusStep::Action::applyForFiscalisation;
  // The box takes a copy of the request, so the returned status does not depend on the caller's
  // list. Once the unit is settled its request is no longer shown.
  if (unitRequest && !unitDone) unit.boxes.append({*unitRequest, boxLine(*unitRequest, {}, l10n, today)});

  FiscalStatusStep& till = status.steps[2];
  till.title = texts::step3.in(l10n);
  till.detail = hasTill ? texts::step3Unit.in(l10n) + QString::number(device->branchId) + QStringLiteral(" · POS ") +
                              QString::number(device->posId) + QStringLiteral(" · ") +
                              (isProduction ? texts::production : texts::atkTest).in(l10n)
                        : texts::step3NoTill.in(l10n);
  till.done = hasTill;
  till.current = unitDone && !hasTill;
  if (unitDone && !hasTill && !pendingTill) till.action = FiscalStatusStep::Action::applyForPos;
  for (const FiscalRequest& request : tillRequests) {
    // An approved request has nothing to add once the till itself is shown; pending and rejected
    // ones stay listed.
    if (hasTill && request.status == u"approved") continue;
    till.boxes.append({request, boxLine(request, tillLabel(request, l10n), l10n, today)});
  }

  FiscalStatusStep& receipt = status.steps[3];
  receipt.title = texts::step4.in(l10n);
  receipt.detail = hasCoupons ? texts::step4Issued.in(l10n)
                   : hasTill  ? texts::step4TillReady.in(l10n)
                              : texts::step4NoTill.in(l10n);
  receipt.done = hasCoupons;
  receipt.current = hasTill && !hasCoupons;
  // The staff buttons go away with the first coupon.
  if (hasTill && !hasCoupons) receipt.action = FiscalStatusStep::Action::employeesAndTillStaff;
  return status;
}

// Builds just the frame. column_ lies inside the card and is the slot that refresh() empties and
// fills again.
FiscalStatusCard::FiscalStatusCard(ProviderContainer& container, AppRouter* router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("FiscalStatusCard"));
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  auto* card = new AppCard(content, {20, 20, 20, 20});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
}

void FiscalStatusCard::setInputs(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons) {
  // Compared before the members are overwritten, so handing in equal inputs again does not rebuild
  // the body. The first call finds no company and therefore does refresh.
  const bool same = company_ && *company_ == company && device_ == device && hasCoupons_ == hasCoupons;
  company_ = company;
  device_ = device;
  hasCoupons_ = hasCoupons;
  if (!same) refresh();
}

// Runs for a change in the inputs as well as in a watched provider. The providers are watched from
// here, so following them begins with the first run that has a company.
void FiscalStatusCard::refresh() {
  if (!company_) return;
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const auto& applications = watcher_.watch(myApplicationsProvider);
  const auto& requests = watcher_.watch(fiscalRequestsProvider);
  // Null when there is no value, hence the tests before dereferencing below. An error counts as an
  // empty list even if a value is there too; the steps then rest on the company, the till and the
  // coupon flag.
  const QList<CompanyApplication>* applicationList = applications.valueOrNull();
  const QList<FiscalRequest>* requestList = requests.valueOrNull();
  // Still loading or failed: none.
  const FiscalStatus status = fiscalStatusOf(
      *company_, device_, hasCoupons_,
      applications.hasError() || !applicationList ? QList<CompanyApplication>{} : *applicationList,
      requests.hasError() || !requestList ? QList<FiscalRequest>{} : *requestList, l10n, QDate::currentDate(),
      AppConfig::supportEmail());
  const QString support = AppConfig::supportEmail();

  // Built afresh: the old body goes as one widget with everything in it.
  clearLayout(column_);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column_->addWidget(body);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(12);
  auto* badge = new TintBox([](const AppTheme&) { return std::pair(withOpacity(kAmber, 0.16), QColor()); }, 12);
  badge->setFixedSize(44, 44);
  auto* badgeLayout = new QVBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  auto* shield = new IconView(kShield, 24);
  shield->setColor(kAmber);
  badgeLayout->addWidget(shield, 0, Qt::AlignCenter);
  heading->addWidget(badge);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(makeLabel(texts::statusTitle.in(l10n), TextRole::titleMedium));
  QLabel* name = makeLabel(company_->name, TextRole::bodySmall);
  setTone(name, QStringLiteral("muted"));
  names->addWidget(name);
  heading->addLayout(names, 1);
  const InlineText& stageText = status.stage == FiscalStage::live     ? texts::stageLive
                                : status.stage == FiscalStage::inTest ? texts::stageInTest
                                                                      : texts::stageUnderReview;
  heading->addWidget(new StagePill(stageText.in(l10n), status.stage), 0, Qt::AlignTop);
  column->addLayout(heading);

  QLabel* introduction = makeLabel(texts::statusIntroduction.in(l10n), TextRole::bodyMedium);
  introduction->setWordWrap(true);
  column->addWidget(introduction);

  auto* steps = new QVBoxLayout;
  steps->setSpacing(0);
  // Steps are numbered from 1 but indexed from 0; the bound matches the array of four in
  // FiscalStatus, and the last one gets no connecting line.
  for (int i = 0; i < 4; ++i) steps->addWidget(stepRow(i + 1, status.steps[i], i == 3, l10n));
  column->addLayout(steps);

  // Both stages before live carry a note; a live company gets none.
  if (status.stage != FiscalStage::live) {
    auto* note = new TintBox([](const AppTheme&) { return std::pair(withOpacity(kAmber, 0.10), QColor()); }, 12);
    note->setObjectName(QStringLiteral("fiscalStageNote"));
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new IconView(kInfo, 20);
    icon->setColor(kAmber);
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = makeLabel(
        (status.stage == FiscalStage::inTest ? texts::noteInTest : texts::noteUnderReview).in(l10n),
        TextRole::bodySmall);
    text->setObjectName(QStringLiteral("fiscalStageNoteText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addWidget(note);
  }
  QLabel* questions = makeLabel(texts::questions.in(l10n) + support, TextRole::bodySmall);
  setTone(questions, QStringLiteral("muted"));
  // Lets the user select and copy the support address.
  questions->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(questions);
}

// The done and current flags are also set as properties on the row, so its state can be read
// without looking at the painted marker.
QWidget* FiscalStatusCard::stepRow(int number, const FiscalStatusStep& step, bool isLast, const AppL10n& l10n) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("fiscalStep%1").arg(number));
  row->setProperty("done", step.done);
  row->setProperty("current", step.current);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(new StepMarker(number, step.done, step.current, isLast));
  auto* body = new QVBoxLayout;
  // The bottom margin spaces the steps. It belongs to the row rather than to the outer layout, so
  // the marker stretches across it and its line has no gap.
  body->setContentsMargins(0, 4, 0, isLast ? 0 : 18);
  body->setSpacing(4);
  QLabel* title = makeLabel(step.title, TextRole::titleSmall);
  title->setObjectName(QStringLiteral("stepTitle"));
  if (step.current) title->setStyleSheet(QStringLiteral("color: %1;").arg(kAmber.name()));
  body->addWidget(title);
  QLabel* detail = makeLabel(step.detail, TextRole::bodySmall);
  detail->setObjectName(QStringLiteral("stepDetail"));
  detail->setWordWrap(true);
  // The current step stands out twice: its detail is not muted and it gets the larger body style
  // below.
  setTone(detail, step.current ? QString() : QStringLiteral("muted"));
  if (step.current) setTextStyle(detail, TextRole::bodyMedium);
  body->addWidget(detail);
  for (const FiscalStatusStep::Box& box : step.boxes) body->addWidget(requestBox(box, l10n));
  // Null for a step without an action, and then nothing is added.
  if (QWidget* action = actionOf(step.action, l10n)) body->addWidget(action, 0, Qt::AlignLeft);
  layout->addLayout(body, 1);
  return row;
}

QWidget* FiscalStatusCard::requestBox(const FiscalStatusStep::Box& box, const AppL10n& l10n) {
  const bool rejected = box.request.isRejected();
  auto* frame = new TintBox(
      [rejected](const AppTheme& look) {
        if (rejected) return std::pair(withOpacity(look.colors().errorContainer, 0.4), look.colors().error);
        return std::pair(withOpacity(kAmber, 0.10), withOpacity(kAmber, 0.5));
      },
      10);
  frame->setObjectName(QStringLiteral("fiscalRequest:") + box.request.id);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(10, 6, 6, 6);
  row->setSpacing(8);
  // Any status that is neither rejected nor approved gets the clock.
  auto* icon = new IconView(rejected                              ? kRejected
                            : box.request.status == u"approved" ? kApproved
                                                                 : kClock,
                            18);
  // The error colour belongs to the look and is given as a function of it; the amber is fixed and
  // can be set directly.
  if (rejected)
    icon->setThemeColour([](const AppTheme& look) { return look.colors().error; });
  else
    icon->setColor(kAmber);
  row->addWidget(icon);
  QLabel* line = makeLabel(box.line, TextRole::bodySmall);
  line->setObjectName(QStringLiteral("requestLine"));
  line->setWordWrap(true);
  row->addWidget(line, 1);
  // Approved and rejected requests cannot be withdrawn from here.
  if (box.request.status == u"pending") {
    auto* withdraw = new QPushButton(texts::withdraw.in(l10n));
    withdraw->setObjectName(QStringLiteral("withdraw:") + box.request.id);
    withdraw->setProperty("variant", QStringLiteral("text"));
    ProviderContainer* container = &watcher_.container();
    // The click handler needs its own copy of the id, since the box belongs to a status that is
    // gone once refresh() returns. The container is held by pointer and must outlive the card.
    const QString id = box.request.id;
    connect(withdraw, &QPushButton::clicked, this, [container, id] {
      // A failed withdrawal leaves the request listed; nothing more to say.
      Future<void> removing = container->read(fiscalRequestsRepositoryProvider)->withdraw(id);
      // Neither outcome changes the card here. It is redrawn when fiscalRequestsProvider reports a
      // change.
      removing.then([] {}, [](std::exception_ptr) {});
    });
    row->addWidget(withdraw);
  }
  return frame;
}

// Needs company_ to be set, as it is dereferenced unchecked; refresh() sees to that by returning
// early without one.
QWidget* FiscalStatusCard::actionOf(FiscalStatusStep::Action action, const AppL10n& l10n) {
  using Action = FiscalStatusStep::Action;
  ProviderContainer* container = &watcher_.container();
  // Each handler keeps this copy. A changed company makes setInputs rebuild the body, and the new
  // buttons then carry the new one.
  const Company company = *company_;
  const auto filled = [](const QString& name, AppIcon icon, const QString& text) {
    auto* button = new QPushButton(icon.toIcon(18, QColor(0x24, 0x27, 0x2B)), text);
    button->setObjectName(name);
    button->setProperty("variant", QStringLiteral("filled"));
    return button;
  };
  switch (action) {
    case Action::none:
      return nullptr;
    case Action::applyForFiscalisation: {
      QPushButton* button = filled(QStringLiteral("applyForFiscalisation"), kSend, texts::applyForFiscalisation.in(l10n));
      connect(button, &QPushButton::clicked, this,
              [this, container, company] { showFiscalUnitRequestDialog(this, *container, company); });
      return button;
    }
    case Action::applyForPos: {
      QPushButton* button = filled(QStringLiteral("applyForPos"), kPointOfSale, texts::applyForPos.in(l10n));
      connect(button, &QPushButton::clicked, this,
              [this, container, company] { showFiscalPosRequestDialog(this, *container, company); });
      return button;
    }
    case Action::employeesAndTillStaff: {
      // The caller adds a single widget, so the two buttons share a holder.
      auto* pair = new QWidget;
      auto* row = new QHBoxLayout(pair);
      row->setContentsMargins(0, 4, 0, 0);
      row->setSpacing(8);
      auto* people = new QPushButton(kPeople.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }),
                                     texts::employees.in(l10n));
      people->setObjectName(QStringLiteral("fiscalEmployees"));
      // Becomes null if the router is destroyed while the button exists, so a late click does
      // nothing.
      QPointer<AppRouter> router(router_);
      connect(people, &QPushButton::clicked, this, [router] {
        if (router) router->goNamed(routes::payroll);
      });
      // Without a router the button is still shown, but disabled.
      people->setEnabled(router_ != nullptr);
      QPushButton* staff = filled(QStringLiteral("fiscalTillStaff"), kBadge, texts::tillStaff.in(l10n));
      connect(staff, &QPushButton::clicked, this,
              [this, container, company] { (void)showCashiersDialog(this, *container, company); });
      row->addWidget(people);
      row->addWidget(staff);
      return pair;
    }
  }
  // Reached only by a value outside the enumeration, since each case above returns.
  return nullptr;
}

}  // namespace vt
