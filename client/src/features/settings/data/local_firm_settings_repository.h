#pragma once

#include "features/settings/data/firm_settings_repository.h"
#include "features/settings/data/firm_values.h"

namespace vt {

// The firm settings of the local backend, in memory: every firm starts as an
// accounting office without an office company, named "Zyra demo".
class LocalFirmSettingsRepository : public FirmSettingsRepository {
 public:
  Stream<std::optional<QString>> watchOfficeCompany(const QString& firmId) override;
  Future<void> setOfficeCompany(const QString& firmId, const QString& companyId) override;
  Stream<bool> watchIsOffice(const QString& firmId) override;
  Future<void> setIsOffice(const QString& firmId, bool value) override;
  Stream<QString> watchName(const QString& firmId) override;

 private:
  FirmValues<QString> officeCompanies_;
  FirmValues<bool> officeFlags_;
};

}  // namespace vt
