#pragma once

#include <QWidget>

#include "ui/app_icon.h"

class QLabel;
class QVBoxLayout;

namespace vt {

// A centred panel for "nothing here" and for failures: an icon in a circle,
// an optional title, a message and an optional action, at most 420 wide.
class EmptyState : public QWidget {
  Q_OBJECT

 public:
  EmptyState(AppIcon icon, const QString& title, const QString& message, QWidget* action = nullptr,
             QWidget* parent = nullptr);

  void setIcon(AppIcon icon);
  void setTitle(const QString& title);
  void setMessage(const QString& message);
  // Replaces the action (the previous one is deleted); null removes it.
  void setAction(QWidget* action);

 private:
  class IconCircle;
  IconCircle* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
  QWidget* action_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace vt
