#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/l10n/app_l10n.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QDateTimeEdit;
class QWidget;

namespace vt {

// One line of a summary: the label taking the width, the value on the right
// in the monospaced style (its strong weight when `strong`).
QWidget* sumLine(const QString& label, const QString& value, bool strong = false, QWidget* parent = nullptr);

// A rental's price as a box of sum lines: the days at the rate, the
// discount, each extra, the return's lump sum and the total.
QWidget* quoteBox(const AppL10n& l10n, const VehicleRental& rental, QWidget* parent = nullptr);

// A drop-down of `options` showing `value` when it is one of them, else
// nothing; a choice hands its option on. Each option reads as `shown`
// gives it, when given (a stored value in the window's language).
QComboBox* choiceField(const QString& name, const QList<QString>& options, const QString& value,
                       std::function<void(const QString&)> onChosen, QWidget* parent = nullptr,
                       const std::function<QString(const QString&)>& shown = {});

// A local date and time ("dd.MM.yyyy HH:mm") with its calendar, bounded to
// 1 January 2000 – 1 January 2100; a changed moment is handed on.
QDateTimeEdit* dateTimeField(const QString& name, const QDateTime& value,
                             std::function<void(const QDateTime&)> onChanged, QWidget* parent = nullptr);

// A failed command as the desk says it: a save refused because another
// contract holds the car names that contract; any other failure its text.
QString rentErrorText(const AppL10n& l10n, const std::exception_ptr& error);

// A one-line text field named `name` holding `text`.
QLineEdit* lineField(const QString& name, const QString& text, QWidget* parent);
// A few lines of text (a condition, a note) named `name` holding `text`.
QPlainTextEdit* linesField(const QString& name, const QString& text, QWidget* parent);

// A dialog's title, wrapping rather than widening the dialog for a long
// car name.
QLabel* formTitle(const QString& text, QWidget* parent);

// Where the field `index` of a row of fields stands in its grid (row,
// column): side by side, or compact, on a narrow window, one under another.
inline std::pair<int, int> fieldCell(bool compact, int index) {
  return compact ? std::pair{index, 0} : std::pair{0, index};
}

// The row of a form's buttons: at the right, or compact, one over another
// across the whole width with the first added at the foot.
QBoxLayout* buttonRow(bool compact);

// A message line in the error colour, hidden until shown.
QLabel* problemLabel(const QString& name, QWidget* parent = nullptr);
// Shows the message, or hides the line for none.
void showProblem(QLabel* label, const std::optional<QString>& message);
// A caption over its field, with the field's message line under it.
QWidget* labelledField(const QString& caption, QWidget* field, QLabel* problem = nullptr);

}  // namespace vt
