#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/date_field.h"

class QLabel;
class QLineEdit;

namespace vt {

// A field under its small muted caption, `width` wide (0: free).
QWidget* captioned(QLabel* caption, QWidget* field, int width = 0);
QLabel* captionLabel(const QString& text = {});
// A line edit whose every edit is handed on; `numeric` asks for a number pad.
QLineEdit* textField(const QString& name, const QString& text, std::function<void(const QString&)> onEdited,
                     bool numeric = false);
// The invoice editor's dates run from 1 January 2015; an empty one's calendar
// opens `emptyOpensInDays` days from today.
DateFieldOptions invoiceDates(int emptyOpensInDays = 0);

}  // namespace vt
