// Opens the statements page on one company's year of journal lines (by
// default 1,000,000) and times:
//   page       from the journal's arrival to the first frame drawn with this
//              year's income statement: the balances indexed, the four
//              statements computed, the card drawn;
//   floor      building the journal's Balances alone;
//   preset     on the open page, "This month" chosen to its frame;
//   tab        on the open page, the next statement's tab to its frame;
//   back       then the month's income statement again, kept from before;
//   workbook   the six sheets of the year made and written into memory.
// The entries are generated once (not timed). Rounds are interleaved, the
// order turning each round; medians with each side's ratio to the floor.
//
//   reports_screen_bench [--lines N] [--rounds R]

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/reports/presentation/reports_screen.h"
#include "features/reports/presentation/statements_workbook.h"
#include "journal_generator.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace {

using vt::JournalEntry;

// Notes every paint inside the page's content while it shows a statement.
class Frames : public QObject {
 public:
  explicit Frames(QWidget* screen) : view_(screen->findChild<QStackedWidget*>("reportsView")) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~Frames() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool drawn = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A paint of the statement's card or anything in it.
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* content = qobject_cast<QScrollArea*>(view_->currentWidget());
    if (content && content->objectName() == QLatin1String("reportsContent") && content->widget() &&
        content->widget()->isAncestorOf(static_cast<QWidget*>(watched)))
      drawn = true;
    return false;
  }

 private:
  QStackedWidget* view_;
};

void waitFor(Frames& frames) {
  QElapsedTimer clock;
  clock.start();
  while (!frames.drawn) {
    if (clock.elapsed() > 120000) std::abort();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

struct Page {
  std::unique_ptr<vt::ProviderContainer> container;
  std::unique_ptr<vt::ReportsScreen> screen;
  std::unique_ptr<Frames> frames;
};

Page open(const QList<JournalEntry>& entries, const QString& company) {
  Page page;
  page.container = std::make_unique<vt::ProviderContainer>(std::vector<vt::Override>{
      vt::journalStreamProvider.overrideWithValue(entries),
      vt::invoicesStreamProvider.overrideWithValue(QList<vt::Invoice>{}),
      vt::selectedCompanyProvider.overrideWithValue(
          std::optional<vt::Company>(vt::Company{.id = company, .firmId = "f", .name = "Bench"})),
      vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
  });
  page.screen = std::make_unique<vt::ReportsScreen>(*page.container, [] { return QDate(2025, 6, 15); });
  page.frames = std::make_unique<Frames>(page.screen.get());
  page.screen->resize(1280, 800);
  page.screen->show();
  waitFor(*page.frames);
  return page;
}

double timed(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  work();
  return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int lines = 1'000'000;
  int rounds = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: reports_screen_bench [--lines N] [--rounds R]\n");
      return 2;
    }
  }
  const vt::bench::JournalShape shape{.lines = lines, .accounts = 400, .companies = 1, .firstYear = 2025, .years = 1};
  const QList<JournalEntry> entries = vt::bench::generateJournal(shape);
  const QString company = vt::bench::companyIds(shape).first();
  std::printf("%d lines in %lld entries of one company, %d rounds\n", lines, static_cast<long long>(entries.size()),
              rounds);

  const vt::AppL10nEn l10n;
  std::vector<double> page, floor, preset, tab, back, backWork, workbook;
  const std::vector<std::function<void()>> sides{
      [&] {
        Page opened;
        page.push_back(timed([&] { opened = open(entries, company); }));
        opened.frames->drawn = false;
        preset.push_back(timed([&] {
          opened.screen->selectPreset(vt::ReportPreset::month);
          waitFor(*opened.frames);
        }));
        opened.frames->drawn = false;
        tab.push_back(timed([&] {
          opened.screen->selectTab(1);
          waitFor(*opened.frames);
        }));
        opened.frames->drawn = false;
        back.push_back(timed([&] {
          backWork.push_back(timed([&] { opened.screen->selectTab(0); }));
          waitFor(*opened.frames);
        }));
      },
      [&] {
        floor.push_back(timed([&] {
          const vt::Balances balances(entries);
          if (balances.entries().isEmpty()) std::abort();
        }));
      },
      [&] {
        const vt::Balances balances(entries);
        const vt::Period year = vt::Period::ofYear(2025);
        workbook.push_back(timed([&] {
          QBuffer out;
          out.open(QIODevice::WriteOnly);
          vt::writeXlsx(out, vt::statementsWorkbook(l10n, balances, vt::FinancialStatements::all(balances, year),
                                                    "Bench", year));
          if (out.size() == 0) std::abort();
        }));
      },
  };
  for (const auto& side : sides) side();  // warm-up, not counted
  page.clear();
  floor.clear();
  preset.clear();
  tab.clear();
  back.clear();
  backWork.clear();
  workbook.clear();
  for (int round = 0; round < rounds; ++round)
    for (std::size_t k = 0; k < sides.size(); ++k) sides[(k + static_cast<std::size_t>(round)) % sides.size()]();

  const double base = median(floor);
  std::printf("page to first frame  median %8.1f ms  (%.2f x floor)\n", median(page), median(page) / base);
  std::printf("preset change        median %8.1f ms  (%.1f %% of floor)\n", median(preset), 100 * median(preset) / base);
  std::printf("tab switch           median %8.1f ms  (%.1f %% of floor)\n", median(tab), 100 * median(tab) / base);
  std::printf("tab shown before      median %8.1f ms  (%.1f %% of floor)\n", median(back), 100 * median(back) / base);
  std::printf("  of which the page's own work  %6.2f ms (the rest waits for the window's next frame)\n",
              median(backWork));
  std::printf("workbook             median %8.1f ms\n", median(workbook));
  std::printf("floor (Balances)     median %8.1f ms\n", base);
  return 0;
}
