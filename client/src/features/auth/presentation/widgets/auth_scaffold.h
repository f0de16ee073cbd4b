#pragma once

#include <QString>
#include <QWidget>

#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "ui/progress_ring.h"

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace vt {

class OnboardingFrame;

// The pitch line under the sign-in pages.
struct AuthPitch {
  QString text;

  static AuthPitch office(const AppL10n& l10n);
};

// The frame of the pages a visitor sees before signing in: a heading, a short
// explanation and the page's rows in one card on the dark onboarding frame,
// three trust marks under it and a footer with the pitch and the web address.
// The screen owns the rows (added to `body()` once) and sets the heading and
// explanation as its language or step changes; the frame keeps its own texts
// in the active language.
class AuthScaffold : public QWidget {
  Q_OBJECT

 public:
  // Wide from this window width on: larger heading, larger gap.
  static constexpr int kWideFrom = 600;

  AuthScaffold(ProviderContainer& container, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  // Where the screen puts its rows, in display order.
  QVBoxLayout* body() const { return body_; }
  bool isWide() const { return wide_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void arrange();
  void placeTrustMarks();

  Watcher watcher_;
  OnboardingFrame* frame_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QWidget* gapBeforeRows_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QLabel* footer_ = nullptr;
  QList<QLabel*> trustLabels_;
  QList<QWidget*> trustMarks_;
  QList<QHBoxLayout*> trustLines_;
  QWidget* viewport_ = nullptr;
  bool wide_ = true;
  bool arranged_ = false;
};

// The small ring that a busy button shows in place of its icon: 16 square,
// in the on-primary colour.
class ButtonSpinner : public ProgressRing {
  Q_OBJECT

 public:
  explicit ButtonSpinner(QWidget* parent = nullptr);
};

}  // namespace vt
