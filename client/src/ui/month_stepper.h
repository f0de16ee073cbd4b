#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace vt {

// The first day of the month `steps` months from the month of `date`.
QDate stepMonth(const QDate& date, int steps);

// A month between a back and a forward chevron; each gives the first day of
// the month before or after.
class MonthStepper : public QWidget {
  Q_OBJECT

 public:
  MonthStepper(QDate month, const QString& label, std::function<void(QDate)> onChanged,
               QWidget* parent = nullptr);

  void setMonth(QDate month, const QString& label);
  QToolButton* backButton() const { return back_; }
  QToolButton* forwardButton() const { return forward_; }

 private:
  QDate month_;
  std::function<void(QDate)> onChanged_;
  QToolButton* back_;
  QLabel* label_;
  QToolButton* forward_;
};

}  // namespace vt
