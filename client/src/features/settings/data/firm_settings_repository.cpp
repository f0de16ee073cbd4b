/*
 * Turns raw JSON columns of the firm's row into typed settings and back. Each watch maps one
 * column of the row, and the setters write the same columns, so a saved value comes back through
 * the open watches without further calls. The stream providers tie the watches to the signed-in
 * user's firm.
 */
#include "features/settings/data/firm_settings_repository.h"

#include "features/auth/domain/firm_scope.h"
#include "features/settings/data/firm_row.h"
#include "platform/data/column_values.h"

namespace vt {

FirmSettingsRepository::FirmSettingsRepository(std::shared_ptr<FirmRow> row) : row_(std::move(row)) {}

Stream<std::optional<QString>> FirmSettingsRepository::watchOfficeCompany(const QString& firmId) {
  return row_->watch(firmId, QStringLiteral("office_company_id")).map([](const Json& value) -> std::optional<QString> {
    // Null stands for a missing row, a missing column or no company chosen; testing it before
    // textOf keeps "none" apart from a text.
    if (value.is_null()) return std::nullopt;
    return textOf(value);
  });
}

Future<void> FirmSettingsRepository::setOfficeCompany(const QString& firmId, const QString& companyId) {
  // The id is stored as text even when empty; this method writes no null.
  return row_->update(firmId, {{"office_company_id", companyId.toStdString()}});
}

Stream<bool> FirmSettingsRepository::watchIsOffice(const QString& firmId) {
  return row_->watch(firmId, QStringLiteral("is_office")).map([](const Json& value) {
    // The type test comes first because get<bool> throws on other types: null, 1 and the text
    // "true" all give false.
    return value.is_boolean() && value.get<bool>();
  });
}

Future<void> FirmSettingsRepository::setIsOffice(const QString& firmId, bool value) {
  return row_->update(firmId, {{"is_office", value}});
}

Stream<QString> FirmSettingsRepository::watchName(const QString& firmId) {
  return row_->watch(firmId, QStringLiteral("name")).map([](const Json& value) { return textOf(value); });
}

const Provider<std::shared_ptr<FirmSettingsRepository>> firmSettingsRepositoryProvider(
    [](Ref& ref) { return std::make_shared<FirmSettingsRepository>(ref.watch(firmRowProvider)); },
    {.name = "firmSettingsRepositoryProvider", .keepAlive = true});

const StreamProvider<std::optional<QString>> officeCompanyIdProvider(
    [](Ref& ref) {
      // The second argument is the value without a user or a firm, the same none that a null
      // column gives.
      return firmScoped<std::optional<QString>>(ref, std::optional<QString>(), [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchOfficeCompany(firmId);
      });
    },
    {.name = "officeCompanyIdProvider", .keepAlive = true});

const StreamProvider<bool> firmIsOfficeProvider(
    [](Ref& ref) {
      return firmScoped<bool>(ref, false, [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchIsOffice(firmId);
      });
    },
    {.name = "firmIsOfficeProvider", .keepAlive = true});

const StreamProvider<QString> firmNameProvider(
    [](Ref& ref) {
      return firmScoped<QString>(ref, QString(), [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchName(firmId);
      });
    },
    {.name = "firmNameProvider", .keepAlive = true});

}  // namespace vt
