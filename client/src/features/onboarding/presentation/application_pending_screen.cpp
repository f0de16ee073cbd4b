/*
 * Shows applicants where their company application stands and lets them re-read it, withdraw it or
 * apply again. The constructor builds the lasting widgets once and ends with refresh(), which
 * watches the language, the signed-in user and the applications, and so runs again when they
 * change. refresh() boils the list down to a PendingPageView, sets the header and footer texts,
 * and rebuilds the card and the downloads link when a key of language and shown application
 * differs from shownKey_. PathStep rows draw the progress, with a PulseDot in the step that is
 * under way.
 */
#include "features/onboarding/presentation/application_pending_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <tuple>

#include "features/auth/data/auth_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/onboarding/onboarding_module.h"
#include "features/onboarding/onboarding_texts.h"
#include "features/settings/settings_module.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/language_menu.h"
#include "ui/onboarding_frame.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kLogout{0xe9ba};
constexpr AppIcon kCheck{0xe5ca};
constexpr AppIcon kClose{0xe5cd};
constexpr AppIcon kRefresh{0xe5d5};
constexpr AppIcon kStorefront{0xea12};
constexpr AppIcon kDesktop{0xe30a};
constexpr AppIcon kArrowForward{0xe5c8};
const QColor kAccent(0xF2, 0xC2, 0x30);
const QColor kErrorRed(0xE5, 0x48, 0x4D);

// Integer division rounds the alpha down: 18 gives 18 * 255 / 100 = 45, and 100 gives 255. A
// percentage outside 0 to 100 would leave the range QColor accepts.
QColor white(int percent) { return QColor(255, 255, 255, percent * 255 / 100); }

// The opacity, a fraction from 0 to 1, takes the place of the colour's own alpha, which is
// dropped. That is why callers pass white(100) and dim it here; kAccent at 0.1 becomes "rgba(242,
// 194, 48, 0.1)".
QString rgba(const QColor& colour, qreal opacity) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(opacity);
}

// Sets up the name and font alone. The pill has no text or colours until showStatus() runs, which
// the first refresh() does.
QLabel* statusPill(QWidget* parent) {
  auto* pill = new QLabel(parent);
  pill->setObjectName(QStringLiteral("statusPill"));
  QFont font = pill->font();
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
  pill->setFont(font);
  return pill;
}

// Derives text, fill and border from one base colour, the fill at 10% and the border at 35%
// opacity. The whole style sheet is replaced on each call, so a pill that turns from under review
// to refused keeps nothing of the accent colour.
void showStatus(QLabel* pill, const QString& label, bool good) {
  const QColor colour = good ? kAccent : kErrorRed;
  pill->setText(QStringLiteral("●  ") + label);
  pill->setProperty("good", good);
  pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 14px;"
                                     " padding: 6px 12px 6px 10px; }")
                          .arg(colour.name(), rgba(colour, 0.10), rgba(colour, 0.35)));
}

// Cuts at a grapheme boundary, not after one QChar, so a letter followed by a combining accent, or
// an emoji stored as a surrogate pair, stays whole in the badge. An empty name gives "?".
QString firstGrapheme(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("?");
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  // toNextBoundary() returns -1 when it finds no boundary; one QChar is taken then, as left(-1)
  // would return the entire text.
  return text.left(end > 0 ? end : 1).toUpper();
}

}  // namespace

// Searches twice, so that a pending application wins wherever it stands: for a refused A followed
// by a pending B the view shows B. underReview is set together with shown, and refresh() relies on
// this when it reads the id for the withdraw button.
PendingPageView PendingPageView::of(const QList<CompanyApplication>& applications) {
  PendingPageView view;
  for (const CompanyApplication& application : applications) {
    if (application.isPending()) {
      view.shown = application;
      view.underReview = true;
      view.reviewStage = PathStage::now;
      return view;
    }
  }
  // Reached when nothing is pending. Of several refused applications the first in list order is
  // shown, and underReview and reviewStage keep their defaults of false and stopped.
  for (const CompanyApplication& application : applications) {
    if (application.isRejected()) {
      view.shown = application;
      break;
    }
  }
  // With neither a pending nor a refused application, as for an empty list, shown stays empty and
  // the page leaves out the application block.
  return view;
}

// The fixed 22 by 22 size matches the marker column of PathStep and the constants in paintEvent();
// change them together.
PulseDot::PulseDot(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setObjectName(QStringLiteral("pulse"));
  setFixedSize(22, 22);
}

