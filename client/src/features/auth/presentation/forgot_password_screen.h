#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

namespace vt {

class AppRouter;
class AuthField;
class AuthScaffold;
class IconView;
class RaisedButton3D;

// Asks for an account's address and has the service mail a reset link to
// it. The confirmation reads the same whether or not the address has an
// account.
class ForgotPasswordScreen : public QWidget {
  Q_OBJECT

 public:
  // `email` prefills the field.
  ForgotPasswordScreen(ProviderContainer& container, AppRouter& router,
                       const std::optional<QString>& email = std::nullopt, QWidget* parent = nullptr);

 private:
  void refresh();
  Future<void> send();

  Watcher watcher_;
  AppRouter& router_;
  AuthScaffold* scaffold_ = nullptr;
  QWidget* request_ = nullptr;
  AuthField* email_ = nullptr;
  RaisedButton3D* send_ = nullptr;
  RaisedButton3D* back_ = nullptr;
  QWidget* confirmation_ = nullptr;
  RaisedButton3D* backAfterSending_ = nullptr;
  bool sending_ = false;
  bool sent_ = false;
};

}  // namespace vt
