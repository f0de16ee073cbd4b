/*
 * Holds each firm's office company and office flag in memory, and each setter returns a future
 * that is already complete.
 */
#include "features/settings/data/local_firm_settings_repository.h"

namespace vt {

Stream<std::optional<QString>> LocalFirmSettingsRepository::watchOfficeCompany(const QString& firmId) {
  return officeCompanies_.watch(firmId, [](const std::optional<QString>& companyId) { return companyId; });
}

Future<void> LocalFirmSettingsRepository::setOfficeCompany(const QString& firmId, const QString& companyId) {
  officeCompanies_.set(firmId, companyId);
  return Future<void>::value();
}

Stream<bool> LocalFirmSettingsRepository::watchIsOffice(const QString& firmId) {
  // Only a flag never set reads as true; a stored false stays false. The hosted repository reads a
  // missing flag as false instead.
  return officeFlags_.watch(firmId, [](const std::optional<bool>& isOffice) { return isOffice.value_or(true); });
}

Future<void> LocalFirmSettingsRepository::setIsOffice(const QString& firmId, bool value) {
  officeFlags_.set(firmId, value);
  return Future<void>::value();
}

Stream<QString> LocalFirmSettingsRepository::watchName(const QString&) {
  // The firm is ignored, as there is no setter for the name.
  return Stream<QString>::value(QStringLiteral("Zyra demo"));
}

}  // namespace vt
