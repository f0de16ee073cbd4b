#include "platform/observers/provider_logger.h"

#include "platform/async/async_errors.h"

namespace vt {

Q_LOGGING_CATEGORY(stateLog, "vantorel.state")

void ProviderLogger::providerDidFail(const ProviderBase& provider, const std::exception_ptr& error,
                                     ProviderContainer&) {
  // C++ exceptions carry no stack trace; the error's message is what we have.
  qCWarning(stateLog).noquote() << QString::fromStdString(provider.displayName()) + QStringLiteral(" failed")
                                << "\n  error:" << errorMessage(error);
}

}  // namespace vt
