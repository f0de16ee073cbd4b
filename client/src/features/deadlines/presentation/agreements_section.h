#pragma once

#include <QWidget>

#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class ErrorView;

// The selected company's tax payment agreements, newest signing first: what
// is paid and what comes next, the instalments to tick, and a menu to edit,
// void or reactivate, and delete. Every failed write shows its text.
class AgreementsSection : public QWidget {
  Q_OBJECT

 public:
  explicit AgreementsSection(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  void showFailure(const QString& message);

  Watcher watcher_;
  QLabel* title_ = nullptr;
  QPushButton* add_ = nullptr;
  QLabel* help_ = nullptr;
  QLabel* failure_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

}  // namespace vt
