#include "functions/account_functions.h"

#include "auth/sessions.h"
#include "mail/mail_texts.h"

namespace vts {

namespace {

Json notifySignup(FunctionContext& context) {
  const std::string userId = context.requireUser();
  const bool queued = context.asServer([&](db::Connection& connection) {
    // One welcome per account, however often the application asks.
    auto account = connection.exec(
        "select u.email, coalesce(nullif(p.name, ''), u.user_metadata ->> 'name', '')"
        "  from auth.users u left join public.profiles p on p.id = u.id"
        " where u.id = $1 and not exists"
        "   (select 1 from public.mail_outbox m where m.user_id = u.id and m.kind = 'welcome')"
        " for update of u",
        {userId});
    if (account.rows() == 0) return false;
    queueMail(connection, welcomeMail(account.text(0, 0), account.text(0, 1), userId));
    return true;
  });
  return Json{{"queued", queued}};
}

// The account goes with its profile and sign-ins. When nobody else belongs to
// the account's firm, the firm goes too, with its companies and their books
// and the files it filed with its applications.
Json deleteAccount(FunctionContext& context) {
  const std::string userId = context.requireUser();
  context.asServer([&](db::Connection& connection) {
    connection.exec(
        "with gone as ("
        "  delete from public.firms f"
        "   where f.id = (select team_id from public.profiles where id = $1)"
        "     and not exists (select 1 from public.profiles o where o.team_id = f.id and o.id <> $1)"
        "  returning f.id)"
        " delete from storage.objects o"
        "  where o.bucket = 'applications'"
        "    and split_part(o.path, '/', 1) in (select id from gone union all select $1)",
        {userId});
    endOtherSessions(connection, userId, "");
    connection.exec("delete from auth.users where id = $1", {userId});
  });
  return Json{{"deleted", true}};
}

}  // namespace

void registerAccountFunctions(FunctionRegistry& registry) {
  registry.add("notify-signup", notifySignup);
  registry.add("delete-account", deleteAccount);
}

}  // namespace vts
