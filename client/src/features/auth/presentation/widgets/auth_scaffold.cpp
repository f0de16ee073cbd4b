/*
 * Lays out the shared frame of the pages before sign-in and adapts it to width and language.
 * arrange() handles what depends on the window width and then calls placeTrustMarks(), which
 * spreads the marks over as many centred rows as they need. That placement also runs when the
 * scroll viewport changes size and when refresh() has changed the texts, because both can alter
 * what fits. The constructor builds everything first, then fills the texts, then arranges.
 */
#include "features/auth/presentation/widgets/auth_scaffold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "features/auth/auth_texts.h"
#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "ui/icon_view.h"
#include "ui/language_menu.h"
#include "ui/onboarding_frame.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kPadlock{0xe897};
constexpr AppIcon kShield{0xe9e0};
constexpr AppIcon kGlobe{0xe80b};
const QColor kGold(0xF2, 0xC2, 0x30);

// The product's web address as people write it: without the scheme and the
// closing slash.
QString displayedAddress(const QString& url) {
  // Without its scheme the address still begins with the two slashes that stood before the host,
  // hence the first loop.
  QString address = QUrl(url).toString(QUrl::RemoveScheme);
  while (address.startsWith(u'/')) address.remove(0, 1);
  while (address.endsWith(u'/')) address.chop(1);
  return address;
}

// Builds one icon with a caption and hands the caption back through `label`. It stays empty until
// refresh() sets its text.
QWidget* trustMark(AppIcon icon, QLabel*& label, QWidget* parent) {
  auto* mark = new QWidget(parent);
  auto* row = new QHBoxLayout(mark);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* iconView = new IconView(icon, 14, mark);
  iconView->setColor(kGold);
  label = makeLabel(QString(), TextRole::labelMedium, mark);
  // Alpha runs to 255 here, so 140 is white at about 55 percent.
  label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 140);"));
  row->addWidget(iconView);
  row->addWidget(label);
  return mark;
}

// Only size and letter spacing depend on the width; the negative spacing draws the letters closer
// together.
void setHeadingLook(QLabel* title, bool wide) {
  QFont font = title->font();
  font.setPixelSize(wide ? 28 : 24);
  font.setWeight(QFont::ExtraBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, wide ? -0.8 : -0.5);
  title->setFont(font);
}

}  // namespace

AuthPitch AuthPitch::office(const AppL10n& l10n) {
  return {auth_texts::forBusinessesAndAccountingOffices.in(l10n)};
}

AuthScaffold::AuthScaffold(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* form = new QWidget;
  auto* formColumn = new QVBoxLayout(form);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(0);
  title_ = makeLabel(QString(), TextRole::headlineSmall, form);
  title_->setObjectName(QStringLiteral("authTitle"));
  title_->setWordWrap(true);
  subtitle_ = makeLabel(QString(), TextRole::bodyMedium, form);
  subtitle_->setObjectName(QStringLiteral("authSubtitle"));
  subtitle_->setWordWrap(true);
  setTone(subtitle_, QStringLiteral("muted"));
  // A widget rather than layout spacing, so that arrange() can change its height between 24 and
  // 32.
  gapBeforeRows_ = new QWidget(form);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  formColumn->addWidget(title_);
  formColumn->addSpacing(6);
  formColumn->addWidget(subtitle_);
  formColumn->addWidget(gapBeforeRows_);
  formColumn->addLayout(body_);

  auto* card = new OnboardingCard(form, QMargins(32, 32, 32, 28));
  card->setObjectName(QStringLiteral("authCard"));
  column->addWidget(card);
  column->addSpacing(22);

  auto* trust = new QWidget;
  auto* trustRows = new QVBoxLayout(trust);
  trustRows->setContentsMargins(0, 0, 0, 0);
  trustRows->setSpacing(8);
  // The trustMark() calls below fill this array. Its order fixes which text refresh() gives to
  // which mark.
  QLabel* labels[3] = {};
  trustMarks_ = {trustMark(kPadlock, labels[0], trust), trustMark(kShield, labels[1], trust),
                 trustMark(kGlobe, labels[2], trust)};
  for (QLabel* label : labels) trustLabels_.append(label);
  // One row per mark covers the narrowest case, where each mark stands alone.
  for (int row = 0; row < trustMarks_.size(); ++row) {
    auto* line = new QHBoxLayout;
    line->setSpacing(18);
    // The marks go between these two stretches, which centres them.
    line->addStretch();
    line->addStretch();
    trustRows->addLayout(line);
    trustLines_.append(line);
  }
  // The last item is the closing stretch, so inserting at count() - 1 puts each mark just before
  // it and after the earlier marks.
  for (QWidget* mark : trustMarks_) trustLines_[0]->insertWidget(trustLines_[0]->count() - 1, mark);
  trust->setObjectName(QStringLiteral("authTrustMarks"));
  column->addWidget(trust);

  footer_ = new QLabel;
  footer_->setObjectName(QStringLiteral("authFooter"));
  footer_->setAlignment(Qt::AlignCenter);

  OnboardingFrameOptions options;
  options.trailing = {new LanguageMenu(container)};
  options.footer = footer_;
  options.maxWidth = 460;
  options.centerVertically = true;
  options.scrolling = true;
  frame_ = new OnboardingFrame(content, options, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);

  // The marks wrap by the width the scrolling body really has.
  if (auto* scroller = frame_->findChild<QScrollArea*>()) {
    viewport_ = scroller->viewport();
    viewport_->installEventFilter(this);
  }
  // arranged_ is still false here, so this call only sets texts; arrange() then places the marks
  // with their real widths.
  refresh();
  arrange();
}