// False until the first paint, because the animation does not exist before then.
bool PulseDot::isRunning() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

// The first paint creates and starts the animation, so a dot that is never drawn costs no timer.
// From then on each new value calls update(), which schedules the next paint, and the animation's
// value sets the strength of the halo.
void PulseDot::paintEvent(QPaintEvent*) {
  if (!animation_) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(3200);
    animation_->setStartValue(0.0);
    // The value climbs from 0 to 1 in the first 1600 ms and falls back in the second. Equal ends
    // let the endless loop restart without a jump.
    animation_->setKeyValueAt(0.5, 1.0);
    animation_->setEndValue(0.0);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    animation_->start();
  }
  const qreal value = animation_->currentValue().toReal();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colour_;
  // The halo's alpha swings between 0.12 at rest and 0.12 + 0.14 = 0.26 at the peak; the ring and
  // the inner dot keep their full colour.
  fill.setAlphaF(0.12 + 0.14 * value);
  painter.setBrush(fill);
  painter.setPen(QPen(colour_, 1.5));
  // A pen is centred on its outline, so the 1.5 wide stroke reaches 0.75 beyond the ellipse: 0.75
  // - 0.75 = 0 and 21.25 + 0.75 = 22, exactly the widget's edges.
  painter.drawEllipse(QRectF(0.75, 0.75, 20.5, 20.5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(QRectF(7, 7, 8, 8));
}

// Lays out the texts beside an empty marker column, on which paintEvent() draws the circle and the
// connector. Only the step under way gets a child widget there, the PulseDot.
PathStep::PathStep(const QString& title, const QString& subtitle, PathStage stage, bool last, QWidget* parent)
    : QWidget(parent), stage_(stage), last_(last) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  auto* marker = new QWidget(this);
  // Reserves the 22 pixels that paintEvent() draws into; without it the texts would slide under
  // the circle.
  marker->setFixedWidth(22);
  auto* markerColumn = new QVBoxLayout(marker);
  markerColumn->setContentsMargins(0, 0, 0, 0);
  if (stage == PathStage::now) markerColumn->addWidget(new PulseDot(kAccent, marker));
  // The stretch pushes the dot to the top, level with the circles the other stages paint at y = 0.
  markerColumn->addStretch();
  row->addWidget(marker);
  auto* texts = new QVBoxLayout;
  // The 18 pixels below the texts separate this row from the next and give the connector length,
  // as the rows are stacked with no spacing. The last row needs neither.
  texts->setContentsMargins(0, 1, 0, last ? 0 : 18);
  texts->setSpacing(2);
  QLabel* heading = makeLabel(title, TextRole::titleSmall, this);
  QFont font = heading->font();
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  heading->setStyleSheet(QStringLiteral("color: %1;").arg(stage == PathStage::later ? rgba(white(100), 0.5)
                                                                                     : QStringLiteral("white")));
  QLabel* detail = makeLabel(subtitle, TextRole::bodySmall, this);
  detail->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(white(100), stage == PathStage::later ? 0.38 : 0.58)));
  texts->addWidget(heading);
  texts->addWidget(detail);
  row->addLayout(texts, 1);
  setProperty("stage", static_cast<int>(stage));
}

// Draws the marker for three of the stages and then the connector down to the next row. The
// coordinates assume the marker column starts at the row's left edge, which the zero margins in
// the constructor ensure.
void PathStep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(0.75, 0.75, 20.5, 20.5);
  switch (stage_) {
    case PathStage::done:
      painter.setPen(Qt::NoPen);
      painter.setBrush(kAccent);
      painter.drawEllipse(QRectF(0, 0, 22, 22));
      kCheck.paint(painter, QRectF(0, 0, 22, 22), 14, QColor(0x24, 0x27, 0x2B));
      break;
    case PathStage::stopped:
      painter.setPen(Qt::NoPen);
      painter.setBrush(kErrorRed);
      painter.drawEllipse(QRectF(0, 0, 22, 22));
      kClose.paint(painter, QRectF(0, 0, 22, 22), 14, Qt::white);
      break;
    case PathStage::later:
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(white(18), 1.5));
      painter.drawEllipse(circle);
      break;
    case PathStage::now:
      break;  // the pulse draws itself
  }
  // Returning here keeps the last row from drawing a line that leads nowhere.
  if (last_) return;
  QColor line = white(18);
  // The connector takes its colour from the step above it, so the stretch after a finished step is
  // tinted with the accent and the others stay faint.
  if (stage_ == PathStage::done) {
    line = kAccent;
    line.setAlphaF(0.6);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(line);
  // Centred under the marker: 10.25 + 1.5 / 2 = 11, half of 22. It leaves 4 pixels free at both
  // ends, so in a row 60 high it starts at 26, is 60 - 30 = 30 long and ends at 56.
  painter.drawRect(QRectF(10.25, 22 + 4, 1.5, height() - 22 - 8));
}

