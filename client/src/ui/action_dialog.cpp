/*
 * Lays out the shared frame of a dialog that ends in one action and tracks whether that action is
 * running. The constructor stacks titles, message and buttons in root_; the deriving dialog adds
 * its body with setBody() and its wording with setTexts(). startRun() and stopRun() set the flag
 * before calling the derived refresh(), which can therefore rely on running().
 */
#include "ui/action_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/text_label.h"

namespace vt {
namespace {

constexpr int kSide = 24;

QLabel* wrappedLabel(TextRole role) {
  // Made without a parent: it gets the dialog as its parent once it, or the layout holding it,
  // joins root_.
  auto* label = new QLabel;
  setTextStyle(label, role);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ActionDialog::ActionDialog(QWidget* parent) : QDialog(parent) {
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(kSide, 20, kSide, 16);
  root_->setSpacing(16);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = wrappedLabel(TextRole::headlineSmall);
  subtitle_ = wrappedLabel(TextRole::bodySmall);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  auto* top = new QHBoxLayout;
  top->addLayout(titles, 1);
  close_ = new QPushButton(QStringLiteral("✕"));
  close_->setProperty("variant", "text");
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  top->addWidget(close_, 0, Qt::AlignTop);
  root_->addLayout(top);

  message_ = wrappedLabel(TextRole::bodySmall);
  message_->hide();
  root_->addWidget(message_);
  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  cancel_ = new QPushButton;
  cancel_->setProperty("variant", "text");
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  action_ = new QPushButton;
  action_->setProperty("variant", "filled");
  actions->addWidget(cancel_);
  actions->addWidget(action_);
  root_->addLayout(actions);
}

void ActionDialog::setTexts(const QString& title, const QString& subtitle, const QString& cancel,
                            const QString& action) {
  setWindowTitle(title);
  title_->setText(title);
  subtitle_->setText(subtitle);
  cancel_->setText(cancel);
  action_->setText(action);
}

void ActionDialog::showMessage(const QString& text, bool error) {
  message_->setText(text);
  message_->setVisible(!text.isEmpty());
  setTone(message_, error ? QStringLiteral("error") : QString());
}

// Both margins come off first, so the dialog must be at least 768 wide: 768 - 48 = 720.
bool ActionDialog::sideBySide() const { return width() - 2 * kSide >= 720; }

void ActionDialog::startRun(const QString& waiting) {
  running_ = true;
  refresh();
  // Written after refresh(), so the waiting text stands even if a derived refresh() sets the
  // message line.
  showMessage(waiting, false);
}

void ActionDialog::stopRun(const QString& failure) {
  running_ = false;
  showMessage(failure, !failure.isEmpty());
  refresh();
}

// Index 1 is the place right after the titles. The frame's own rows have no stretch, so the body
// takes the spare height.
void ActionDialog::setBody(QWidget* body) { root_->insertWidget(1, body, 1); }

void ActionDialog::setBody(QLayout* body) { root_->insertLayout(1, body, 1); }

}  // namespace vt
