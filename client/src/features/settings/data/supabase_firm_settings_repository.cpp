/*
 * Maps three columns of the firm's row to typed streams and writes two of them back. The writes
 * hand `changes_` to updateFirm, and the streams of those two columns listen to it, so both sides
 * must keep using the same controller.
 */
#include "features/settings/data/supabase_firm_settings_repository.h"

#include "features/settings/data/firm_row.h"
#include "platform/data/column_values.h"

namespace vt {

SupabaseFirmSettingsRepository::SupabaseFirmSettingsRepository(std::shared_ptr<HostedData> client,
                                                               StreamController<RefreshEvent> changes)
    : client_(std::move(client)), changes_(std::move(changes)) {}

Stream<std::optional<QString>> SupabaseFirmSettingsRepository::watchOfficeCompany(const QString& firmId) {
  return watchFirmColumn(client_, firmId, QStringLiteral("office_company_id"), changes_.stream())
      .map([](const Json& value) -> std::optional<QString> {
        // Null is caught before textOf, so that an unset column gives no company rather than a
        // text.
        if (value.is_null()) return std::nullopt;
        return textOf(value);
      });
}

Future<void> SupabaseFirmSettingsRepository::setOfficeCompany(const QString& firmId, const QString& companyId) {
  return updateFirm(client_, firmId, {{"office_company_id", companyId.toStdString()}}, changes_);
}

Stream<bool> SupabaseFirmSettingsRepository::watchIsOffice(const QString& firmId) {
  return watchFirmColumn(client_, firmId, QStringLiteral("is_office"), changes_.stream()).map([](const Json& value) {
    // The type is checked first because get<bool>() throws on a value that is not a boolean.
    return value.is_boolean() && value.get<bool>();
  });
}

Future<void> SupabaseFirmSettingsRepository::setIsOffice(const QString& firmId, bool value) {
  return updateFirm(client_, firmId, {{"is_office", value}}, changes_);
}

Stream<QString> SupabaseFirmSettingsRepository::watchName(const QString& firmId) {
  // No refresh stream is passed, since nothing in this class writes the name.
  return watchFirmColumn(client_, firmId, QStringLiteral("name"), std::nullopt).map([](const Json& value) {
    return textOf(value);
  });
}

}  // namespace vt
