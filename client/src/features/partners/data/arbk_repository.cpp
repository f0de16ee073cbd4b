#include "features/partners/data/arbk_repository.h"

#include "platform/data/backend_repository_provider.h"

namespace vt {
namespace {

constexpr int kMostSuggestions = 8;

}  // namespace

LocalArbkRepository::LocalArbkRepository()
    : LocalArbkRepository({
          ArbkBusiness{.nui = QStringLiteral("811234567"),
                       .name = QStringLiteral("Arben Krasniqi B.I."),
                       .kind = QStringLiteral("B.I."),
                       .status = QStringLiteral("Aktiv"),
                       .municipality = QStringLiteral("Prishtinë")},
          ArbkBusiness{.nui = QStringLiteral("810987654"),
                       .name = QStringLiteral("Drita Gashi SH.P.K."),
                       .kind = QStringLiteral("SH.P.K."),
                       .status = QStringLiteral("Aktiv"),
                       .municipality = QStringLiteral("Vushtrri")},
      }) {}

LocalArbkRepository::LocalArbkRepository(QList<ArbkBusiness> entries) : entries_(std::move(entries)) {}

Future<QList<ArbkBusiness>> LocalArbkRepository::suggest(QString query) {
  const QString q = query.trimmed().toLower();
  QList<ArbkBusiness> found;
  if (q.size() < 2) co_return found;
  for (const ArbkBusiness& entry : entries_) {
    if (found.size() >= kMostSuggestions) break;
    if (entry.name.toLower().contains(q) || entry.nui.startsWith(q)) found.append(entry);
  }
  co_return found;
}

SupabaseArbkRepository::SupabaseArbkRepository(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}

Future<QList<ArbkBusiness>> SupabaseArbkRepository::suggest(QString query) {
  const QString q = query.trimmed();
  QList<ArbkBusiness> found;
  if (q.size() < 2) co_return found;
  std::shared_ptr<HostedData> client = client_;
  Future<Json> calling =
      client->rpc(QStringLiteral("arbk_suggest"), Json{{"q", q.toStdString()}, {"n", kMostSuggestions}});
  const Json rows = co_await calling;
  if (rows.is_array())
    for (const Json& row : rows) found.append(ArbkBusiness::fromRow(row));
  co_return found;
}

const Provider<std::shared_ptr<ArbkRepository>> arbkRepositoryProvider =
    backendRepositoryProvider<ArbkRepository, LocalArbkRepository, SupabaseArbkRepository>("arbkRepositoryProvider");

}  // namespace vt
