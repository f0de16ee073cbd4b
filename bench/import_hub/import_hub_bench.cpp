// The import page bringing in an item list of 100,000 rows (by default; a
// tenth of them with a price that cannot be read, so the run names 10,000
// rows left out), as CSV and as a workbook, while a user clicks: a thread
// posts a click on a button of the page's window every 40 ms, from the
// moment the file is picked until its import is done, and each click's time
// runs from its posting to the button's frame drawn pressed. Against the
// same clicks on the page at rest, in interleaved rounds whose order turns;
// medians of the rounds. The target: the first frame after a click within
// 50 ms while the import runs.
//
//   import_hub_bench [--rows N] [--rounds R]
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_route_table.h"
#include "bench_measure.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/tools/presentation/import_hub_screen.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/xlsx.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

using bench::Clock;
using bench::median;
using bench::percentile;

constexpr auto kClickEvery = std::chrono::milliseconds(40);

// The item list as a user keeps it: every tenth row's price unreadable.
QList<QVariantList> itemRows(int rows) {
  QList<QVariantList> table{{"Emri", "Kodi", "Çmimi", "Stoku", "Njësia"}};
  table.reserve(rows + 1);
  for (int i = 1; i <= rows; ++i)
    table.append({QStringLiteral("Artikulli %1").arg(i), QStringLiteral("K%1").arg(i),
                  i % 10 == 0 ? QStringLiteral("pa çmim") : QStringLiteral("%1,%2").arg(i % 97 + 1).arg(i % 100, 2, 10, QLatin1Char('0')),
                  QString::number(i % 50), QStringLiteral("copë")});
  return table;
}

QByteArray csvOf(const QList<QVariantList>& rows) {
  QByteArray bytes;
  for (const QVariantList& row : rows) {
    QStringList cells;
    for (const QVariant& cell : row) cells << cell.toString();
    bytes += cells.join(u';').toUtf8() + '\n';
  }
  return bytes;
}

QByteArray workbookOf(const QList<QVariantList>& rows) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  XlsxWriter writer(buffer);
  XlsxSheet sheet;
  sheet.name = QStringLiteral("Artikujt");
  writer.beginSheet(sheet);
  for (const QVariantList& row : rows) writer.addRow(row);
  writer.finish();
  return buffer.data();
}

// The moment the next click was posted, delivered just before it.
class Stamp : public QEvent {
 public:
  static QEvent::Type kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  explicit Stamp(Clock::time_point at) : QEvent(kind()), at(at) {}
  Clock::time_point at;
};

// A button that notes, for each click posted to it, the time from its
// posting to the button's frame drawn pressed.
class Probe : public QPushButton {
 public:
  Probe() : QPushButton(QStringLiteral("Probe")) {}
  std::vector<double> times;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == Stamp::kind()) {
      posted_ = static_cast<Stamp*>(event)->at;
      waiting_ = true;
      return true;
    }
    return QPushButton::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (waiting_ && isDown()) {
      times.push_back(bench::msSince(posted_));
      waiting_ = false;
    }
  }

 private:
  Clock::time_point posted_{};
  bool waiting_ = false;
};

