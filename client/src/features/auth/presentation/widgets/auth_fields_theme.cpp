/*
 * Styles and drives the labelled inputs of the sign-in forms. authFieldsTheme() sets one style
 * sheet on the form, and AuthField::setError() switches an input between its normal and error
 * rules through a dynamic property, so the two depend on the same property name and values.
 */
#include "features/auth/presentation/widgets/auth_fields_theme.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/theme/app_theme.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kEye{0xe8f4};
constexpr AppIcon kEyeCrossed{0xe8f5};

QColor iconColour() { return AppTheme::dark().muted(); }

}  // namespace

void authFieldsTheme(QWidget* form) {
  const ColorScheme& colours = AppTheme::dark().colors();
  // Focus widens the border from 1 to 2 pixels and trims the padding by 1, so the inset stays at
  // 17 and 16 pixels and the text doesn't move. %3 appears twice and takes the error colour in
  // both places.
  form->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 16px 15px; "
                                     "font-size: 15.5px; }"
                                     "QLineEdit:focus { border: 2px solid %2; padding: 15px 14px; }"
                                     "QLineEdit[error=\"true\"] { border: 1px solid %3; }"
                                     "QLineEdit[error=\"true\"]:focus { border: 2px solid %3; }")
                          .arg(colours.outline.name(), colours.primary.name(), colours.error.name()));
}

// The inner widgets derive their object names from the given one: "email" yields "emailInput" and
// "emailError".
AuthField::AuthField(const QString& objectName, AppIcon icon, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  label_ = makeLabel(QString(), TextRole::labelLarge, this);
  input_ = new QLineEdit(this);
  input_->setObjectName(objectName + QStringLiteral("Input"));
  if (!icon.isNull()) input_->addAction(icon.toIcon(20, iconColour()), QLineEdit::LeadingPosition);
  errorLabel_ = makeLabel(QString(), TextRole::bodySmall, this);
  errorLabel_->setObjectName(objectName + QStringLiteral("Error"));
  errorLabel_->setWordWrap(true);
  setTone(errorLabel_, QStringLiteral("error"));
  errorLabel_->hide();
  label_->setBuddy(input_);
  column->addWidget(label_);
  column->addWidget(input_);
  column->addWidget(errorLabel_);
  // setFocus() on the field lands in the input, which SignUpScreen relies on when Return moves
  // from field to field.
  setFocusProxy(input_);
}

void AuthField::setLabel(const QString& label) { label_->setText(label); }

// An empty optional clears the error. An empty string still counts as one and turns the border to
// the error colour.
void AuthField::setError(const std::optional<QString>& error) {
  error_ = error;
  errorLabel_->setText(error.value_or(QString()));
  errorLabel_->setVisible(error.has_value());
  input_->setProperty("error", error.has_value() ? QStringLiteral("true") : QStringLiteral("false"));
  // Qt doesn't re-evaluate property selectors when a property changes; without this pair the old
  // border would stay.
  input_->style()->unpolish(input_);
  input_->style()->polish(input_);
}

void AuthField::makeSecret(bool toggle) {
  input_->setEchoMode(QLineEdit::Password);
  // A repeated call masks the text again but doesn't add a second eye.
  if (!toggle || reveal_) return;
  reveal_ = input_->addAction(kEye.toIcon(20, iconColour()), QLineEdit::TrailingPosition);
  reveal_->setObjectName(objectName() + QStringLiteral("Reveal"));
}

// Works on a field without an eye too; then only the echo mode changes.
void AuthField::setRevealed(bool revealed) {
  input_->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
  // The open eye offers to show, the crossed eye to hide.
  if (reveal_) reveal_->setIcon((revealed ? kEyeCrossed : kEye).toIcon(20, iconColour()));
}

}  // namespace vt