// Creates the widgets that live as long as the page and leaves their texts empty. Texts and
// colours that depend on language or state belong in refresh(), which fills them at the end and
// again on each change.
ApplicationPendingScreen::ApplicationPendingScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("ApplicationPendingScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 24, 0, 24);
  column->setSpacing(0);
  auto* pill = statusPill(content);
  pill_ = pill;
  column->addWidget(pill, 0, Qt::AlignHCenter);
  column->addSpacing(18);
  headline_ = makeLabel(QString(), TextRole::headlineSmall, content);
  headline_->setObjectName(QStringLiteral("pendingHeadline"));
  headline_->setAlignment(Qt::AlignCenter);
  headline_->setWordWrap(true);
  column->addWidget(headline_);
  column->addSpacing(10);
  explanation_ = makeLabel(QString(), TextRole::bodyMedium, content);
  explanation_->setObjectName(QStringLiteral("pendingExplanation"));
  explanation_->setAlignment(Qt::AlignCenter);
  explanation_->setWordWrap(true);
  setTone(explanation_, QStringLiteral("muted"));
  column->addWidget(explanation_);
  column->addSpacing(24);
  auto* cardContent = new QWidget;
  // Kept as a member because refresh() empties and refills this column while the card around it
  // stays in place.
  cardColumn_ = new QVBoxLayout(cardContent);
  cardColumn_->setContentsMargins(0, 0, 0, 0);
  cardColumn_->setSpacing(16);
  column->addWidget(new OnboardingCard(cardContent, {24, 24, 24, 24}));
  column->addSpacing(16);
  // An empty holder with a fixed place in the column; refresh() gives it a layout and swaps the
  // link inside it.
  downloads_ = new QWidget(content);
  column->addWidget(downloads_);

  auto* language = new LanguageMenu(container);
  signOut_ = new QPushButton;
  signOut_->setObjectName(QStringLiteral("signOut"));
  signOut_->setProperty("variant", QStringLiteral("text"));
  signOut_->setIcon(kLogout.toIcon(20, white(80)));
  connect(signOut_, &QPushButton::clicked, this, [this] {
    // The redirect rule shows the sign-in page once the user is gone.
    std::ignore = watcher_.container().read(authRepositoryProvider)->signOut();
  });
  // The footer scrolls with the page: a long text wraps there at any width.
  footer_ = makeLabel(QString(), TextRole::bodySmall, content);
  footer_->setObjectName(QStringLiteral("pendingFooter"));
  footer_->setAlignment(Qt::AlignCenter);
  footer_->setWordWrap(true);
  footer_->setStyleSheet(QStringLiteral("QLabel { color: rgba(255, 255, 255, 107); }"));
  column->addSpacing(28);
  column->addWidget(footer_);
  auto* frame = new OnboardingFrame(content, {.trailing = {language, signOut_},
                                              .maxWidth = 560,
                                              .centerVertically = true,
                                              .scrolling = true});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // Has to come last: it writes through the widget pointers set above, and its watch() calls are
  // what subscribe the page to later changes.
  refresh();
}

