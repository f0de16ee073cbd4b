#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class AppRouter;
class AuthField;
class AuthScaffold;
class RaisedButton3D;
class ResendCooldown;

// Registers a new user in two steps on one page: the details (name, e-mail,
// phone, password), then the six-digit code mailed to the address. It never
// navigates after success: the signed-in user changes and the redirect rule
// leads on to the welcome page.
class SignUpScreen : public QWidget {
  Q_OBJECT

 public:
  // With a non-blank `verify` address the page opens at its code step for it,
  // the resend cooldown already running.
  SignUpScreen(ProviderContainer& container, AppRouter& router, const std::optional<QString>& verify = std::nullopt,
               QWidget* parent = nullptr);

  // The address waiting for its code; none on the details step.
  const std::optional<QString>& pendingEmail() const { return pendingEmail_; }
  ResendCooldown* cooldown() const { return cooldown_; }

 private:
  QWidget* buildDetailsStep();
  QWidget* buildCodeStep();
  void refresh();
  Future<void> submit();
  Future<void> verify();
  Future<void> resend();
  void useDifferentEmail();
  void reactToError(const std::exception_ptr& error);
  void setCodeError(const std::optional<QString>& error);

  Watcher watcher_;
  AppRouter& router_;
  AuthScaffold* scaffold_ = nullptr;
  ResendCooldown* cooldown_ = nullptr;
  std::optional<QString> pendingEmail_;
  // The step last shown, to focus its first field when it changes.
  std::optional<bool> shownCodeStep_;

  QWidget* details_ = nullptr;
  AuthField* name_ = nullptr;
  AuthField* email_ = nullptr;
  AuthField* phone_ = nullptr;
  AuthField* password_ = nullptr;
  RaisedButton3D* create_ = nullptr;
  RaisedButton3D* toSignIn_ = nullptr;

  QWidget* codeStep_ = nullptr;
  AuthField* code_ = nullptr;
  QLabel* demoCode_ = nullptr;
  RaisedButton3D* verify_ = nullptr;
  QPushButton* resend_ = nullptr;
  QPushButton* back_ = nullptr;
};

}  // namespace vt
