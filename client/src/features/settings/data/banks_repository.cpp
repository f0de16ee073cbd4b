/*
 * Reads and writes a firm's bank names as a JSON list in the "banks" column of its row. The
 * default list is put in while reading and isn't stored by that, so a row without usable names
 * stays as it is. firmBanksProvider runs the same watch for the signed-in user's firm.
 */
#include "features/settings/data/banks_repository.h"

#include "features/auth/domain/firm_scope.h"
#include "features/settings/data/firm_row.h"

namespace vt {

const QStringList& defaultBanks() {
  static const QStringList banks{
      QStringLiteral("Banka Ekonomike"),
      QStringLiteral("Banka Kombëtare Tregtare (BKT)"),
      QStringLiteral("Banka për Biznes (BPB)"),
      QStringLiteral("Credins Bank Kosovë"),
      QStringLiteral("IS Bank"),
      QStringLiteral("NLB Banka"),
      QStringLiteral("PriBank"),
      QStringLiteral("ProCredit Bank"),
      QStringLiteral("Raiffeisen Bank Kosovo"),
      QStringLiteral("TEB Bank"),
      QStringLiteral("Ziraat Bank"),
  };
  return banks;
}

BanksRepository::BanksRepository(std::shared_ptr<FirmRow> row) : row_(std::move(row)) {}

Stream<QStringList> BanksRepository::watch(const QString& firmId) {
  return row_->watch(firmId, QStringLiteral("banks")).map([](const Json& value) {
    QStringList banks;
    // ["NLB Banka", 7] gives one bank; null, [], "NLB Banka" and [7] leave the list empty and so
    // give the defaults.
    if (value.is_array()) {
      for (const Json& item : value)
        if (item.is_string()) banks.append(QString::fromStdString(item.get<std::string>()));
    }
    return banks.isEmpty() ? defaultBanks() : banks;
  });
}

Future<void> BanksRepository::save(const QString& firmId, const QStringList& banks) {
  Json list = Json::array();
  for (const QString& bank : banks) list.push_back(bank.toStdString());
  // An empty list is stored as [], which watch then turns into the defaults.
  return row_->update(firmId, {{"banks", std::move(list)}});
}

const Provider<std::shared_ptr<BanksRepository>> banksRepositoryProvider(
    [](Ref& ref) { return std::make_shared<BanksRepository>(ref.watch(firmRowProvider)); },
    {.name = "banksRepositoryProvider", .keepAlive = true});

const StreamProvider<QStringList> firmBanksProvider(
    [](Ref& ref) {
      return firmScoped<QStringList>(ref, defaultBanks(), [&ref](const QString& firmId) {
        return ref.watch(banksRepositoryProvider)->watch(firmId);
      });
    },
    {.name = "firmBanksProvider", .keepAlive = true});

}  // namespace vt
