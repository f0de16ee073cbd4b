/*
 * Carries out the database side of a server function's request. Statements go through one
 * connection pointer, as the caller by default; ServerRole switches the transaction to the
 * server's own role and back around a piece of work, and userEmail, callerFirm and queueMail go
 * through it. outsideTransaction replaces the pointer, so a connection reference taken before it
 * must not be used after it.
 */
#include "functions/function_context.h"

#include "db/caller.h"
#include "util/firm_shares.h"
#include "util/json_input.h"

namespace vts {

Json parsedBody(std::string_view text) {
  // No body counts as {}, so a function that needs no input can be called without one; a field it
  // does need then fails in textField.
  if (text.empty()) return Json::object();
  try {
    return parseClientJson(text, "The body");
  } catch (const JsonInputError& error) {
    throw FunctionError(400, error.what());
  }
}

void FunctionContext::readBody() { body_ = parsedBody(rawBody_); }

const std::string& FunctionContext::requireUser() const {
  if (userId_.empty()) throw FunctionError(401, "Sign in first");
  return userId_;
}

const std::string& FunctionContext::textField(const char* key) const {
  if (!body_.is_object() || !body_.contains(key) || !body_[key].is_string()) {
    throw FunctionError(400, std::string("The field \"") + key + "\" is required");
  }
  return body_[key].get_ref<const std::string&>();
}

std::string FunctionContext::userEmail() {
  if (userId_.empty()) return {};
  auto result = asServer([&](db::Connection& connection) {
    return connection.exec("select email from auth.users where id = $1", {userId_});
  });
  return result.rows() ? result.text(0, 0) : std::string();
}

std::string FunctionContext::callerFirm(const std::string& companyId) {
  if (userId_.empty()) return FirmShares::kNoFirm;
  // Asked as the caller, before the role switch, so that it judges the caller and not the server.
  // A false here goes in as $3 and keeps the named company's firm out of the result.
  const bool worksOnCompany =
      !companyId.empty() && query("select public.company_access($1)", {companyId}).flag(0, 0);
  // The first value that is not null wins: a profile with team_id 7 gives "firm:7" whatever the
  // company. Accepted invitations from two firms fail the "having" and give no row, hence kNoFirm.
  auto result = asServer([&](db::Connection& connection) {
    return connection.exec(
        "select coalesce(p.team_id,"
        "                (select c.firm_id from public.companies c where c.id = $2 and $3),"
        "                (select c.firm_id from public.companies c"
        "                  where c.id = p.company_id and p.role in ('owner', 'agent')),"
        "                (select min(c.firm_id) from public.company_accountants a"
        "                   join public.companies c on c.id = a.company_id"
        "                  where a.user_id = p.id and a.status = 'accepted'"
        "                 having count(distinct c.firm_id) = 1))"
        "  from public.profiles p where p.id = $1",
        {userId_, companyId, worksOnCompany ? "true" : "false"});
  });
  const std::optional<std::string> firm = result.rows() ? result.optionalText(0, 0) : std::nullopt;
  return firm ? "firm:" + *firm : FirmShares::kNoFirm;
}

db::Result FunctionContext::query(const std::string& sql, const std::vector<db::Param>& params) {
  return connection_->exec(sql, params);
}

void FunctionContext::outsideTransaction(const std::function<void()>& work) {
  if (!pause_) {
    work();
    return;
  }
  connection_ = &pause_(work);
}

void FunctionContext::queueMail(const Mail& mail) {
  asServer([&](db::Connection& connection) { vts::queueMail(connection, mail); });
}

FunctionContext::ServerRole::ServerRole(FunctionContext& context) : context_(context), outer_(!context.asServer_) {
  // Only the outermost scope switches and restores; a nested one ending must not take the role
  // from the work around it.
  if (!outer_) return;
  context_.connection_->execScript("set local role none");
  context_.asServer_ = true;
}

FunctionContext::ServerRole::~ServerRole() {
  if (!outer_) return;
  context_.asServer_ = false;
  // A throw out of a destructor would end the process.
  try {
    context_.connection_->exec("select set_config('role', $1, true)",
                               {std::string(db::callerRole(context_.userId_))});
  } catch (...) {
    // The transaction has failed; it is rolled back and no statement follows.
  }
}

}  // namespace vts
