#pragma once

#include <QDate>
#include <QString>

#include "features/deadlines/domain/deadline.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The colour role of a status text: done (tertiary), error, muted, normal.
enum class StatusTone { done, error, muted, normal };

struct DeadlineStatus {
  QString text{};
  StatusTone tone = StatusTone::normal;

  bool operator==(const DeadlineStatus&) const = default;
};

// A calendar deadline's status on `today`: "✓" when ticked, else the days
// left, "Due today" on the due day (in the error colour) and the days
// overdue from the day after.
DeadlineStatus calendarStatus(const AppL10n& l10n, const Deadline& deadline, bool ticked, const QDate& today);

// An instalment's status on `today`: "Paid" with its day, "Due today", the
// days overdue or left, in calendar days.
DeadlineStatus instalmentStatus(const AppL10n& l10n, const Instalment& instalment, const QDate& today);

// The tone's name for setTone (empty for normal).
QString toneName(StatusTone tone);

// A percentage as typed back: up to two decimals, no trailing zeros (20,
// 12.5, 12.25).
QString percentText(double percent);

}  // namespace vt
