#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The settings of a firm: its own company when it is an accounting office,
// whether it is one, and its name. Streams are live.
class FirmSettingsRepository {
 public:
  virtual ~FirmSettingsRepository() = default;
  virtual Stream<std::optional<QString>> watchOfficeCompany(const QString& firmId) = 0;
  virtual Future<void> setOfficeCompany(const QString& firmId, const QString& companyId) = 0;
  virtual Stream<bool> watchIsOffice(const QString& firmId) = 0;
  virtual Future<void> setIsOffice(const QString& firmId, bool value) = 0;
  virtual Stream<QString> watchName(const QString& firmId) = 0;
};

extern const Provider<std::shared_ptr<FirmSettingsRepository>> firmSettingsRepositoryProvider;

// The signed-in user's firm's settings; without a user or a firm: none,
// false and "".
extern const StreamProvider<std::optional<QString>> officeCompanyIdProvider;
extern const StreamProvider<bool> firmIsOfficeProvider;
extern const StreamProvider<QString> firmNameProvider;

}  // namespace vt
