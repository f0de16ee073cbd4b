#pragma once

#include <QDate>
#include <QString>

namespace vt {

// One filing or payment deadline: its code ("TV", "WM", "ATK", ...), title,
// date, and the period the filing covers. KosovoCalendar::title gives the
// title in a window's language.
struct Deadline {
  QString code{};
  QString title{};
  QDate date{};
  QString period{};
  // A deadline no filing code names (a tax agreement's instalment) carries
  // its title in English and Serbian too; `title` is the Albanian one.
  QString titleEn{};
  QString titleSr{};

  // Calendar days from `today` to the due day: 0 on it, negative after it.
  int daysLeft(const QDate& today) const { return static_cast<int>(today.daysTo(date)); }
  // Late only from the day after the due day.
  bool isOverdue(const QDate& today) const { return date < today; }

  bool operator==(const Deadline&) const = default;
};

}  // namespace vt
