#include "features/home/domain/month_change.h"

#include <cmath>

namespace vt {

QString MonthChange::text() const {
  if (!percent) return {};
  const double whole = std::round(*percent);
  QString digits = QString::number(std::fabs(whole), 'f', 0);
  // A fall that rounds to nothing still shows its sign.
  const QString sign = *percent >= 0 ? QStringLiteral("+") : QStringLiteral("-");
  return sign + digits + QStringLiteral(" %");
}

MonthChange monthChange(double current, double previous, bool lowerIsBetter) {
  if (previous == 0) return {};
  const double percent = (current - previous) / std::fabs(previous) * 100;
  return MonthChange{percent, percent >= 0, lowerIsBetter ? percent <= 0 : percent >= 0};
}

}  // namespace vt
