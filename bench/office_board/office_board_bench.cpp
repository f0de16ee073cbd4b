// The board of the month being closed for 500 clients with 24 months of
// declarations, books, payslips of 3,000 employees and closing records,
// against a floor that reads the same lists once and files every record
// under its company (what any board must do at least). Both sides run in
// interleaved rounds over the same lists and check their results; medians.
//
// Then the live page: one closing stored in the closings repository, heard
// on the firm's closings stream, to the next drawn office board (the page as
// the office sees it, 1280x800, offscreen), against a plain list view of the
// same 500 rows (the board's rows computed from the same lists, one line of
// text each) fed by the same stream. Each round stores one change for the
// first client, on each side in turn, the order alternating; a side's time
// runs from the write to the end of the window's repaint that shows it.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/app_route_table.h"
#include "bench_measure.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/closing_board.h"
#include "features/firm/domain/periods.h"
#include "features/firm/presentation/firm_dashboard_screen.h"
#include "navigation/app_router.h"
#include "office_board_live.h"
#include "office_board_records.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"

namespace vt {
namespace {

using vt::bench::floorOf;
using vt::bench::kCompanies;
using vt::bench::liveContainer;
using vt::bench::liveRecords;
using vt::bench::median;
using vt::bench::plainList;
using vt::bench::records;
using vt::bench::timedMs;

constexpr int kRounds = 21;

struct LiveSide {
  const char* name = "";
  std::unique_ptr<ProviderContainer> container{};
  std::unique_ptr<QWidget> window{};
  std::function<QString()> shownStage{};  // the first client's stage as drawn
  std::vector<double> times{};
};

// One closing of the first client written; the time until the window has
// drawn it.
double changeOnce(LiveSide& side, const QString& companyId, const QString& period, ClosingStage stage) {
  const AppL10n& l10n = *side.container->read(appL10nProvider);
  const QString expected = stageLabel(l10n, stage);
  auto closings = side.container->read(closingsRepositoryProvider);
  drainEvents();
  return timedMs([&] {
    Future<void> write = closings->upsert(
        PeriodClosing{.id = PeriodClosing::idFor(companyId, period), .companyId = companyId, .period = period, .stage = stage});
    const auto start = std::chrono::steady_clock::now();
    while (!side.shownStage().contains(expected)) {
      QCoreApplication::processEvents();
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) std::abort();
    }
    side.window->repaint();
  });
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using namespace vt;
  const ClosingBoardInput in = records();
  const int expected = static_cast<int>(in.companies.size() + in.books.size() + in.closings.size() +
                                        in.declarations.size() + in.employees.size() + in.payslips.size()) -
                       kCompanies;
  std::vector<double> board;
  std::vector<double> floor;
  for (int round = 0; round < kRounds; ++round) {
    floor.push_back(timedMs([&] {
      if (floorOf(in) != expected) std::abort();
    }));
    board.push_back(timedMs([&] {
      const ClosingBoard built = ClosingBoard::build(in);
      if (built.closings.size() != kCompanies || built.steps() == 0) std::abort();
    }));
  }
  std::printf("records: %d books, %d declarations, %d payslips, %d closings\n", static_cast<int>(in.books.size()),
              static_cast<int>(in.declarations.size()), static_cast<int>(in.payslips.size()),
              static_cast<int>(in.closings.size()));
  std::printf("board %.2f ms, floor %.2f ms (medians of %d interleaved rounds): %.2fx\n", median(board), median(floor),
              kRounds, median(board) / median(floor));

  const ClosingBoardInput live = liveRecords();
  QTemporaryDir folder;
  AppRouter router(appRouteTable(), QStringLiteral("/zyra"));
  LiveSide page{.name = "board", .container = liveContainer(live, folder.filePath(QStringLiteral("board.ini")))};
  LiveSide list{.name = "plain list", .container = liveContainer(live, folder.filePath(QStringLiteral("list.ini")))};
  auto* screen = new FirmDashboardScreen(*page.container, router);
  page.window.reset(screen);
  QListView* view = plainList(*list.container);
  list.window.reset(view);
  const QString first = ClosingBoard::build(live).closings.first().company.id;
  page.shownStage = [screen, first] {
    auto* card = screen->findChild<QWidget*>(QStringLiteral("card:") + first);
    auto* stage = card ? card->findChild<QLabel*>(QStringLiteral("cardStage")) : nullptr;
    return stage ? stage->text() : QString();
  };
  list.shownStage = [view] { return view->model()->index(0, 0).data().toString(); };
  for (LiveSide* side : {&page, &list}) {
    side->window->resize(1280, 800);
    side->window->show();
    if (!runEventsUntil([&] { return !side->shownStage().isEmpty(); }, std::chrono::seconds(60))) std::abort();
    drainEvents();
  }
  const ClosingStage stages[] = {ClosingStage::review, ClosingStage::ready, ClosingStage::submitted};
  // A first change on each side, not counted: the first paint of what the
  // change shows (fonts, icons) is no part of a change.
  for (LiveSide* side : {&page, &list}) changeOnce(*side, first, live.period, ClosingStage::processing);
  for (int round = 0; round < kRounds; ++round) {
    const ClosingStage stage = stages[round % 3];
    LiveSide* order[] = {round % 2 == 0 ? &page : &list, round % 2 == 0 ? &list : &page};
    for (LiveSide* side : order) side->times.push_back(changeOnce(*side, first, live.period, stage));
  }
  std::printf("live: one closing to the drawn window, %d clients, 1280x800 offscreen\n", kCompanies);
  std::printf("board %.2f ms, plain list %.2f ms (medians of %d interleaved rounds): %.2fx\n", median(page.times),
              median(list.times), kRounds, median(page.times) / median(list.times));
  page.window.reset();
  list.window.reset();
  return 0;
}
