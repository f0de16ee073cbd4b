#pragma once

#include <QWidget>

#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vt {

class ChoiceChipRow;
class PageHeader;

// A signed-in user's report of a fault, wrong data, a stuck screen, a
// suggestion or anything else: a kind and a description, sent to the
// operator. A failed send keeps the description for another try.
class ReportProblemScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ReportProblemScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  Future<void> send();

  Watcher watcher_;
  int kind_ = 0;
  bool sending_ = false;
  PageHeader* header_ = nullptr;
  QLabel* kindLabel_ = nullptr;
  QWidget* chipsHolder_ = nullptr;
  ChoiceChipRow* chips_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QPushButton* send_ = nullptr;
};

}  // namespace vt
