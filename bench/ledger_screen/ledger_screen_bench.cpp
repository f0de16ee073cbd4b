// Opens the ledger screen on one company's year of journal lines (by default
// 250,000) and times, from the journal's arrival to the first frame drawn
// with its rows:
//   general ledger  the general-ledger tab: the balances indexed, the
//                   accounts' rows made, the table drawn;
//   journal         the journal tab: every entry and line indexed as a row,
//                   the table drawn;
//   floor           the same lines copied into a minimal QAbstractTableModel
//                   (account, debit, credit as text) under a plain QTableView,
//                   drawn.
// Each side starts from the entries in memory (generated once, not timed) and
// is torn down after its frame (not timed). Rounds are interleaved, the order
// turning each round; medians are reported with each side's ratio to the
// floor. Offscreen unless QT_QPA_PLATFORM says otherwise.
//
//   ledger_screen_bench [--lines N] [--rounds R]

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bench_measure.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/general_ledger_model.h"
#include "features/ledger/presentation/journal_table_model.h"
#include "features/ledger/presentation/ledger_screen.h"
#include "first_frame.h"
#include "journal_generator.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace {

using vt::bench::median;

using vt::JournalEntry;
using vt::bench::FirstFrame;

// The floor: the lines as plain rows.
class MinimalModel : public QAbstractTableModel {
 public:
  struct Row {
    QString account;
    double debit;
    double credit;
  };
  explicit MinimalModel(const QList<JournalEntry>& entries) {
    for (const JournalEntry& entry : entries)
      for (const vt::JournalLine& line : entry.lines) rows_.push_back({line.account, line.debit, line.credit});
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (index.column() == 0) return row.account;
    return QString::number(index.column() == 1 ? row.debit : row.credit, 'f', 2);
  }

 private:
  std::vector<Row> rows_;
};

double floorRun(const QList<JournalEntry>& entries) {
  QElapsedTimer clock;
  clock.start();
  auto model = std::make_unique<MinimalModel>(entries);
  auto view = std::make_unique<QTableView>();
  view->setModel(model.get());
  FirstFrame frame(view.get());
  view->resize(1280, 800);
  view->show();
  if (!vt::bench::waitForFrames({&frame})) std::abort();
  return clock.nsecsElapsed() / 1e6;
}

// The ledger screen on `tab`, its table found by name.
double screenRun(const QList<JournalEntry>& entries, int tab, const char* table) {
  QElapsedTimer clock;
  clock.start();
  vt::ProviderContainer container({
      vt::journalStreamProvider.overrideWithValue(entries),
      vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
  });
  auto screen = std::make_unique<vt::LedgerScreen>(container);
  screen->tabs()->setCurrentIndex(tab);
  auto* view = screen->findChild<QTableView*>(table);
  FirstFrame frame(view);
  screen->resize(1280, 800);
  screen->show();
  if (!vt::bench::waitForFrames({&frame})) std::abort();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  if (tab == 0 && screen->journalModel()->rowCount() <= entries.size()) std::abort();
  if (tab == 1 && screen->generalLedgerModel()->rowCount() == 0) std::abort();
  screen.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int lines = 250'000;
  int rounds = 15;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: ledger_screen_bench [--lines N] [--rounds R]\n");
      return 2;
    }
  }

  const QList<JournalEntry> entries =
      vt::bench::generateJournal({.lines = lines, .accounts = 100, .companies = 1, .firstYear = 2025, .years = 1});
  std::printf("%d lines in %lld entries of one company, %d rounds\n", lines, static_cast<long long>(entries.size()),
              rounds);

  const std::vector<std::function<double()>> sides{
      [&] { return screenRun(entries, 1, "generalLedgerTable"); },
      [&] { return screenRun(entries, 0, "journalTable"); },
      [&] { return floorRun(entries); },
  };
  // One round first that is not counted: fonts, styles and caches warm up.
  const std::vector<std::vector<double>> times = vt::bench::interleavedRounds(sides, rounds);

  const double floor = median(times[2]);
  std::printf("general ledger tab  median %8.1f ms  (%.2f x floor)\n", median(times[0]), median(times[0]) / floor);
  std::printf("journal tab         median %8.1f ms  (%.2f x floor)\n", median(times[1]), median(times[1]) / floor);
  std::printf("floor (plain view)  median %8.1f ms\n", floor);
  return 0;
}
