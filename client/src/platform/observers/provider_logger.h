#pragma once

#include <QLoggingCategory>

#include "platform/state/provider_base.h"

namespace vt {

// The log category of the provider container.
Q_DECLARE_LOGGING_CATEGORY(stateLog)

// Logs every provider failure as "<name> failed" with the error; the failure
// itself stays in the provider's state for whoever watches it.
class ProviderLogger : public ProviderObserver {
 public:
  void providerDidFail(const ProviderBase& provider, const std::exception_ptr& error,
                       ProviderContainer& container) override;
};

}  // namespace vt
