/*
 * Stacks a label, an input and an error message in a column, and derives the child object names
 * from the field's own, so "city" gives "cityInput" and "cityError".
 */
#include "ui/form_field.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/text_label.h"

namespace vt {

FormField::FormField(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = makeLabel(QString(), TextRole::labelMedium, this);
  input_ = new QLineEdit(this);
  input_->setObjectName(objectName + QStringLiteral("Input"));
  errorLabel_ = makeLabel(QString(), TextRole::bodySmall, this);
  errorLabel_->setObjectName(objectName + QStringLiteral("Error"));
  errorLabel_->setWordWrap(true);
  setTone(errorLabel_, QStringLiteral("error"));
  errorLabel_->hide();
  column->addWidget(label_);
  column->addWidget(input_);
  column->addWidget(errorLabel_);
}

void FormField::setLabel(const QString& label) { label_->setText(label); }

QString FormField::label() const { return label_->text(); }

void FormField::setError(const std::optional<QString>& error) {
  error_ = error;
  errorLabel_->setText(error.value_or(QString()));
  // Presence decides, not the text: an empty message still shows the label and marks the input.
  errorLabel_->setVisible(error.has_value());
  input_->setProperty("error", error ? QStringLiteral("true") : QStringLiteral("false"));
  // A changed property does not restyle a widget by itself; unpolishing and polishing again makes
  // style sheet rules that select on "error" apply.
  input_->style()->unpolish(input_);
  input_->style()->polish(input_);
}

}  // namespace vt
