#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

class FirmRow;

// The settings of a firm: its own company when it is an accounting office,
// whether it is one, and its name, from the firm's row. Streams are live; a
// missing or mistyped value reads as no office company, not an office and
// an empty name.
class FirmSettingsRepository {
 public:
  explicit FirmSettingsRepository(std::shared_ptr<FirmRow> row);

  Stream<std::optional<QString>> watchOfficeCompany(const QString& firmId);
  Future<void> setOfficeCompany(const QString& firmId, const QString& companyId);
  Stream<bool> watchIsOffice(const QString& firmId);
  Future<void> setIsOffice(const QString& firmId, bool value);
  Stream<QString> watchName(const QString& firmId);

 private:
  std::shared_ptr<FirmRow> row_;
};

extern const Provider<std::shared_ptr<FirmSettingsRepository>> firmSettingsRepositoryProvider;

// The signed-in user's firm's settings; without a user or a firm: none,
// false and "".
extern const StreamProvider<std::optional<QString>> officeCompanyIdProvider;
extern const StreamProvider<bool> firmIsOfficeProvider;
extern const StreamProvider<QString> firmNameProvider;

}  // namespace vt
