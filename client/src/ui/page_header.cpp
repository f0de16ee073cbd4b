/*
 * Builds the head of a page and rearranges it by its own width. One box layout serves both forms:
 * arrange turns its direction and alignments, so no widget is made again or moved to another
 * layout. Each resize first picks the form and then fixes the minimum height that the wrapped
 * title needs in it.
 */
#include "ui/page_header.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {

BackChip::BackChip(std::function<void()> onBack, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("backChip"));
  setAttribute(Qt::WA_Hover);  // repaint on entering and leaving
  setFixedSize(40, 40);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // The button takes the callback over; an empty one makes the click do nothing.
  connect(this, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
    if (onBack) onBack();
  });
}

void BackChip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& c = theme.colors();
  QPainter painter(this);
  paintCardSurface(painter, rect(), c.surfaceContainerLowest, hasFocus() ? c.primary : c.outline, 12);
  if (underMouse() || isDown()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.hover());
    // One pixel inside the card and with a radius of 11 instead of 12, so that the tint follows
    // the outline without covering it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
  }
  icons::arrowBack.paint(painter, rect(), 20, theme.muted());
}

PageHeader::PageHeader(const QString& title, const QString& subtitle, std::function<void()> onBack,
                       QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("pageHeader"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  main_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  main_->setContentsMargins(0, 0, 0, 0);
  main_->setSpacing(12);
  // Without a callback there is no chip and back_ stays null, which arrange has to allow for.
  if (onBack) {
    back_ = new BackChip(std::move(onBack), this);
    main_->addWidget(back_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }
  auto* titles = new QWidget(this);
  auto* titleColumn = new QVBoxLayout(titles);
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleColumn->setSpacing(4);
  title_ = makeLabel(title, TextRole::headlineSmall, titles);
  title_->setObjectName(QStringLiteral("pageTitle"));
  title_->setWordWrap(true);
  subtitle_ = makeLabel(subtitle, TextRole::bodySmall, titles);
  subtitle_->setObjectName(QStringLiteral("pageSubtitle"));
  subtitle_->setWordWrap(true);
  // A hidden label takes no room in the column, so an empty subtitle leaves neither a blank line
  // nor the spacing of 4.
  subtitle_->setVisible(!subtitle.isEmpty());
  titleColumn->addWidget(title_);
  titleColumn->addWidget(subtitle_);
  main_->addWidget(titles, 1);

  wrapHost_ = new QWidget(this);
  wrapHost_->setObjectName(QStringLiteral("pageActionsWrap"));
  wrap_ = new FlowLayout(wrapHost_, 8);
  for (QWidget* action : actions_) wrap_->addWidget(action);
  main_->addWidget(wrapHost_, 0, Qt::AlignVCenter);
  wrapHost_->setVisible(!actions_.isEmpty());
  // Comes last because arrange sets the alignment of wrapHost_. The width may not be the final one
  // yet; resizeEvent corrects the form.
  arrange(ResponsiveContext::isCompactWidth(width()));
}

void PageHeader::setTitle(const QString& title) { title_->setText(title); }

void PageHeader::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void PageHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Must come before heightForWidth, whose answer depends on the direction of the layout.
  arrange(ResponsiveContext::isCompactWidth(event->size().width()));
  // The header never grows past its size hint, which counts the title on
  // one line; a title wrapped at this width raises that floor instead.
  const int needed = heightForWidth(event->size().width());
  // heightForWidth gives -1 when the layout has no such height. The floor is set only when it
  // differs, since setting it can cause another layout pass; it also sinks again when a wider
  // header needs fewer lines.
  if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
}

// Leaves the layout alone while the form stays the same. arranged_ forces the first call through,
// as stacked_ starts as false and a wide header would otherwise be skipped.
void PageHeader::arrange(bool stacked) {
  if (arranged_ && stacked == stacked_) return;
  arranged_ = true;
  stacked_ = stacked;
  main_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  if (back_) main_->setAlignment(back_, stacked ? Qt::AlignLeft : Qt::AlignLeft | Qt::AlignVCenter);
  // Stacked, the actions take the whole width under the title and wrap in it.
  main_->setAlignment(wrapHost_, stacked ? Qt::Alignment() : Qt::AlignVCenter);
}

}  // namespace vt
