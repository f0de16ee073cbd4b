#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QDateEdit;

namespace vt {

struct DateFieldOptions {
  // The calendar runs from `first` to 1 January 2100.
  QDate first = QDate(2000, 1, 1);
  // Where the calendar of an empty field opens; none: today.
  std::function<QDate()> emptyOpensOn{};
  // What an empty field shows.
  QString emptyText = QStringLiteral(" ");
};

// A date field ("dd.MM.yyyy") with its calendar. An optional date shows the
// empty text while none is set, and its calendar then opens on the month of
// `emptyOpensOn` without picking it; a picked date is handed on.
QDateEdit* dateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                     DateFieldOptions options = {});

// `dateField` with a clear button (named `name` + "Clear") beside it while a
// date is set; clearing empties the field and runs `onCleared`.
QWidget* clearableDateField(const QString& name, std::optional<QDate> date, std::function<void(const QDate&)> onPicked,
                            std::function<void()> onCleared, DateFieldOptions options = {});

}  // namespace vt
