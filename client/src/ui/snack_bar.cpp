/*
 * Shows one short message at a time as a direct child of the window, found again by its object
 * name. Showing first removes the message already there, then creates a new one, which places
 * itself, follows the window's resizes through an event filter and deletes itself when its timer
 * runs out.
 */
#include "ui/snack_bar.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "platform/theme/app_theme.h"

namespace vt {

namespace {

constexpr int kShownMilliseconds = 4000;
constexpr int kMaxWidth = 560;
constexpr int kMargin = 16;

// The message, kept at the bottom centre of its window as the window resizes.
class SnackBar : public QLabel {
 public:
  SnackBar(const QString& text, QWidget* window) : QLabel(text, window) {
    setObjectName(QStringLiteral("snackBar"));
    setWordWrap(true);
    setContentsMargins(16, 14, 16, 14);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                      .arg(AppTheme::of(window).snackText().name()));
    window->installEventFilter(this);
    place();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QObject::deleteLater);
    timer->start(kShownMilliseconds);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The inner block ends this painter before QLabel opens its own, as a widget takes only one
      // painter at a time.
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterPath shape;
      shape.addRoundedRect(QRectF(rect()), 12, 12);
      painter.fillPath(shape, AppTheme::of(this).snackBackground());
    }
    QLabel::paintEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return false;
  }

 private:
  void place() {
    auto* window = parentWidget();
    const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
    // The width is fixed first because the wrapped text's height depends on it, and the position
    // needs that height. A window 800 wide gives a bar of 560 at x = 120; one 400 wide gives 368
    // at x = 16.
    setFixedWidth(std::max(width, 120));
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - kMargin);
    raise();
  }
};

}  // namespace

void hideSnackBars(QWidget* from) {
  if (!from) return;
  for (QLabel* shown : from->window()->findChildren<QLabel*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly)) {
    shown->hide();
    shown->deleteLater();
    // deleteLater leaves the label alive until the event loop runs, so without its name it is not
    // found again by a later search.
    shown->setObjectName(QString());
  }
}

void showSnackBar(QWidget* from, const QString& text) {
  if (!from) return;
  hideSnackBars(from);
  auto* bar = new SnackBar(text, from->window());
  bar->show();
}

}  // namespace vt
