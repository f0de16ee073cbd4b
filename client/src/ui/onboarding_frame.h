#pragma once

#include <QList>
#include <QWidget>

#include "ui/app_icon.h"

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;

namespace vt {

class BrandLockup;
class MaxWidthBox;

struct OnboardingFrameOptions {
  // Views at the right of the top bar.
  QList<QWidget*> trailing{};
  // A button after the brand (back, say).
  QWidget* leading = nullptr;
  // A line at the bottom, in small light text.
  QWidget* footer = nullptr;
  int maxWidth = 480;
  // With `scrolling`: centre the content in the visible height when shorter.
  bool centerVertically = false;
  // The content scrolls; without it, the content is centred and scrolls
  // itself.
  bool scrolling = true;
};

// The frame of the sign-in and onboarding pages: always the dark look, on a
// dark background with a soft gold glow from above, the brand at the top
// (a click opens the product's web site), the content in a centred column.
class OnboardingFrame : public QWidget {
  Q_OBJECT

 public:
  explicit OnboardingFrame(QWidget* child, OnboardingFrameOptions options = {}, QWidget* parent = nullptr);

  BrandLockup* lockup() const { return lockup_; }
  // Whether the frame is in its narrow arrangement (narrower than 600).
  bool isNarrow() const { return narrow_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrange();

  QBoxLayout* column_ = nullptr;
  BrandLockup* lockup_ = nullptr;
  bool narrow_ = false;
  bool arranged_ = false;
};

// A translucent dark panel for the content of onboarding pages.
class OnboardingCard : public QWidget {
  Q_OBJECT

 public:
  explicit OnboardingCard(QWidget* child, QMargins padding = {32, 32, 32, 32}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitPadding();

  QMargins padding_;
};

// A small gold-tinted label with rounded ends.
class OnboardingChip : public QWidget {
  Q_OBJECT

 public:
  explicit OnboardingChip(const QString& label, AppIcon icon = {}, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  AppIcon icon_;
};

}  // namespace vt
