#include "functions/access_functions.h"

#include <algorithm>
#include <cctype>

#include "auth/accounts.h"
#include "auth/rate_limit.h"
#include "auth/sessions.h"
#include "mail/access_mail_texts.h"
#include "util/crypto.h"

namespace vts {

namespace {

// The body's "email", trimmed and in lower case; a 400 failure unless it is
// one plain address.
std::string addressField(const FunctionContext& context) {
  std::string email = context.textField("email");
  const auto first = email.find_first_not_of(" \t\r\n");
  const auto last = email.find_last_not_of(" \t\r\n");
  email = first == std::string::npos ? "" : email.substr(first, last - first + 1);
  std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!isPlainEmailAddress(email)) throw FunctionError(400, "Enter a valid e-mail address");
  return email;
}

// Refuses a caller who is no member of the firm that owns the company (staff
// may pass too when `staffToo`). Accountants invited from another firm and
// the company's owner login work on its books, but its logins and its
// accountants are its firm's to manage.
void requireOwnFirm(FunctionContext& context, const std::string& companyId, bool staffToo) {
  const std::string member =
      "select exists (select 1 from public.companies c where c.id = $1 and c.firm_id = public.current_firm_id())";
  const std::string sql = staffToo ? member + " or public.is_staff()" : member;
  if (!context.query(sql, {companyId}).flag(0, 0)) {
    throw FunctionError(403, "Only the company's own firm manages its logins and accountants");
  }
}

// A pending invitation of `email` to the company (a revoked or earlier
// pending one is renewed) with a new link token; answers its id and token.
std::pair<std::string, std::string> renewInvitation(db::Connection& connection, const std::string& companyId,
                                                    const std::string& email, const std::string& inviterId) {
  auto existing = connection.exec(
      "select id, status from public.company_accountants where company_id = $1 and lower(email) = $2 for update",
      {companyId, email});
  std::string id;
  if (existing.rows() == 0) {
    id = connection
             .exec("insert into public.company_accountants (company_id, email, invited_by) values ($1, $2, $3)"
                   " returning id",
                   {companyId, email, inviterId})
             .text(0, 0);
  } else {
    if (existing.text(0, 1) == "accepted") {
      throw FunctionError(409, "This accountant already works on the company");
    }
    id = existing.text(0, 0);
    connection.exec(
        "update public.company_accountants set status = 'pending', invited_by = $2, user_id = null,"
        " accepted_at = null, created_at = now() where id = $1",
        {id, inviterId});
  }
  const std::string token = base64UrlEncode(randomBytes(32));
  connection.exec(
      "insert into auth.invitation_tokens (invitation_id, token_hash) values ($1, public.token_hash($2))"
      " on conflict (invitation_id) do update set token_hash = excluded.token_hash",
      {id, token});
  return {id, token};
}

Json sendInvitation(FunctionContext& context) {
  const std::string inviterId = context.requireUser();
  const std::string companyId = context.textField("company_id");
  const std::string email = addressField(context);
  requireOwnFirm(context, companyId, true);
  return context.asServer([&](db::Connection& connection) {
    auto names = connection.exec(
        "select c.name, coalesce(nullif(p.name, ''), nullif(f.name, ''), 'Vantorel')"
        "  from public.companies c left join public.firms f on f.id = c.firm_id"
        "  left join public.profiles p on p.id = $2"
        " where c.id = $1",
        {companyId, inviterId});
    if (names.rows() == 0) throw FunctionError(404, "No company " + companyId);
    // However many firms invite an address, its mailbox gets only so many.
    if (!takeHit(connection, addressKey(connection, "invitation:", email), context.settings().invitationsPerRecipient,
                 3600)) {
      throw FunctionError(429, "Too many invitations were sent to this address. Try again later.");
    }
    const auto [id, token] = renewInvitation(connection, companyId, email, inviterId);
    // Through this server, which leads it on to the program (or the web site).
    const std::string link = context.settings().publicUrl + "/auth/v1/verify?type=invite&token=" + token;
    queueMail(connection, invitationMail(email, names.text(0, 0), names.text(0, 1), link));
    return Json{{"id", id}};
  });
}

// Makes the account of an invited address that has none; the token, mailed
// to that address, stands for its confirmation.
Json registerInvited(FunctionContext& context) {
  const std::string token = context.textField("token");
  const std::string name = context.textField("name");
  const std::string password = context.textField("password");
  return context.asServer([&](db::Connection& connection) {
    auto invitation = connection.exec(
        "select a.email, a.status from auth.invitation_tokens t"
        "  join public.company_accountants a on a.id = t.invitation_id"
        " where t.token_hash = public.token_hash($1) for update of a",
        {token});
    if (invitation.rows() == 0) throw FunctionError(404, "The invitation does not exist");
    if (invitation.text(0, 1) != "pending") throw FunctionError(409, "The invitation is no longer valid");
    const std::string email = invitation.text(0, 0);
    if (accountIdByEmail(connection, email)) {
      throw FunctionError(409, "An account with this e-mail address exists already: sign in to accept");
    }
    createAccount(connection, {.email = email, .password = password, .metadata = Json{{"name", name}}},
                  context.settings().passwordMinLength);
    return Json{{"email", email}};
  });
}

Json accountantInvite(FunctionContext& context) {
  const std::string action = context.textField("action");
  if (action == "send") return sendInvitation(context);
  if (action == "register") return registerInvited(context);
  throw FunctionError(400, "Unknown action \"" + action + "\"");
}

// Whether the account is nothing but this company's owner login: no firm, no
// staff flag, no invitation accepted. Only such a login may be changed by
// those who work on the company; anything more belongs to whoever uses it, and
// his password is his alone. An invitation still waiting at its address is no
// part of the account: any firm may send one, and it would otherwise take the
// login from the company's own firm.
bool onlyOwnerLogin(db::Connection& connection, const std::string& userId, const std::string& companyId) {
  auto login = connection.exec(
      "select p.role = 'owner' and p.company_id = $2 and p.team_id is null and not p.is_staff"
      "       and not exists (select 1 from public.company_accountants a"
      "                        where a.user_id = p.id and a.status = 'accepted')"
      "  from public.profiles p"
      " where p.id = $1",
      {userId, companyId});
  return login.rows() > 0 && login.flag(0, 0);
}

// The company's owner login takes the address and password: it is made when
// the company has none, else changed. An address of any other account is
// refused, and so is a login that has become more than the owner login.
Json setClientAccess(FunctionContext& context) {
  context.requireUser();
  const std::string companyId = context.textField("company_id");
  const std::string email = addressField(context);
  const std::string password = context.textField("password");
  requireOwnFirm(context, companyId, false);
  return context.asServer([&](db::Connection& connection) {
    const int minimum = context.settings().passwordMinLength;
    auto owner = connection.exec(
        "select id from public.profiles where company_id = $1 and role = 'owner' order by created_at limit 1"
        " for update",
        {companyId});
    const auto holder = accountIdByEmail(connection, email);
    if (holder && (owner.rows() == 0 || *holder != owner.text(0, 0))) {
      throw FunctionError(409, "This e-mail address belongs to another account");
    }
    if (owner.rows() > 0) {
      const std::string ownerId = owner.text(0, 0);
      if (!onlyOwnerLogin(connection, ownerId, companyId)) {
        throw FunctionError(409, "This login is used beyond this company: only its owner may change it");
      }
      connection.exec("update auth.users set email = $2 where id = $1", {ownerId, email});
      connection.exec("update public.profiles set email = $2 where id = $1", {ownerId, email});
      setAccountPassword(connection, ownerId, password, minimum);
    } else {
      const std::string ownerId = createAccount(connection, {.email = email, .password = password}, minimum);
      connection.exec(
          "update public.profiles set role = 'owner', company_id = $2, team_id = null, email = $3 where id = $1",
          {ownerId, companyId, email});
    }
    return Json{{"email", email}};
  });
}

Json removeClientAccess(FunctionContext& context) {
  context.requireUser();
  const std::string companyId = context.textField("company_id");
  requireOwnFirm(context, companyId, false);
  context.asServer([&](db::Connection& connection) {
    auto owners = connection.exec(
        "select id from public.profiles where company_id = $1 and role = 'owner' for update", {companyId});
    for (int i = 0; i < owners.rows(); ++i) {
      const std::string ownerId = owners.text(i, 0);
      if (onlyOwnerLogin(connection, ownerId, companyId)) {
        endOtherSessions(connection, ownerId, "");
        connection.exec("delete from auth.users where id = $1", {ownerId});
      } else {
        // The account is its user's for his other work: it loses this company,
        // as its owner login and as an accountant invited to it alike.
        connection.exec("update public.profiles set role = 'accountant', company_id = null where id = $1", {ownerId});
        connection.exec(
            "update public.company_accountants set status = 'revoked'"
            " where company_id = $2 and (user_id = $1 or lower(email) = lower((select email from auth.users"
            "                                                                   where id = $1)))",
            {ownerId, companyId});
      }
    }
  });
  return Json{{"removed", true}};
}

Json clientAccess(FunctionContext& context) {
  const std::string action = context.textField("action");
  if (action == "set") return setClientAccess(context);
  if (action == "remove") return removeClientAccess(context);
  throw FunctionError(400, "Unknown action \"" + action + "\"");
}

}  // namespace

void registerAccessFunctions(FunctionRegistry& registry) {
  registry.add("accountant-invite", accountantInvite);
  registry.add("client-access", clientAccess);
}

}  // namespace vts
