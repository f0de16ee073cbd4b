#pragma once

#include <QAbstractButton>
#include <functional>

#include "platform/state/watcher.h"

class QMenu;

namespace vt {

class AppRouter;

// The avatar with the user's initials; its menu shows who is signed in and
// leads to the settings or signs out (through `signOut`).
class AccountMenu : public QAbstractButton {
 public:
  AccountMenu(ProviderContainer& container, AppRouter& router, std::function<void(ProviderContainer&)> signOut,
              QWidget* parent = nullptr);

  QSize sizeHint() const override { return {36, 36}; }
  // Built afresh each time the avatar is pressed; none before.
  QMenu* menu() const { return menu_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void openMenu();

  Watcher watcher_;
  AppRouter& router_;
  std::function<void(ProviderContainer&)> signOut_;
  QString initials_;
  QMenu* menu_ = nullptr;
};

}  // namespace vt
