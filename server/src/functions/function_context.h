#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "db/connection.h"
#include "mail/mail.h"
#include "util/json.h"

namespace vts {

// The JSON body of a function request; a 400 failure when it is not JSON.
Json parsedBody(std::string_view text);

// A failure of a server function: answered with `status` and {"error": message},
// followed by the members of `details` (an object) when there are any.
class FunctionError : public std::runtime_error {
 public:
  FunctionError(int status, const std::string& message, Json details = Json::object())
      : std::runtime_error(message), status(status), details(std::move(details)) {}
  int status;
  Json details;
};

// What a server function's handler works with: who calls, the JSON body, and
// one database transaction that commits when the handler returns and rolls
// back when it throws.
//
// Statements run as the caller: the API role with request.user_id set, so the
// row rules and privileges decide what the caller may read and change, as for
// a table request. `asServer` runs a piece of work as the server's own role,
// for what no caller may touch directly (sign-in accounts, the mail outbox);
// a handler uses it only after checking, as the caller, that the caller may.
class FunctionContext {
 public:
  FunctionContext(db::Connection& connection, std::string userId, Json body, const Settings& settings)
      : connection_(&connection), userId_(std::move(userId)), body_(std::move(body)), settings_(settings) {}

  const Json& body() const { return body_; }
  // The body as sent, for a function that parses it itself (`readBody`); it
  // lives as long as the request.
  std::string_view rawBody() const { return rawBody_; }
  void setRawBody(std::string_view raw) { rawBody_ = raw; }
  // Parses the body as sent into `body()`; a 400 failure when it is not JSON.
  void readBody();
  // The caller's user id; "" for an anonymous caller.
  const std::string& userId() const { return userId_; }
  // The caller's sign-in address as the accounts hold it now; "" for an
  // anonymous caller.
  std::string userEmail();
  // Whom the caller counts as for places shared among firms (`FirmShares`)
  // when he works on `companyId` ("" for none): "firm:<id>" for a member of
  // a firm, whichever company he works on (an accountant invited from another
  // firm counts as his own firm, never the inviting one); anyone else as the
  // firm of the company he works on, or else of the company his owner login
  // belongs to, or else of the one firm whose companies he was invited to
  // and accepted; `FirmShares::kNoFirm` for all the rest together. The
  // caller must work on `companyId`: a company he does not work on counts
  // for nothing.
  std::string callerFirm(const std::string& companyId = {});
  // The caller's user id; a 401 failure for an anonymous caller.
  const std::string& requireUser() const;
  // A text field of the body; a 400 failure when it is missing or not text.
  const std::string& textField(const char* key) const;

  // One statement as the caller.
  db::Result query(const std::string& sql, const std::vector<db::Param>& params = {});

  // Runs `work(connection)` as the server's own role, inside the same
  // transaction, and returns to the caller's role afterwards.
  template <class Work>
  decltype(auto) asServer(Work&& work) {
    ServerRole scope(*this);
    return work(*connection_);
  }

  // Queues a mail in this transaction: it leaves only if the handler succeeds.
  void queueMail(const Mail& mail);

  const Settings& settings() const { return settings_; }
  // The address the request came from, for per-address limits.
  const std::string& clientAddress() const { return clientAddress_; }
  void setClientAddress(std::string address) { clientAddress_ = std::move(address); }

  // Runs `work` with the transaction committed and its connection back in the
  // pool, then goes on as the caller in a new transaction: for long work that
  // needs no database. Not inside asServer.
  void outsideTransaction(const std::function<void()>& work);
  // How the service commits, lets go of and takes again its connection.
  void setPause(std::function<db::Connection&(const std::function<void()>&)> pause) { pause_ = std::move(pause); }

  // The rest of a function that waited: it runs as the caller in a new
  // transaction and gives the answer, or fails.
  using Rest = std::function<Json(FunctionContext&)>;
  using Resume = std::function<void(Rest)>;
  // For a function that waits on something outside the server without
  // holding a worker meanwhile. Once the handler returns (what it returns is
  // not answered), its transaction is committed, its connection goes back to
  // the pool and `wait` is called on the worker, which is then free: `wait`
  // starts the waiting and returns, and when that is over calls `resume`
  // once, from any thread, with the rest of the function, which runs on a
  // worker and answers.
  void answerAfter(std::function<void(Resume)> wait) { wait_ = std::move(wait); }
  std::function<void(Resume)> takeWait() { return std::move(wait_); }

 private:
  class ServerRole {
   public:
    explicit ServerRole(FunctionContext& context);
    ~ServerRole();
    ServerRole(const ServerRole&) = delete;
    ServerRole& operator=(const ServerRole&) = delete;

   private:
    FunctionContext& context_;
    bool outer_;
  };

  db::Connection* connection_;
  std::function<db::Connection&(const std::function<void()>&)> pause_;
  std::function<void(Resume)> wait_;
  std::string userId_;
  std::string clientAddress_;
  Json body_;
  std::string_view rawBody_;
  const Settings& settings_;
  bool asServer_ = false;
};

}  // namespace vts
