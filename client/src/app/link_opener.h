#pragma once

#include <QObject>
#include <QString>

#include "platform/async/future.h"

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;

// Opens a link from outside in the running program and brings its window to
// the front. An invitation or capture link becomes the router's location. A
// recovery or e-mail-change link signs in with its session on the hosted
// backend; the user is then announced anew, and after a recovery link the
// redirect rule holds him on the new-password page. A refused link, or one
// whose session the server no longer takes, shows why in a snack bar. Any
// other text is ignored.
class LinkOpener : public QObject {
 public:
  LinkOpener(ProviderContainer& container, AppRouter& router, QWidget& window);

  Future<void> open(QString link);

 private:
  void raiseWindow();
  void tell(const std::exception_ptr& error);

  ProviderContainer& container_;
  AppRouter& router_;
  QWidget& window_;
};

}  // namespace vt
