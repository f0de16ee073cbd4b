#include "platform/data/stored_day.h"

#include <QRegularExpression>
#include <string>

namespace vt {

std::optional<QDate> storedDay(const RowReader& read, const char* key) {
  const Json& value = read.column(key);
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text == QLatin1String("infinity") || text == QLatin1String("-infinity")) return std::nullopt;
    static const QRegularExpression farYear(QStringLiteral("^(\\d{4,})-(\\d\\d)-(\\d\\d)( BC)?$"));
    const QRegularExpressionMatch far = farYear.match(text);
    if (far.hasMatch() && (far.capturedLength(1) > 4 || far.capturedLength(4) > 0)) {
      const int year = far.captured(1).toInt();
      const QDate day(far.capturedLength(4) > 0 ? -year : year, far.captured(2).toInt(), far.captured(3).toInt());
      if (day.isValid()) return day;
    }
  }
  return read.day(key);
}

}  // namespace vt
