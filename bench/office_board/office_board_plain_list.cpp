/*
 * Shows the closing board as plain text, one line per company. The view hands refresh() to its
 * watcher as the callback and also runs it once at construction, so the list is filled from the
 * start. Each refresh reads the providers again, builds a whole new board and replaces the model's
 * strings. The factory at the end returns the view without a parent, so the caller has to give it
 * one or delete it.
 */
#include <QStringListModel>

#include "features/firm/data/firm_lists.h"
#include "features/firm/domain/periods.h"
#include "office_board_live.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/watcher.h"

namespace vt::bench {
namespace {

// A list with no value yet counts as empty, so the board can be built before the providers have
// delivered.
template <class T>
QList<T> listOf(const AsyncValue<QList<T>>& value) {
  return value.valueOrNull() ? *value.valueOrNull() : QList<T>{};
}

// The plain list: the board's rows from the same lists, one line each, in
// a list view.
class PlainList : public QListView {
 public:
  explicit PlainList(ProviderContainer& container) : watcher_(container, [this] { refresh(); }) {
    setModel(&model_);
    refresh();
  }

 private:
  void refresh() {
    const ClosingBoard board = ClosingBoard::build({.books = listOf(watcher_.watch(firmBooksProvider)),
                                                    .closings = listOf(watcher_.watch(firmClosingsProvider)),
                                                    .companies = watcher_.watch(firmCompaniesProvider),
                                                    .declarations = listOf(watcher_.watch(firmDeclarationsProvider)),
                                                    .employees = listOf(watcher_.watch(firmEmployeesProvider)),
                                                    .payslips = listOf(watcher_.watch(firmPayslipsProvider)),
                                                    .period = Periods::monthKey(Periods::closingMonth(QDate::currentDate()))});
    const AppL10n& l10n = *watcher_.watch(appL10nProvider);
    QStringList lines;
    lines.reserve(board.closings.size());
    // The board's own order is kept; a row with two of four steps done ends in " · 2/4".
    for (const CompanyClosing& row : board.closings)
      lines << row.company.name + QStringLiteral(" · ") + stageLabel(l10n, row.stage) +
                   QStringLiteral(" · %1/%2").arg(row.done()).arg(row.steps());
    model_.setStringList(lines);
  }

  Watcher watcher_;
  QStringListModel model_;
};

}  // namespace

QListView* plainList(ProviderContainer& container) { return new PlainList(container); }

}  // namespace vt::bench
