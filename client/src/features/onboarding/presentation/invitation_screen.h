#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company_access.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;

namespace vt {

class AppRouter;
class FormField;
class RaisedButton3D;

// What the invitation page asks of the visitor.
enum class InvitationEnding { loading, invalid, otherAccount, signIn, newAccount, invitedUser };

// The ending for a look-up (none while it runs; an empty optional value when
// it failed or knew no such token) and the signed-in address, if any.
InvitationEnding invitationEnding(const std::optional<std::optional<InviteInfo>>& lookup,
                                  const std::optional<QString>& signedInEmail);

// The page an invited accountant reaches from the mailed link: who invites
// him to which company, and the way to sign in (or set a password) and
// accept. Open whether or not anybody is signed in.
class InvitationScreen : public QWidget {
  Q_OBJECT

 public:
  InvitationScreen(ProviderContainer& container, AppRouter& router, QString token, QWidget* parent = nullptr);

  const QString& token() const { return token_; }
  Future<void> accept();

 private:
  Future<void> lookUp();
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  QString token_;
  std::optional<std::optional<InviteInfo>> lookup_;
  bool busy_ = false;
  std::optional<QString> error_;
  QLabel* spinner_ = nullptr;
  QWidget* invalid_ = nullptr;
  QLabel* invalidText_ = nullptr;
  QWidget* form_ = nullptr;
  QWidget* chip_ = nullptr;
  QLabel* company_ = nullptr;
  QLabel* sentence_ = nullptr;
  QLabel* otherAccount_ = nullptr;
  QPushButton* signOut_ = nullptr;
  QLabel* heading_ = nullptr;
  FormField* name_ = nullptr;
  FormField* password_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  RaisedButton3D* accept_ = nullptr;
};

}  // namespace vt
