// Times the cards on one company's year of journal lines (by default
// 1,000,000 on 400 accounts), each side against a floor in the same run, in
// interleaved rounds whose order turns, reporting medians:
//   (a) ledger      Cards::generalLedger  /  a copy of the year's lines
//                   stably sorted by account, date and document, plus one
//                   pass summing the earlier lines per account;
//   (b) first frame the cards screen's general-ledger tab  /  the ledger
//                   screen's general-ledger tab, from the journal's arrival
//                   to the first frame drawn with its rows;
//   (c) workbook    the screen's export of the general ledger (its rows
//                   made from the journal and the heads shown, as they are
//                   written) to XLSX and to CSV  /  XlsxWriter streaming the
//                   same rows from a table held beforehand, with the memory
//                   each side takes beyond what it holds when it starts (the
//                   high-water mark after a reset, less the resident size);
//   (d) PDF         TablePdf of a 100,000-line account card  /  of a
//                   1,000-line card, compared per page, with the peak memory.
// Offscreen unless QT_QPA_PLATFORM says otherwise.
//
//   cards_bench [--lines N] [--rounds R] [--only a|b|c|d]

#include <malloc.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_route_table.h"
#include "bench_measure.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/general_ledger_model.h"
#include "features/ledger/presentation/ledger_screen.h"
#include "features/partners/data/partners_repository.h"
#include "features/reports/domain/cards.h"
#include "features/reports/presentation/card_tables.h"
#include "features/reports/presentation/cards_screen.h"
#include "features/reports/presentation/table_pdf.h"
#include "first_frame.h"
#include "journal_generator.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/xlsx.h"

namespace {

using vt::bench::median;
using vt::bench::timedMs;

using vt::JournalEntry;
using vt::bench::FirstFrame;

const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

// (a) The floor: the year's lines copied, stably sorted by account, date
// and document, and the earlier lines summed per account in one pass.
struct FloorLine {
  QString account;
  QDate date;
  QString document;
  double amount;
};

double floorLedger(const QList<JournalEntry>& entries) {
  std::vector<FloorLine> lines;
  QHash<QString, double> earlier;
  for (const JournalEntry& entry : entries) {
    for (const vt::JournalLine& line : entry.lines) {
      if (entry.date < kFrom) {
        earlier[line.account] += line.debit - line.credit;
      } else if (!(entry.date > kTo)) {
        lines.push_back({line.account, entry.date, QStringLiteral("#") + QString::number(entry.number),
                         line.debit - line.credit});
      }
    }
  }
  std::stable_sort(lines.begin(), lines.end(), [](const FloorLine& a, const FloorLine& b) {
    if (a.account != b.account) return a.account < b.account;
    if (a.date != b.date) return a.date < b.date;
    return a.document < b.document;
  });
  double check = 0;
  for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) check += it.value();
  return check + static_cast<double>(lines.size());
}

