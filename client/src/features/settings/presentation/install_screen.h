#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QBoxLayout;

namespace vt {

class AppRouter;

// Cards side by side, of equal height, at 720 pixels of width or more;
// stacked below that.
class InstallCardRow : public QWidget {
  Q_OBJECT

 public:
  explicit InstallCardRow(QWidget* parent = nullptr);
  void addCard(QWidget* card);
  bool isSideBySide() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QBoxLayout* row_;
};

// The desktop programs to download with their installation steps, and the
// phone apps to come. Outside the shell, in the onboarding frame; reads no
// data. A download button opens the program's address in the browser.
class InstallScreen : public QWidget {
  Q_OBJECT

 public:
  InstallScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  QWidget* body_ = nullptr;
};

}  // namespace vt
