#pragma once

#include <QToolButton>

#include "platform/state/watcher.h"

class QMenu;

namespace vt {

// The language button: a globe and the current language's code; its menu
// switches the interface language at once and keeps the choice.
class LanguageMenu : public QToolButton {
 public:
  explicit LanguageMenu(ProviderContainer& container, QWidget* parent = nullptr);

  QMenu* languages() const { return menu_; }

 private:
  void refresh();

  Watcher watcher_;
  QMenu* menu_ = nullptr;
};

}  // namespace vt