void AuthScaffold::setTitle(const QString& title) { title_->setText(title); }

void AuthScaffold::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }

void AuthScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void AuthScaffold::arrange() {
  // A width of 600 counts as wide, 599 as narrow.
  const bool wide = width() >= kWideFrom;
  // Fonts and gap change only when the threshold is crossed. arranged_ forces the first pass,
  // since wide_ starts as true and would otherwise hide a wide start.
  if (!arranged_ || wide != wide_) {
    arranged_ = true;
    wide_ = wide;
    setHeadingLook(title_, wide);
    gapBeforeRows_->setFixedHeight(wide ? 32 : 24);
    // One line where there is room; wrapped on narrow windows.
    footer_->setWordWrap(!wide);
  }
  // Runs on every call, because the rows can change at widths that don't cross the threshold.
  placeTrustMarks();
}

bool AuthScaffold::eventFilter(QObject* watched, QEvent* event) {
  // The viewport can change width while this widget doesn't, for instance when a scroll bar
  // appears.
  if (watched == viewport_ && event->type() == QEvent::Resize) placeTrustMarks();
  return QWidget::eventFilter(watched, event);
}

// Works out a row for each mark and moves the marks only if one of them is in the wrong row.
void AuthScaffold::placeTrustMarks() {
  // 460 is the frame's maxWidth from the constructor; the two belong together.
  const int available = std::min(460, viewport_ ? viewport_->width() : width());
  // Greedy rows, 18 apart: a mark that does not fit starts the next row.
  QList<int> lines;
  int line = 0;
  int used = 0;
  for (QWidget* mark : trustMarks_) {
    const int markWidth = mark->sizeHint().width();
    // With 460 available and marks of 150, 180 and 120, the second ends at 348 and the third would
    // end at 486, so `lines` becomes 0, 0, 1. The test for used > 0 lets a mark wider than the
    // space keep its row instead of leaving an empty one, so the row index stays below the number
    // of marks.
    if (used > 0 && used + 18 + markWidth > available) {
      ++line;
      used = 0;
    }
    used += (used > 0 ? 18 : 0) + markWidth;
    lines.append(line);
  }
  // Most resizes change no row; leaving early spares the layouts a needless rebuild.
  bool placed = true;
  for (int i = 0; i < trustMarks_.size(); ++i)
    placed = placed && trustLines_[lines[i]]->indexOf(trustMarks_[i]) >= 0;
  if (placed) return;
  // Placed again from the first, so that each row keeps the marks' order.
  for (QWidget* mark : trustMarks_)
    for (QHBoxLayout* each : trustLines_) each->removeWidget(mark);
  for (int i = 0; i < trustMarks_.size(); ++i) {
    QHBoxLayout* target = trustLines_[lines[i]];
    target->insertWidget(target->count() - 1, trustMarks_[i]);
  }
}

// Runs at construction and again when the language changes.
void AuthScaffold::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  footer_->setText(AuthPitch::office(l10n).text + QStringLiteral("  ·  ") + displayedAddress(AppConfig::siteUrl()));
  trustLabels_[0]->setText(auth_texts::encryptedConnection.in(l10n));
  trustLabels_[1]->setText(auth_texts::everyCompanyKeptApart.in(l10n));
  trustLabels_[2]->setText(
      auth_texts::serversInTheEu.in(l10n));
  // Captions differ in width between languages, so the marks may need other rows.
  if (arranged_) placeTrustMarks();
}

// Takes the on-primary colour of the dark theme, once, at construction.
ButtonSpinner::ButtonSpinner(QWidget* parent) : ProgressRing(16, parent) {
  setColor(AppTheme::dark().colors().onPrimary);
}

}  // namespace vt
