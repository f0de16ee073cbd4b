#pragma once

#include <memory>

#include "features/auth/data/auth_repository.h"
#include "platform/async/latest_value.h"
#include "platform/data/hosted_auth.h"
#include "platform/data/hosted_data.h"

namespace vt {

// The users of the hosted backend: the authentication service for who is
// signed in, the "profiles" row for the rest of the user, "firms" for the
// firm's name. Each authentication event with a session reads the profile
// again and announces the user; events are announced in the order they came,
// and a read that a later event's announcement has overtaken is dropped, so a
// slow read can never bring back a user who has signed out meanwhile.
class SupabaseAuthRepository : public AuthRepository {
 public:
  SupabaseAuthRepository(std::shared_ptr<HostedAuth> auth, std::shared_ptr<HostedData> data);
  ~SupabaseAuthRepository() override;

  Stream<std::optional<AppUser>> authStateChanges() override;
  Future<AppUser> signIn(QString email, QString password) override;
  Future<std::optional<AppUser>> signUp(QString email, QString name, QString password, QString phone) override;
  Future<AppUser> verifySignUpCode(QString email, QString code) override;
  Future<void> resendSignUpCode(QString email) override;
  Future<void> requestPasswordReset(QString email) override;
  Future<void> updatePassword(QString password) override;
  void clearRecovery() override { recovering_ = false; }
  bool isRecovering() const override { return recovering_; }
  Future<void> signOut() override;
  Future<void> updateCredentials(std::optional<QString> email, std::optional<QString> password) override;
  Future<void> updateName(QString name) override;
  Future<void> updateReminders(bool reminderEmail, int reminderDays) override;
  Future<void> updateFirmName(QString name) override;
  Future<void> sendWelcomeMail() override;
  Future<void> deleteOwnAccount() override;
  void dispose() override;

  // Coroutines of this repository stop when it is destroyed.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  // Every event and every command that announces takes a ticket when it
  // starts; an announcement is dropped when one with a later ticket has been
  // made.
  int takeTicket() { return ++tickets_; }
  void announce(std::optional<AppUser> user, int ticket);
  // The user of the session of an event, announced when his profile is read.
  Future<void> follow(AuthUser authUser, int ticket);
  // The user of `authUser` with his profile.
  Future<AppUser> load(AuthUser authUser);
  // Loads, announces and returns the user a command signed in.
  Future<AppUser> signedIn(AuthUser authUser);
  // The last announced user; none before the first announcement too.
  std::optional<AppUser> announcedUser() const;

  std::shared_ptr<HostedAuth> auth_;
  std::shared_ptr<HostedData> data_;
  LatestValue<std::optional<AppUser>> feed_;
  Subscription events_;
  int tickets_ = 0;
  int lastAnnounced_ = 0;
  bool recovering_ = false;
  Lifetime lifetime_;
};

}  // namespace vt
