/*
 * Builds a column of icon, title, message and action in the constructor; the setters then change
 * it in place. Equal stretches above and below keep the panel in the middle of the height. The
 * action is the column's last item, so a new one can simply be appended.
 */
#include "ui/empty_state.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/theme/app_theme.h"
#include "ui/max_width_box.h"
#include "ui/text_label.h"

namespace vt {

// Paints the icon over a filled circle, taking the colours from the theme at each paint instead of
// storing them.
class EmptyState::IconCircle : public QWidget {
 public:
  explicit IconCircle(AppIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(64, 64); }

  void setIcon(AppIcon icon) {
    icon_ = icon;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors().surfaceContainerHigh);
    painter.drawEllipse(rect());
    icon_.paint(painter, rect(), 28, theme.muted());
  }

 private:
  AppIcon icon_;
};

EmptyState::EmptyState(AppIcon icon, const QString& title, const QString& message, QWidget* action,
                       QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget;
  outer->addStretch(1);
  outer->addWidget(new MaxWidthBox(panel, 420, {}, this));
  outer->addStretch(1);

  column_ = new QVBoxLayout(panel);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(0);
  icon_ = new IconCircle(icon, panel);
  column_->addWidget(icon_, 0, Qt::AlignHCenter);
  column_->addSpacing(16);
  title_ = makeLabel(title, TextRole::titleMedium, panel);
  title_->setObjectName(QStringLiteral("emptyStateTitle"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  // An empty title is hidden, but the gap of 6 after it stays, so the message then stands 16 + 6 =
  // 22 below the icon.
  title_->setVisible(!title.isEmpty());
  column_->addWidget(title_);
  column_->addSpacing(6);
  message_ = makeLabel(message, TextRole::bodyMedium, panel);
  message_->setObjectName(QStringLiteral("emptyStateMessage"));
  setTone(message_, QStringLiteral("muted"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column_->addWidget(message_);
  column_->addSpacing(16);
  setAction(action);
}

void EmptyState::setIcon(AppIcon icon) { icon_->setIcon(icon); }

void EmptyState::setTitle(const QString& title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
}

void EmptyState::setMessage(const QString& message) { message_->setText(message); }

void EmptyState::setAction(QWidget* action) {
  // Without this return, setting the same widget again would delete it and then add the dead
  // pointer.
  if (action == action_) return;
  // Deleted at once, which also takes it out of the column; a caller that kept a pointer to the
  // old action must drop it.
  delete action_;
  action_ = action;
  if (action_) column_->addWidget(action_, 0, Qt::AlignHCenter);
}

}  // namespace vt
