#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace vt {

// One text field of the company forms: its label above, the input, and the
// message of the last check below it (hidden when there is none).
class FormField : public QWidget {
  Q_OBJECT

 public:
  explicit FormField(const QString& objectName, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QString text() const { return input_->text(); }
  void setText(const QString& text) { input_->setText(text); }
  void setLabel(const QString& label);
  QString label() const;
  // Shows the message under the field and marks the input; none clears both.
  void setError(const std::optional<QString>& error);
  const std::optional<QString>& error() const { return error_; }

 private:
  QLabel* label_ = nullptr;
  QLineEdit* input_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  std::optional<QString> error_;
};

}  // namespace vt