// Works in two parts. Pill, headline, explanation, tooltip and footer are set on every run; the
// card and the downloads link are torn down and rebuilt only when the key has changed, so an
// unchanged result leaves the buttons the user may be pointing at alone.
void ApplicationPendingScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<AppUser> user = watcher_.watch(currentUserProvider);
  const AsyncValue<QList<CompanyApplication>> applications = watcher_.watch(myApplicationsProvider);
  const QList<CompanyApplication> list = applications.valueOrNull() ? *applications.valueOrNull() : QList<CompanyApplication>();
  const PendingPageView view = PendingPageView::of(list);

  const QString notAccepted = onboarding_texts::notAccepted.in(l10n);
  // The cast holds because the constructor stores the QLabel from statusPill() in pill_.
  showStatus(static_cast<QLabel*>(pill_), view.underReview ? onboarding_texts::underReview.in(l10n) : notAccepted,
             view.underReview);
  headline_->setText(view.underReview ? onboarding_texts::underReviewHeadline.in(l10n) : notAccepted);
  // The user's email is not part of the key below, so this text must be set before the early
  // return. Without a signed-in user the address is simply left empty.
  explanation_->setText(view.underReview ? onboarding_texts::underReviewBefore.in(l10n) +
                                               (user ? user->email : QString()) +
                                               onboarding_texts::underReviewAfter.in(l10n)
                                         : onboarding_texts::refusedExplanation.in(l10n) + AppConfig::supportEmail() +
                                               QStringLiteral("."));
  signOut_->setToolTip(onboarding_texts::signOut.in(l10n));
  footer_->setText(onboarding_texts::whyReview.in(l10n));

  // The key starts with language and review state, for instance "1|0", and goes on with the shown
  // application's id, status, note and company data. Something drawn below but absent from the key
  // would not cause a rebuild by its own change.
  QString key = QString::number(static_cast<int>(l10n.appLanguage())) + QLatin1Char('|') +
                QString::number(view.underReview);
  if (view.shown) key += view.shown->id + view.shown->status + view.shown->reviewNote + view.shown->company.dump().c_str();
  // The first run never stops here: shownKey_ starts empty, while a key holds at least the two
  // numbers and the bar.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(cardColumn_);

  if (view.shown) {
    const CompanyApplication& shown = *view.shown;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("shownApplication"));
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(12);
    auto* identity = new QHBoxLayout;
    identity->setSpacing(12);
    QLabel* badge = makeLabel(firstGrapheme(shown.name()), TextRole::titleMedium, block);
    badge->setObjectName(QStringLiteral("applicationBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; font-weight: 700;")
                             .arg(rgba(kAccent, 0.18), kAccent.name()));
    identity->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = makeLabel(shown.name(), TextRole::titleSmall, block);
    name->setObjectName(QStringLiteral("applicationName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // Collecting the pieces first keeps the separators right: without a city the line reads NUI,
    // dot, date, with no doubled dot.
    QStringList parts;
    if (!shown.nui().isEmpty()) parts << QStringLiteral("NUI ") + shown.nui();
    if (!shown.city().isEmpty()) parts << shown.city();
    if (shown.createdAt) parts << formatDate(shown.createdAt->toLocalTime().date());
    QLabel* details = makeLabel(parts.join(QStringLiteral("  ·  ")), TextRole::bodySmall, block);
    details->setObjectName(QStringLiteral("applicationDetails"));
    setTone(details, QStringLiteral("muted"));
    texts->addWidget(name);
    texts->addWidget(details);
    identity->addLayout(texts, 1);
    blockColumn->addLayout(identity);
    QList<QWidget*> chips;
    for (const BusinessUnit& unit : shown.units())
      if (!unit.name.isEmpty()) chips << new OnboardingChip(unit.name, kStorefront);
    // Units without a name get no chip, and the holder is made only if a chip is left, so no empty
    // row adds spacing to the block.
    if (!chips.isEmpty()) {
      auto* chipsHolder = new QWidget(block);
      chipsHolder->setObjectName(QStringLiteral("unitChips"));
      auto* flow = new FlowLayout(chipsHolder, 6);
      for (QWidget* chip : chips) flow->addWidget(chip);
      blockColumn->addWidget(chipsHolder);
    }
    // The note appears for a refused application alone; a pending one that carries a note does not
    // show it.
    if (shown.isRejected() && !shown.reviewNote.isEmpty()) {
      QLabel* note = makeLabel(shown.reviewNote, TextRole::bodyMedium, block);
      note->setObjectName(QStringLiteral("reviewNote"));
      note->setWordWrap(true);
      note->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 10px;"
                                         " padding: 10px 12px;")
                              .arg(kErrorRed.name(), rgba(kErrorRed, 0.10), rgba(kErrorRed, 0.30)));
      blockColumn->addWidget(note);
    }
    // Belongs to the block, so the line disappears along with it when there is no application to
    // show.
    auto* divider = new QFrame(block);
    divider->setFrameShape(QFrame::HLine);
    blockColumn->addWidget(divider);
    cardColumn_->addWidget(block);
  }

  auto* path = new QWidget;
  path->setObjectName(QStringLiteral("applicationPath"));
  auto* pathColumn = new QVBoxLayout(path);
  pathColumn->setContentsMargins(0, 0, 0, 0);
  pathColumn->setSpacing(0);
  // Three rows in fixed order. The first is always done and the last always later; the state of
  // the application shows in the middle one, as now with the pulse or as stopped with the cross.
  pathColumn->addWidget(new PathStep(onboarding_texts::applicationSentStep.in(l10n),
                                     onboarding_texts::weHaveIt.in(l10n), PathStage::done, false));
  pathColumn->addWidget(new PathStep(onboarding_texts::underReview.in(l10n),
                                     view.underReview ? onboarding_texts::sameDay.in(l10n) : notAccepted,
                                     view.reviewStage, false));
  pathColumn->addWidget(new PathStep(onboarding_texts::companyOpens.in(l10n), onboarding_texts::weEmailYou.in(l10n),
                                     PathStage::later, true));
  cardColumn_->addWidget(path);

  auto* actionsRow = new QWidget;
  auto* actions = new QHBoxLayout(actionsRow);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(8);
  if (view.underReview) {
    auto* again = new QPushButton(kRefresh.toIcon(18, white(90)), onboarding_texts::refresh.in(l10n));
    again->setObjectName(QStringLiteral("refreshApplications"));
    // Invalidating the provider is enough: this page watches it, so a new value leads back into
    // refresh(). If the list comes back the same, the key matches and the card is not rebuilt.
    connect(again, &QPushButton::clicked, this, [this] { watcher_.container().invalidate(myApplicationsProvider); });
    actions->addWidget(again, 1);
    auto* withdraw = new QPushButton(onboarding_texts::withdrawApplication.in(l10n));
    withdraw->setObjectName(QStringLiteral("withdrawApplication"));
    withdraw->setProperty("variant", QStringLiteral("text"));
    // The id is copied into the handler because view is local to refresh() and gone by the time of
    // a click. Reading view.shown is valid here, since underReview is true only when an
    // application was found.
    connect(withdraw, &QPushButton::clicked, this, [this, id = view.shown->id] {
      // A failed withdrawal leaves the application in the list.
      std::ignore = watcher_.container().read(companyApplicationsRepositoryProvider)->withdraw(id);
    });
    actions->addWidget(withdraw);
  } else {
    auto* apply = new QPushButton(kRefresh.toIcon(18, QColor(0x24, 0x27, 0x2B)), onboarding_texts::applyForCompany.in(l10n));
    apply->setObjectName(QStringLiteral("applyAgain"));
    apply->setProperty("variant", QStringLiteral("filled"));
    connect(apply, &QPushButton::clicked, this, [this] { router_.goNamed(routes::welcome); });
    actions->addWidget(apply, 1);
  }
  cardColumn_->addWidget(actionsRow);

  // A widget holds one layout at a time, so the old one must go before a new QVBoxLayout can be
  // installed. On the first run there is none, and deleting null does nothing.
  delete downloads_->layout();
  // Deleting a layout does not delete the widgets it arranged, so the old link is removed
  // separately. deleteLater() waits for the event loop, which keeps a link alive if the rebuild is
  // reached from its own tap handler.
  for (QWidget* child : downloads_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
  auto* strip = new QWidget;
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(0, 0, 0, 0);
  stripRow->setSpacing(12);
  auto* desktop = new IconView(kDesktop, 20, strip);
  // The theme is ignored on purpose of the callback's shape: the icon keeps the accent colour
  // under any theme, like the label beside it.
  desktop->setThemeColour([](const AppTheme&) { return kAccent; });
  stripRow->addWidget(desktop);
  QLabel* sentence = makeLabel(onboarding_texts::downloadsSentence.in(l10n), TextRole::bodyMedium, strip);
  sentence->setWordWrap(true);
  sentence->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(white(100), 0.78)));
  stripRow->addWidget(sentence, 1);
  QLabel* action = makeLabel(onboarding_texts::download.in(l10n), TextRole::labelLarge, strip);
  action->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(kAccent.name()));
  stripRow->addWidget(action);
  auto* arrow = new IconView(kArrowForward, 16, strip);
  arrow->setThemeColour([](const AppTheme&) { return kAccent; });
  stripRow->addWidget(arrow);
  auto* link = new AppCard(strip, {16, 14, 12, 14});
  link->setObjectName(QStringLiteral("downloadsLink"));
  link->setOnTap([this] { router_.goNamed(routes::install); });
  auto* holder = new QVBoxLayout(downloads_);
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(link);
}

}  // namespace vt
