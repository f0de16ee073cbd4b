#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/app_icon.h"

class QLabel;

namespace vt {

// Gives the text fields inside `form` the look of the sign-in forms: outlined
// with rounded corners, the primary colour when focused, roomy padding and
// 15.5-pixel typed text.
void authFieldsTheme(QWidget* form);

// One field of the sign-in forms: its label above, the input with an icon at
// the front, and the message of the last validation below it (hidden when
// there is none). The message stays until the form is validated again.
class AuthField : public QWidget {
  Q_OBJECT

 public:
  AuthField(const QString& objectName, AppIcon icon, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QString text() const { return input_->text(); }
  void setText(const QString& text) { input_->setText(text); }
  void setLabel(const QString& label);
  void setError(const std::optional<QString>& error);
  std::optional<QString> error() const { return error_; }

  // Hides the typed characters; with `toggle`, an eye button at the end
  // shows or hides them (setRevealed).
  void makeSecret(bool toggle);
  void setRevealed(bool revealed);
  bool isRevealed() const { return input_->echoMode() == QLineEdit::Normal; }
  // The eye button, when the field has one.
  QAction* revealAction() const { return reveal_; }

 private:
  QLabel* label_ = nullptr;
  QLineEdit* input_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QAction* reveal_ = nullptr;
  std::optional<QString> error_;
};

}  // namespace vt