// Posts a click on `probe` every kClickEvery while it lives, as the window
// system hands a user's clicks to the application's thread.
class Clicker {
 public:
  explicit Clicker(Probe* probe) : thread_([this, probe] {
    const QPointF at(probe->width() / 2.0, probe->height() / 2.0);
    const QPointingDevice* mouse = device_;
    while (!done_) {
      QCoreApplication::postEvent(probe, new Stamp(Clock::now()));
      QCoreApplication::postEvent(probe, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier, mouse));
      QCoreApplication::postEvent(probe, new QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier, mouse));
      std::this_thread::sleep_for(kClickEvery);
    }
  }) {}
  ~Clicker() {
    done_ = true;
    thread_.join();
  }

 private:
  // Made on the application's thread before the clicks start.
  const QPointingDevice* device_ = QPointingDevice::primaryPointingDevice();
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The import page of a company over the local backend, in a window with the
// probe above it; the chooser gives `file`.
struct Page {
  Page(const QString& preferences, const PickedFile& file)
      : container(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(PreferencesStore::openFile(preferences)),
            backendProvider.overrideWithValue(Backend::local),
            currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
            companiesStreamProvider.overrideWithValue(
                QList<Company>{{.id = QStringLiteral("c1"), .firmId = QStringLiteral("f1"), .name = QStringLiteral("Bench")}}),
            appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
            demoDayProvider.overrideWithValue(std::nullopt),
            openFilesChooserProvider.overrideWithValue(OpenFilesChooser(
                [file](QWidget*, const QString&) { return Future<QList<PickedFile>>::value(QList<PickedFile>{file}); })),
        }),
        router(appRouteTable(), QStringLiteral("/")) {
    waitFor(container.notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(probe);
    screen = new ImportHubScreen(container, router);
    column->addWidget(screen, 1);
    window.resize(1280, 900);
    window.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // The shown widget of that name (a page's rows are made anew on each
  // change, the old ones going later).
  template <class W>
  W* find(const char* name) const {
    for (W* found : screen->findChildren<W*>(QString::fromLatin1(name)))
      if (found->isVisible()) return found;
    return nullptr;
  }

  ProviderContainer container;
  AppRouter router;
  QWidget window;
  Probe* probe = new Probe;
  ImportHubScreen* screen = nullptr;
};

// A user's click in the middle of `widget`.
void click(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  const QPointF global = widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

bool runUntil(const std::function<bool()>& done, int timeoutMs = 300000) {
  const auto start = Clock::now();
  while (!done()) {
    if (bench::msSince(start) > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct Run {
  double staging = 0;
  double importing = 0;
  std::vector<double> clicks;
};

// Picks the file, starts the import once it is staged and waits for its
// outcome, clicks arriving throughout.
Run importRun(const QString& preferences, const PickedFile& file, int rows) {
  Page page(preferences, file);
  Run run;
  {
    Clicker clicker(page.probe);
    const auto start = Clock::now();
    click(page.find<QWidget>("importDropArea"));
    if (!runUntil([&] { return page.find<QWidget>("importStaged") != nullptr; })) std::abort();
    run.staging = bench::msSince(start);
    auto* go = page.find<QPushButton>("importStart");
    if (!go || !go->isEnabled()) std::abort();
    const auto importing = Clock::now();
    go->click();
    const QString expected = QStringLiteral("%1 rows imported").arg(rows - rows / 10);
    if (!runUntil([&] {
          auto* status = page.find<QLabel>("importStatus");
          return status && status->text().startsWith(expected);
        })) {
      auto* status = page.find<QLabel>("importStatus");
      std::fprintf(stderr, "the import did not end as expected: %s\n", status ? qPrintable(status->text()) : "");
      std::abort();
    }
    run.importing = bench::msSince(importing);
  }
  QCoreApplication::processEvents();
  run.clicks = page.probe->times;
  if (run.clicks.empty()) std::abort();
  return run;
}

// The same clicks on the page at rest for `ms`.
std::vector<double> restRun(const QString& preferences, const PickedFile& file, double ms) {
  Page page(preferences, file);
  {
    Clicker clicker(page.probe);
    const auto start = Clock::now();
    runUntil([&] { return bench::msSince(start) >= ms; });
  }
  QCoreApplication::processEvents();
  if (page.probe->times.empty()) std::abort();
  return page.probe->times;
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int rows = 100'000;
  int rounds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rows") {
      rows = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: import_hub_bench [--rows N] [--rounds R]\n");
      return 2;
    }
  }
  rows -= rows % 10;
  QTemporaryDir folder;
  const QList<QVariantList> table = vt::itemRows(rows);
  const QList<std::pair<QString, QByteArray>> files{{QStringLiteral("artikujt.csv"), vt::csvOf(table)},
                                                    {QStringLiteral("artikujt.xlsx"), vt::workbookOf(table)}};
  std::printf("an item list of %d rows (%d left out), %d rounds; load %s\n", rows, rows / 10, rounds,
              vt::bench::loadAverage().c_str());
  int round = 0;
  for (const auto& [name, bytes] : files) {
    const vt::PickedFile file{name, bytes.size(), [bytes] { return bytes; }};
    std::vector<double> staging, importing, runP50, runP95, runMax, restP50, restMax;
    double lastRunMs = 2000;
    const auto preferences = [&] { return folder.filePath(QStringLiteral("p%1.ini").arg(round++)); };
    vt::bench::interleavedRounds(
        {[&] {
           const vt::Run run = vt::importRun(preferences(), file, rows);
           staging.push_back(run.staging);
           importing.push_back(run.importing);
           lastRunMs = run.staging + run.importing;
           runP50.push_back(vt::median(run.clicks));
           runP95.push_back(vt::percentile(run.clicks, 0.95));
           runMax.push_back(*std::max_element(run.clicks.begin(), run.clicks.end()));
           return 0.0;
         },
         [&] {
           const std::vector<double> clicks = vt::restRun(preferences(), file, lastRunMs);
           restP50.push_back(vt::median(clicks));
           restMax.push_back(*std::max_element(clicks.begin(), clicks.end()));
           return 0.0;
         }},
        rounds);
    // The warm-up round is counted by neither side.
    for (auto* figures : {&staging, &importing, &runP50, &runP95, &runMax, &restP50, &restMax}) figures->erase(figures->begin());
    std::printf("%s (%.1f MB): staged in %.0f ms, imported in %.0f ms\n", qPrintable(name), bytes.size() / 1e6,
                vt::median(staging), vt::median(importing));
    std::printf("    click to frame while it runs: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms\n",
                vt::median(runP50), vt::median(runP95), vt::median(runMax));
    std::printf("    click to frame at rest:       median %.1f ms, longest %.1f ms\n", vt::median(restP50),
                vt::median(restMax));
  }
  return 0;
}
