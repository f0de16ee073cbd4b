/*
 * Converts between the JSON list in the firm's row and a QStringList. Saving passes `changes_` to
 * updateFirm and watching listens to its stream, which is how a save reaches the open watches.
 */
#include "features/settings/data/supabase_banks_repository.h"

#include "features/settings/data/firm_row.h"

namespace vt {

SupabaseBanksRepository::SupabaseBanksRepository(std::shared_ptr<HostedData> client,
                                                 StreamController<RefreshEvent> changes)
    : client_(std::move(client)), changes_(std::move(changes)) {}

Stream<QStringList> SupabaseBanksRepository::watch(const QString& firmId) {
  return watchFirmColumn(client_, firmId, QStringLiteral("banks"), changes_.stream()).map([](const Json& value) {
    QStringList banks;
    if (value.is_array()) {
      for (const Json& item : value)
        if (item.is_string()) banks.append(QString::fromStdString(item.get<std::string>()));
    }
    // Tested after filtering, so a list holding only numbers gives the defaults too.
    return banks.isEmpty() ? defaultBanks() : banks;
  });
}

Future<void> SupabaseBanksRepository::save(const QString& firmId, const QStringList& banks) {
  // Starts as an array because a default Json is null: an empty list must go out as [].
  Json list = Json::array();
  for (const QString& bank : banks) list.push_back(bank.toStdString());
  return updateFirm(client_, firmId, {{"banks", std::move(list)}}, changes_);
}

}  // namespace vt
