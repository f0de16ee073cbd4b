#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/deadlines/domain/deadline.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/firm/domain/closing_board.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The board's rows a search and a stage filter leave: the query is trimmed
// and lower-cased and matches the lower-cased name or the NUI.
QList<CompanyClosing> shownRows(const ClosingBoard& board, const QString& query,
                                const std::optional<ClosingStage>& stage);

// The deadline pill of the progress panel on `today`: the days left, "Due
// today" on the day, the days overdue after it; urgent below 4 days left.
struct DeadlinePill {
  QString text{};
  bool urgent = false;

  bool operator==(const DeadlinePill&) const = default;
};
DeadlinePill deadlinePill(const AppL10n& l10n, const QDate& today, const QDate& deadline);

// The today card's deadlines: the tax calendar of this month and the next
// with every obligation, and the agreements' instalments, due from today to
// a week ahead, the three earliest.
QList<Deadline> weekDeadlines(const QDate& today, const QList<TaxAgreement>& agreements);

}  // namespace vt
