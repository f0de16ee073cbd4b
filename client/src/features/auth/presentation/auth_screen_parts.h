#pragma once

#include <QString>
#include <exception>

class QPushButton;
class QWidget;

namespace vt {

class ProviderContainer;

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
