#pragma once

#include <QWidget>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

namespace vt {

class AppRouter;
class AuthField;
class AuthScaffold;
class RaisedButton3D;

// Where a user who came through a password-reset link chooses his new
// password; the redirect rule holds him here until he has.
class NewPasswordScreen : public QWidget {
  Q_OBJECT

 public:
  NewPasswordScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void refresh();
  Future<void> save();
  void setPasswordsShown(bool shown);

  Watcher watcher_;
  AppRouter& router_;
  AuthScaffold* scaffold_ = nullptr;
  AuthField* password_ = nullptr;
  AuthField* repeat_ = nullptr;
  RaisedButton3D* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace vt
