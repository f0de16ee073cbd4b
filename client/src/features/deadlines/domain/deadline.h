#pragma once

#include <QDate>
#include <QString>

namespace vt {

// One filing or payment deadline: its code ("TV", "WM", "ATK", ...), title,
// date, and the period the filing covers.
struct Deadline {
  QString code{};
  QString title{};
  QDate date{};
  QString period{};

  bool operator==(const Deadline&) const = default;
};

}  // namespace vt
