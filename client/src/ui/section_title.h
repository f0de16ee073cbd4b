#pragma once

#include <QWidget>

class QLabel;

namespace vt {

// A section's title in a row with an optional view at its right, and 12
// pixels of space below.
class SectionTitle : public QWidget {
  Q_OBJECT

 public:
  explicit SectionTitle(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);

  void setTitle(const QString& title);

 private:
  QLabel* title_ = nullptr;
};

}  // namespace vt
