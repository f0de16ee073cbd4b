#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QPushButton;

namespace vt {

class AppRouter;
class AuthField;
class AuthScaffold;
class RaisedButton3D;

// The page where visitors sign in with their e-mail address and password.
// It never navigates after a successful sign-in: the redirect rule moves the
// signed-in user on. An address whose sign-up was never confirmed gets a new
// code and leads to the sign-up page's code step.
class SignInScreen : public QWidget {
  Q_OBJECT

 public:
  // `email` prefills the e-mail field.
  SignInScreen(ProviderContainer& container, AppRouter& router, const std::optional<QString>& email = std::nullopt,
               QWidget* parent = nullptr);

 private:
  void refresh();
  Future<void> submit();
  void reactToError(const std::exception_ptr& error);
  void openForgotPassword();
  void fillDemoAccount();

  Watcher watcher_;
  AppRouter& router_;
  AuthScaffold* scaffold_ = nullptr;
  AuthField* email_ = nullptr;
  AuthField* password_ = nullptr;
  QPushButton* forgot_ = nullptr;
  RaisedButton3D* signIn_ = nullptr;
  QPushButton* demo_ = nullptr;
  RaisedButton3D* signUp_ = nullptr;
};

}  // namespace vt
