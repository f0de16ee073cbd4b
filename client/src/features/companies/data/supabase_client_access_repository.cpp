/*
 * Reads an owner's login straight from the table but changes it only through a server function,
 * which takes an "action" of "set" or "remove". Nothing is cached, so each read asks the server
 * again and sees what the last change left there. A failed request surfaces through the future of
 * the method that made it.
 */
#include "features/companies/data/supabase_client_access_repository.h"

#include "features/companies/data/server_function_call.h"
#include "platform/data/row_reader.h"

namespace vt {
namespace {

const QString accessFunction = QStringLiteral("client-access");

}  // namespace

SupabaseClientAccessRepository::SupabaseClientAccessRepository(std::shared_ptr<HostedData> client)
    : client_(std::move(client)) {}

Future<std::optional<ClientAccess>> SupabaseClientAccessRepository::current(QString companyId) {
  RestQuery query(QStringLiteral("profiles"));
  // The company alone is not enough to find the login, so the role narrows the rows to the
  // owner's. One row is all that is used, hence the limit.
  query.select(QStringLiteral("email")).eq("company_id", companyId).eq("role", QStringLiteral("owner")).limit(1);
  Future<JsonText> reading = client_->select(query);
  const Json rows = (co_await reading).toJson();
  // No owner row means the company has no login, which is a normal result and not an error.
  if (!rows.is_array() || rows.empty()) co_return std::nullopt;
  co_return ClientAccess{RowReader(rows.front(), "profiles").textOr("email")};
}

Future<ClientAccess> SupabaseClientAccessRepository::set(QString companyId, QString email, QString password) {
  Future<Json> calling = callServerFunction(*client_, accessFunction,
                                            Json{{"action", "set"},
                                                 {"company_id", companyId.toStdString()},
                                                 {"email", email.toStdString()},
                                                 {"password", password.toStdString()}});
  const Json answer = co_await calling;
  // The address the server reports wins over the one sent, because it may have been stored in
  // another form. Without a text "email" in the answer, the address is returned exactly as the
  // caller gave it.
  auto stored = answer.find("email");
  if (stored != answer.end() && stored->is_string()) co_return ClientAccess{QString::fromStdString(stored->get<std::string>())};
  co_return ClientAccess{email};
}

Future<void> SupabaseClientAccessRepository::remove(QString companyId) {
  Future<Json> calling = callServerFunction(*client_, accessFunction,
                                            Json{{"action", "remove"}, {"company_id", companyId.toStdString()}});
  co_await calling;
}

}  // namespace vt
