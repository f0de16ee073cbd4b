#pragma once

#include <QHash>
#include <QList>

#include "features/auth/data/auth_repository.h"
#include "platform/async/latest_value.h"

namespace vt {

// The users of the local backend, in memory: at start only the demonstration
// user, nobody signed in. A sign-up always needs the build's fixed code; there
// is no mail, no recovery and no firms table, so those commands do nothing.
class LocalAuthRepository : public AuthRepository {
 public:
  LocalAuthRepository();

  Stream<std::optional<AppUser>> authStateChanges() override;
  Future<AppUser> signIn(QString email, QString password) override;
  Future<std::optional<AppUser>> signUp(QString email, QString name, QString password, QString phone) override;
  Future<AppUser> verifySignUpCode(QString email, QString code) override;
  Future<void> resendSignUpCode(QString email) override;
  Future<void> requestPasswordReset(QString email) override;
  Future<void> updatePassword(QString password) override;
  void clearRecovery() override {}
  bool isRecovering() const override { return false; }
  Future<void> signOut() override;
  Future<void> updateCredentials(std::optional<QString> email, std::optional<QString> password) override;
  Future<void> updateName(QString name) override;
  Future<void> updateReminders(bool reminderEmail, int reminderDays) override;
  Future<void> updateFirmName(QString name) override;
  Future<void> sendWelcomeMail() override;
  Future<void> deleteOwnAccount() override;
  void dispose() override;

 private:
  struct Account {
    AppUser user;
    QString password;
  };
  struct PendingSignUp {
    QString name;
    QString password;
  };

  void setCurrent(std::optional<AppUser> user);
  // The signed-in user changed: his account takes the copy.
  void replaceCurrent(const AppUser& user);

  QList<Account> accounts_;
  QHash<QString, PendingSignUp> pending_;  // by lower-cased address
  std::optional<AppUser> current_;
  LatestValue<std::optional<AppUser>> feed_;
};

}  // namespace vt
