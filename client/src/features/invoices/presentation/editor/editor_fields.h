#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QDateEdit;

namespace vt {

// A field under its small muted caption, `width` wide (0: free).
QWidget* captioned(QLabel* caption, QWidget* field, int width = 0);
QLabel* captionLabel(const QString& text = {});
// A line edit whose every edit is handed on; `numeric` asks for a number pad.
QLineEdit* textField(const QString& name, const QString& text, std::function<void(const QString&)> onEdited,
                     bool numeric = false);
// A date field with the calendar from 1 January 2015 to 1 January 2100. An
// optional date shows empty while none is set, and its calendar then opens on
// the month `emptyOpensInDays` days from today; a picked date is handed on.
QDateEdit* dateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                     int emptyOpensInDays = 0);

// `dateField` with a clear button (named `name` + "Clear") beside it while a
// date is set; clearing empties the field and runs `onCleared`.
QWidget* clearableDateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                            std::function<void()> onCleared, int emptyOpensInDays = 0);

}  // namespace vt
