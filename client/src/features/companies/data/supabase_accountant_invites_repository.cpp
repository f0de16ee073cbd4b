/*
 * Carries each invitation operation to the server in one request and keeps no invitations on the
 * client. Sending and registering go through a shared server function that tells them apart by the
 * "action" field, while the token and revoke operations are remote procedures and the list is a
 * table query. Each coroutine awaits its request, so a failure there reaches the caller through
 * the returned future. Text arguments are taken by value and so live in the coroutine while it is
 * suspended.
 */
#include "features/companies/data/supabase_accountant_invites_repository.h"

#include "features/companies/data/server_function_call.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {
namespace {

const QString inviteFunction = QStringLiteral("accountant-invite");

}  // namespace

SupabaseAccountantInvitesRepository::SupabaseAccountantInvitesRepository(std::shared_ptr<HostedData> client)
    : client_(std::move(client)) {}

Future<void> SupabaseAccountantInvitesRepository::invite(QString companyId, QString email) {
  Future<Json> calling = callServerFunction(
      *client_, inviteFunction,
      Json{{"action", "send"}, {"company_id", companyId.toStdString()}, {"email", email.toStdString()}});
  // The answer is dropped; the await is kept so that the future completes only after the server
  // has replied, and fails if it refused.
  co_await calling;
}

Future<void> SupabaseAccountantInvitesRepository::registerAccount(QString name, QString password, QString token) {
  Future<Json> calling = callServerFunction(*client_, inviteFunction,
                                            Json{{"action", "register"},
                                                 {"token", token.toStdString()},
                                                 {"name", name.toStdString()},
                                                 {"password", password.toStdString()}});
  co_await calling;
}

// The procedure answers with a bare value, not a row, which is turned into text as the company's
// identifier.
Future<QString> SupabaseAccountantInvitesRepository::accept(QString token) {
  Future<Json> accepting =
      client_->rpc(QStringLiteral("accountant_invite_accept"), Json{{"p_token", token.toStdString()}});
  const Json companyId = co_await accepting;
  co_return textOf(companyId);
}

Future<std::optional<InviteInfo>> SupabaseAccountantInvitesRepository::info(QString token) {
  Future<Json> looking = client_->rpc(QStringLiteral("accountant_invite_info"), Json{{"p_token", token.toStdString()}});
  const Json rows = co_await looking;
  // The procedure answers with a list of rows. A token that matches nothing gives an empty list,
  // which becomes none, as does any answer that is not a list.
  if (!rows.is_array() || rows.empty()) co_return std::nullopt;
  const RowReader row(rows.front(), "accountant_invite_info");
  // The inviter falls back to a fixed name and hasAccount to false when the row does not supply
  // them.
  co_return InviteInfo{.companyName = row.textOr("company_name"),
                       .email = row.textOr("email"),
                       .status = row.textOr("status"),
                       .inviter = row.textOr("inviter", QStringLiteral("Vantorel")),
                       .hasAccount = row.flag("has_account", false)};
}

Future<QList<AccountantInvite>> SupabaseAccountantInvitesRepository::list(QString companyId) {
  RestQuery query(QStringLiteral("company_accountants"));
  // Revoked invitations are left out by the query itself, so they never reach the client. The
  // newest comes first.
  query.select(QStringLiteral("id,company_id,email,status,created_at"))
      .eq("company_id", companyId)
      .neq("status", QStringLiteral("revoked"))
      .order("created_at", {.ascending = false, .nulls = RestQuery::Nulls::last});
  Future<JsonText> reading = client_->select(query);
  const Json rows = (co_await reading).toJson();
  QList<AccountantInvite> invites;
  // An answer that is not a list is read as an empty one.
  for (const Json& json : rows.is_array() ? rows : Json::array()) {
    const RowReader row(json, "company_accountants");
    // The identifier is the one column read as required, since revoke needs it; the others are
    // read with a fallback.
    invites.append(AccountantInvite{.id = row.requiredText("id"),
                                    .companyId = row.textOr("company_id"),
                                    .email = row.textOr("email"),
                                    .status = row.textOr("status")});
  }
  co_return invites;
}

Future<void> SupabaseAccountantInvitesRepository::revoke(QString id) {
  Future<Json> revoking = client_->rpc(QStringLiteral("accountant_invite_revoke"), Json{{"p_id", id.toStdString()}});
  co_await revoking;
}

}  // namespace vt
