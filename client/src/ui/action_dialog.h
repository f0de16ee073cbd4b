#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

// A dialog of choices that ends in one action: a title with a subtitle and
// a close button, the body (given by the dialog that builds on this one), a
// message line (waiting, or a failure in the error colour) and Cancel beside
// the action. Close and Cancel reject the dialog; the action is the
// caller's to connect. While the run it starts goes on, `running` holds, so
// that a second press starts nothing; a failed run ends with its message and
// the dialog keeps what was chosen.
class ActionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ActionDialog(QWidget* parent = nullptr);

  // The texts of the title and window title, subtitle, Cancel and action.
  void setTexts(const QString& title, const QString& subtitle, const QString& cancel, const QString& action);
  // Shows `text` under the body (hidden when empty), in the error colour
  // when `error`.
  void showMessage(const QString& text, bool error);
  // Whether the body has room for two columns side by side (720 inside the
  // margins).
  bool sideBySide() const;

  QPushButton* closeButton() const { return close_; }
  QLabel* message() const { return message_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* actionButton() const { return action_; }

 protected:
  // The body between the titles and the message, taking the height left.
  void setBody(QWidget* body);
  void setBody(QLayout* body);
  // Shows the dialog's choices and texts again.
  virtual void refresh() = 0;

  bool running() const { return running_; }
  // A run begins, saying what it waits for.
  void startRun(const QString& waiting);
  // The run ends, saying `failure` in the error colour when there is one.
  void stopRun(const QString& failure = {});

 private:
  bool running_ = false;
  QVBoxLayout* root_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* action_ = nullptr;
};

}  // namespace vt
