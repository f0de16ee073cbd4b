#pragma once

#include <QString>
#include <optional>

namespace vt {

// A figure against the same figure last month.
struct MonthChange {
  // (current − previous) / |previous| × 100; none when last month was 0.
  std::optional<double> percent{};
  bool rising = false;
  // Rising, or falling for a figure where lower is better; no change is good.
  bool good = false;

  // "+12 %", "-4 %", "-0 %": the sign, the whole percent, " %". Empty when
  // there is no percent.
  QString text() const;

  bool operator==(const MonthChange&) const = default;
};

MonthChange monthChange(double current, double previous, bool lowerIsBetter = false);

}  // namespace vt
