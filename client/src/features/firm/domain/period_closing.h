#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

namespace vt {

// Stored by name.
enum class ClosingStage { processing, review, ready, submitted };

QString toName(ClosingStage stage);
std::optional<ClosingStage> closingStageFromName(const QString& name);

inline constexpr ClosingStage kClosingStages[] = {ClosingStage::processing, ClosingStage::review, ClosingStage::ready,
                                                  ClosingStage::submitted};

class AppL10n;
QString stageLabel(const AppL10n& l10n, ClosingStage stage);
// The same in both themes.
QColor stageColor(ClosingStage stage);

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

  // The company identifier, ":" and the month key: one record per client and month.
  static QString idFor(const QString& companyId, const QString& period);

  bool operator==(const PeriodClosing&) const = default;
};

}  // namespace vt
