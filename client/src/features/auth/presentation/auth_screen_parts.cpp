/*
 * Builds the widgets the sign-in pages share and sorts their errors. plainColumn gives the bare
 * column that both the scaffold filler and the form builder start from. The error helpers rethrow
 * the stored exception to learn its type, so they need a non-null error.
 */
#include "features/auth/presentation/auth_screen_parts.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/domain/auth_failure.h"
#include "features/auth/presentation/auth_error_message.h"
#include "features/auth/presentation/widgets/auth_fields_theme.h"
#include "features/auth/presentation/widgets/auth_scaffold.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "platform/utils/validators.h"

namespace vt {

AuthScaffold* fillWithAuthScaffold(QWidget* page, ProviderContainer& container) {
  auto* scaffold = new AuthScaffold(container, page);
  plainColumn(page)->addWidget(scaffold);
  return scaffold;
}

QVBoxLayout* plainColumn(QWidget* widget) {
  // This constructor installs the layout on `widget`, which therefore must not have a layout yet.
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

QWidget* newAuthForm(QVBoxLayout*& fields, QWidget* parent) {
  auto* form = new QWidget(parent);
  authFieldsTheme(form);
  fields = plainColumn(form);
  // Replaces the zero spacing plainColumn has just set; the margins stay 0 while the fields stand
  // 12 apart.
  fields->setSpacing(12);
  return form;
}

bool isAuthFailure(const std::exception_ptr& error, AuthFailure failure) {
  try {
    std::rethrow_exception(error);
  } catch (const AuthException& exception) {
    return exception.failure() == failure;
  } catch (...) {
    return false;
  }
}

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
    // authErrorMessage would reduce this error to the generic text; here its own text is kept.
    return errorMessage(error);
  }
}

Validators authValidators(ProviderContainer& container) { return Validators(container.read(appL10nProvider)); }

}  // namespace vt
