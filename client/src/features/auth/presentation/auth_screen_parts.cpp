#include "features/auth/presentation/auth_screen_parts.h"

#include <QPushButton>

#include "core/l10n/app_l10n_provider.h"
#include "core/state/provider_container.h"
#include "core/async/async_errors.h"
#include "core/utils/validators.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/presentation/auth_error_message.h"

namespace vt {

QPushButton* authTextButton(const QString& objectName, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setProperty("variant", QStringLiteral("text"));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QString authOrPlainErrorText(const AppL10n& l10n, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AuthException&) {
    return authErrorMessage(l10n, error);
  } catch (...) {
    return errorMessage(error);
  }
}

Validators authValidators(ProviderContainer& container) { return Validators(container.read(appL10nProvider)); }

}  // namespace vt
