/*
 * Replaces the hosted authentication client with one that works in memory and that a test steers.
 * A call is first written to `calls` and then answered by the matching handler, while sign-in
 * state travels separately, through send() to the listeners of authStateChanges(). A successful
 * sign-in therefore sends no event by itself; the test has to send it. Signing out is the
 * exception and sends its own.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/async/future.h"
#include "platform/async/latest_value.h"
#include "platform/data/hosted_auth.h"
#include "platform/data/rest_error.h"

namespace vt::test {

// Stands in for the authentication service: events are sent by the test,
// calls are recorded and answered with what the test sets.
class FakeHostedAuth : public HostedAuth {
 public:
  LatestValue<AuthState> events;
  // `what` is a short name for the call and `args` its arguments as JSON, so a test can compare
  // both the order and the content of calls.
  struct Call {
    QString what;
    Json args;
  };
  std::vector<Call> calls;
  // This handler and the next two start empty; calling one before the test has set it throws
  // std::bad_function_call.
  std::function<Future<Session>(const QString&, const QString&)> onSignIn;
  std::function<Future<AuthAnswer>(const QString&, const QString&, const Json&)> onSignUp;
  std::function<Future<AuthAnswer>(const QString&, const QString&)> onVerify;
  std::function<Future<AuthUser>(const Json&)> onUpdateUser = [](const Json&) {
    return Future<AuthUser>::value(AuthUser{QStringLiteral("u-1"), QStringLiteral("drita@example.com")});
  };
  // Answers both the resend and the password recovery call, so replacing it changes the two
  // together.
  std::function<Future<void>()> onPlainCall = [] { return Future<void>::value(); };

  // Sends an event as the hosted client does.
  void send(AuthChangeEvent event, std::optional<Session> session) { events.set(AuthState{event, std::move(session)}); }

  Stream<AuthState> authStateChanges() override { return events.stream(); }
  Future<Session> signInWithPassword(const QString& email, const QString& password) override {
    // Recorded before the handler runs, so a refused attempt is in the list too.
    calls.push_back({"signIn", Json{{"email", email.toStdString()}, {"password", password.toStdString()}}});
    return onSignIn(email, password);
  }
  Future<AuthAnswer> signUp(const QString& email, const QString& password, const Json& metadata) override {
    calls.push_back({"signUp", Json{{"email", email.toStdString()}, {"password", password.toStdString()}, {"data", metadata}}});
    return onSignUp(email, password, metadata);
  }
  Future<AuthAnswer> verifySignUpCode(const QString& email, const QString& code) override {
    calls.push_back({"verify", Json{{"email", email.toStdString()}, {"code", code.toStdString()}}});
    return onVerify(email, code);
  }
  Future<void> resendSignUpCode(const QString& email) override {
    calls.push_back({"resend", Json{{"email", email.toStdString()}}});
    return onPlainCall();
  }
  Future<void> resetPasswordForEmail(const QString& email, const QString& redirectTo) override {
    calls.push_back({"recover", Json{{"email", email.toStdString()}, {"redirect_to", redirectTo.toStdString()}}});
    return onPlainCall();
  }
  Future<AuthUser> updateUser(const Json& attributes) override {
    calls.push_back({"updateUser", attributes});
    return onUpdateUser(attributes);
  }
  Future<void> signOut() override {
    calls.push_back({"signOut", nullptr});
    // The event goes out before the future is returned, so the signed-out state is already set
    // when the caller gets its answer.
    send(AuthChangeEvent::signedOut, std::nullopt);
    return Future<void>::value();
  }
};

// An authentication error as the service reports it.
template <class T>
Future<T> serviceRefuses(const char* message) {
  // T is the result type of the handler it is returned from, for example Session in `onSignIn`.
  // Status and code are fixed, and only the message varies.
  return Future<T>::error(std::make_exception_ptr(AuthError(400, QStringLiteral("refused"), QString::fromUtf8(message))));
}

}  // namespace vt::test
