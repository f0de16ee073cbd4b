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
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/app_route_table.h"
#include "bench_measure.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/closing_board.h"
#include "features/firm/domain/periods.h"
#include "features/firm/presentation/firm_dashboard_screen.h"
#include "features/settings/data/firm_settings_repository.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/state/watcher.h"

namespace vt {
namespace {

using vt::bench::median;
using vt::bench::timedMs;

constexpr int kCompanies = 500;
constexpr int kMonths = 24;
constexpr int kEmployees = 3000;
constexpr int kRounds = 21;

ClosingBoardInput records() {
  ClosingBoardInput in;
  const QDate last(2026, 11, 1);
  in.period = Periods::monthKey(last);
  for (int c = 0; c < kCompanies; ++c) {
    const QString id = QStringLiteral("company-%1").arg(c, 3, 10, QLatin1Char('0'));
    in.companies << Company{.id = id, .name = QStringLiteral("Client %1").arg((c * 7919) % kCompanies),
                            .isVatRegistered = c % 3 != 0};
    for (int m = 0; m < kMonths; ++m) {
      const QDate month = last.addMonths(-m);
      const QString key = Periods::monthKey(month);
      if ((c + m) % 4 != 0) {
        in.books << AtkBook{.companyId = id, .kind = BookKind::sales, .period = key};
        in.books << AtkBook{.companyId = id, .kind = BookKind::purchases, .period = key};
      }
      if (c % 3 != 0) in.declarations << Declaration{.companyId = id, .type = DeclarationType::tv, .period = key,
                                                     .status = m > 0 ? DeclarationStatus::submitted : DeclarationStatus::draft};
      in.declarations << Declaration{.companyId = id, .type = DeclarationType::wm, .period = key,
                                     .status = DeclarationStatus::submitted};
      if ((c + m) % 5 == 0) in.closings << PeriodClosing{.id = PeriodClosing::idFor(id, key), .companyId = id,
                                                         .period = key, .booksDone = true};
    }
  }
  for (int e = 0; e < kEmployees; ++e) {
    const QString company = in.companies[e % kCompanies].id;
    in.employees << Employee{.id = QStringLiteral("e%1").arg(e), .companyId = company, .isActive = e % 10 != 0};
    for (int m = 0; m < kMonths; ++m) {
      const QDate month = last.addMonths(-m);
      in.payslips << Payslip{.companyId = company, .year = month.year(), .month = month.month()};
    }
  }
  return in;
}

// Every record filed under its company: the least a board must read.
int floorOf(const ClosingBoardInput& in) {
  QHash<QString, int> filed;
  for (const Company& company : in.companies) filed.insert(company.id, 0);
  for (const AtkBook& book : in.books) ++filed[book.companyId];
  for (const PeriodClosing& closing : in.closings) ++filed[closing.companyId];
  for (const Declaration& declaration : in.declarations) ++filed[declaration.companyId];
  for (const Employee& employee : in.employees) ++filed[employee.companyId];
  for (const Payslip& payslip : in.payslips) ++filed[payslip.companyId];
  int total = 0;
  for (int count : filed) total += count;
  return total;
}

// The input of the live page: the month being closed today, so that the
// page's own month is the one the records fill.
ClosingBoardInput liveRecords() {
  ClosingBoardInput in = records();
  const QDate month = Periods::closingMonth(QDate::currentDate());
  const QString from = in.period;
  const QString to = Periods::monthKey(month);
  for (AtkBook& book : in.books)
    if (book.period == from) book.period = to;
  for (Declaration& declaration : in.declarations)
    if (declaration.period == from) declaration.period = to;
  for (PeriodClosing& closing : in.closings)
    if (closing.period == from) {
      closing.id = PeriodClosing::idFor(closing.companyId, to);
      closing.period = to;
    }
  for (Payslip& payslip : in.payslips)
    if (QDate(payslip.year, payslip.month, 1) == QDate(2026, 11, 1)) {
      payslip.year = month.year();
      payslip.month = month.month();
    }
  in.period = to;
  return in;
}

// A container over the local backend whose firm has the records' companies
// and lists; the closings are stored in its closings repository, whose
// stream the page hears.
std::unique_ptr<ProviderContainer> liveContainer(const ClosingBoardInput& in, const QString& preferences) {
  auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
      sharedPreferencesProvider.overrideWithValue(PreferencesStore::openFile(preferences)),
      backendProvider.overrideWithValue(Backend::local),
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
      companiesStreamProvider.overrideWithValue(in.companies),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      demoDayProvider.overrideWithValue(std::nullopt),
      officeCompanyIdProvider.overrideWithValue(std::optional<QString>()),
      firmBooksProvider.overrideWithValue(in.books),
      firmDeclarationsProvider.overrideWithValue(in.declarations),
      firmEmployeesProvider.overrideWithValue(in.employees),
      firmPayslipsProvider.overrideWithValue(in.payslips),
      firmTaxAgreementsProvider.overrideWithValue(QList<TaxAgreement>{}),
      firmInvoicesProvider.overrideWithValue(QList<Invoice>{}),
      firmRentsProvider.overrideWithValue(QList<RentContract>{}),
      firmDevicesProvider.overrideWithValue(QList<FiscalDevice>{}),
  });
  auto closings = container->read(closingsRepositoryProvider);
  for (const PeriodClosing& closing : in.closings) waitFor(closings->upsert(closing));
  return container;
}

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
    for (const CompanyClosing& row : board.closings)
      lines << row.company.name + QStringLiteral(" · ") + stageLabel(l10n, row.stage) +
                   QStringLiteral(" · %1/%2").arg(row.done()).arg(row.steps());
    model_.setStringList(lines);
  }

  Watcher watcher_;
  QStringListModel model_;
};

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
  auto* view = new PlainList(*list.container);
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