double ledgerScreenRun(const QList<JournalEntry>& entries) {
  QElapsedTimer clock;
  clock.start();
  vt::ProviderContainer container({
      vt::journalStreamProvider.overrideWithValue(entries),
      vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
  });
  auto screen = std::make_unique<vt::LedgerScreen>(container);
  screen->tabs()->setCurrentIndex(1);
  auto* view = screen->findChild<QTableView*>("generalLedgerTable");
  FirstFrame frame(view->viewport(), [view] { return view->model()->rowCount() > 0; });
  screen->resize(1280, 800);
  screen->show();
  if (!vt::bench::waitForFrames({&frame})) std::abort();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  if (screen->generalLedgerModel()->rowCount() == 0) std::abort();
  screen.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

double cardsScreenRun(const QList<JournalEntry>& entries) {
  QElapsedTimer clock;
  clock.start();
  vt::AppRouter router(vt::appRouteTable(), QStringLiteral("/kartelat"));
  vt::ProviderContainer container({
      vt::journalStreamProvider.overrideWithValue(entries),
      vt::invoicesStreamProvider.overrideWithValue(QList<vt::Invoice>{}),
      vt::partnersStreamProvider.overrideWithValue(QList<vt::Partner>{}),
      vt::itemsStreamProvider.overrideWithValue(QList<vt::Item>{}),
      vt::selectedCompanyProvider.overrideWithValue(std::optional<vt::Company>(vt::Company{.id = "c1", .name = "Bench"})),
      vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
  });
  auto screen = std::make_unique<vt::CardsScreen>(container, router, QStringLiteral("generalLedger"), QString(),
                                                  [] { return kTo; });
  auto* scroll = screen->findChild<QScrollArea*>("cardsLedger");
  QWidget* blocks = scroll->widget();
  // The blocks' holder, not the viewport: a scroll area's widget fills its
  // background, so the viewport under it is not painted again.
  FirstFrame frame(blocks, [blocks] { return !blocks->findChildren<QWidget*>("accountBlock").isEmpty(); });
  screen->resize(1280, 800);
  screen->show();
  if (!vt::bench::waitForFrames({&frame})) std::abort();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  screen.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

void report(const char* name, const std::vector<double>& side, const std::vector<double>& floor, const char* unit) {
  std::printf("%-28s median %10.2f %s   floor %10.2f %s   ratio %.2f\n", name, median(side), unit, median(floor), unit,
              median(side) / median(floor));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int lines = 1'000'000;
  int rounds = 5;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lines") {
      lines = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else if (option == "--only") {
      only = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: cards_bench [--lines N] [--rounds R] [--only a|b|c|d]\n");
      return 2;
    }
  }
  const auto wanted = [&only](const char* part) { return only.empty() || only == part; };

  const QList<JournalEntry> entries =
      vt::bench::generateJournal({.lines = lines, .accounts = 400, .companies = 1, .firstYear = 2025, .years = 1});
  std::printf("%d lines in %lld entries of one company, %d rounds\n", lines, static_cast<long long>(entries.size()),
              rounds);
  const vt::AppL10nEn en;
  QTemporaryDir folder;

  const auto interleave = [rounds](const std::vector<std::function<double()>>& sides) {
    return vt::bench::interleavedRounds(sides, rounds);
  };

  if (wanted("a")) {
    double sink = 0;
    const auto times = interleave({
        [&] {
          return timedMs([&] { sink += static_cast<double>(vt::Cards::generalLedger(entries, kFrom, kTo).size()); });
        },
        [&] { return timedMs([&] { sink += floorLedger(entries); }); },
    });
    report("(a) general ledger", times[0], times[1], "ms");
    if (sink == 0) std::abort();
  }

  if (wanted("b")) {
    const auto times = interleave({[&] { return cardsScreenRun(entries); }, [&] { return ledgerScreenRun(entries); }});
    report("(b) first frame", times[0], times[1], "ms");
  }

  if (wanted("c")) {
    // What the screen shows (the journal and the heads) and, for the floor,
    // the rows held; none of it counts on either side.
    const QString periodWords = vt::periodText({kFrom, kTo});
    const auto heads = std::make_shared<const std::vector<vt::LedgerHead>>(
        vt::Cards::generalLedgerHeads(entries, kFrom, kTo));
    const vt::ReportTable table =
        vt::generalLedgerTable(en, periodWords, vt::Cards::generalLedger(entries, kFrom, kTo));
    const vt::ReportTable head = vt::generalLedgerTable(en, periodWords, {});
    // Runs `write` into a file of the folder; its time, and the MiB it took
    // beyond the resident size at its start into `rise`.
    const auto measured = [&folder](const char* name, std::vector<double>& rise,
                                    const std::function<void(QIODevice&)>& write) {
      malloc_trim(0);
      vt::bench::resetPeak();
      const long resident = vt::bench::statusKib("self", "VmRSS:");
      const double ms = timedMs([&] {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        write(file);
      });
      rise.push_back((vt::bench::statusKib("self", "VmHWM:") - resident) / 1024.0);
      return ms;
    };
    std::vector<double> riseXlsx;
    std::vector<double> riseCsv;
    std::vector<double> riseWriter;
    const auto times = interleave({
        [&] {
          return measured("ours.xlsx", riseXlsx, [&](QIODevice& file) {
            head.writeXlsx(file, vt::generalLedgerRows(en, entries, heads));
          });
        },
        [&] {
          return measured("ours.csv", riseCsv, [&](QIODevice& file) {
            head.writeCsv(file, vt::generalLedgerRows(en, entries, heads));
          });
        },
        [&] {
          return measured("floor.xlsx", riseWriter, [&](QIODevice& file) {
            vt::XlsxWriter writer(file);
            vt::XlsxSheet sheet;
            sheet.name = QStringLiteral("Raporti");
            writer.beginSheet(sheet);
            for (const QVariantList& row : table.rows) writer.addRow(row);
            writer.finish();
          });
        },
    });
    report("(c) general ledger XLSX", times[0], times[2], "ms");
    report("(c) general ledger CSV", times[1], times[2], "ms");
    std::printf("    memory beyond what is shown: XLSX export %.1f MiB, CSV export %.1f MiB, writer alone %.1f MiB "
                "(XLSX %.2f x the writer's)\n",
                median(riseXlsx), median(riseCsv), median(riseWriter), median(riseXlsx) / median(riseWriter));
  }

  if (wanted("d")) {
    const auto cardOf = [](int count) {
      QList<vt::CardLine> cardLines;
      for (int i = 0; i < count; ++i) {
        vt::CardLine line;
        line.date = kFrom.addDays(i % 365);
        line.document = QStringLiteral("#") + QString::number(i + 1);
        line.description = QStringLiteral("Rreshti ") + QString::number(i + 1);
        (i % 2 ? line.credit : line.debit) = 10 + i % 7;
        cardLines.append(line);
      }
      return vt::CardStatement::run(cardLines, 0);
    };
    const vt::Company company{.name = "Bench", .nui = "810000001", .city = "Prizren"};
    const vt::ReportTable big = vt::accountCardTable(en, "Account card 1200", "2025", cardOf(100'000));
    const vt::ReportTable small = vt::accountCardTable(en, "Account card 1200", "2025", cardOf(1'000));
    const auto pagesOf = [](const QByteArray& pdf) {
      int count = 0;
      for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++count;
      return count;
    };
    int bigPages = 0;
    int smallPages = 0;
    std::vector<double> peakBig;
    std::vector<double> peakSmall;
    const auto times = interleave({
        [&] {
          vt::bench::resetPeak();
          QByteArray pdf;
          const double ms = timedMs([&] { pdf = vt::TablePdf::render(big, company, QStringLiteral("bench")); });
          peakBig.push_back(vt::bench::statusKib("self", "VmHWM:") / 1024.0);
          bigPages = pagesOf(pdf);
          return ms / bigPages;
        },
        [&] {
          vt::bench::resetPeak();
          QByteArray pdf;
          const double ms = timedMs([&] { pdf = vt::TablePdf::render(small, company, QStringLiteral("bench")); });
          peakSmall.push_back(vt::bench::statusKib("self", "VmHWM:") / 1024.0);
          smallPages = pagesOf(pdf);
          return ms / smallPages;
        },
    });
    report("(d) PDF time per page", times[0], times[1], "ms");
    std::printf("    %d and %d pages; peak memory %.0f MiB and %.0f MiB\n", bigPages, smallPages, median(peakBig),
                median(peakSmall));
  }
  return 0;
}
