#pragma once

#include <QString>
#include <exception>

#include "features/auth/domain/auth_failure.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vt {

class ProviderContainer;

class AuthScaffold;

// Puts a new AuthScaffold over the whole of `page`.
AuthScaffold* fillWithAuthScaffold(QWidget* page, ProviderContainer& container);

// A column without margins or spacing of its own, laid on `widget`.
QVBoxLayout* plainColumn(QWidget* widget);

// A new form of sign-in fields (look of authFieldsTheme) whose column puts
// 12 between its fields; `fields` receives that column.
QWidget* newAuthForm(QVBoxLayout*& fields, QWidget* parent = nullptr);

// Whether `error` is an AuthException for `failure`.
bool isAuthFailure(const std::exception_ptr& error, AuthFailure failure);

// A flat button of the sign-in pages (links to other pages, small actions).
QPushButton* authTextButton(const QString& objectName, QWidget* parent);

// A failed repository call as the recovery pages show it: the message of an
// authentication failure, else the error's own text.
class AppL10n;
QString authOrPlainErrorText(const AppL10n& l10n, const std::exception_ptr& error);

// The active language's validators: Validators over the texts of `container`.
class Validators;
Validators authValidators(ProviderContainer& container);

}  // namespace vt
