#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vt {

// Stored by name.
enum class ClosingStage { processing, review, ready, submitted };

QString toName(ClosingStage stage);
std::optional<ClosingStage> closingStageFromName(const QString& name);

// A client's month-end closing.
struct PeriodClosing {
  QString id{};
  QString companyId{};
  // The month key (2025-03).
  QString period{};
  // None while the stage follows the flags.
  std::optional<ClosingStage> stage{};
  bool booksDone = false;
  bool vatDone = false;
  bool payrollDone = false;
  bool submittedDone = false;
  QString note{};
  std::optional<QDateTime> updatedAt{};

  bool operator==(const PeriodClosing&) const = default;
};

}  // namespace vt
