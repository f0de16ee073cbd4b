// One search keystroke on the documents page holding 20,000 documents, from
// the text's change to the frame drawn with the matches, against the floor:
// a plain QListView over a QSortFilterProxyModel of the same names, its
// fixed-string filter set to the same text and the view drawn. Both start
// from the page or view already shown with every document (not timed).
// Rounds are interleaved, the order turning each round; medians are
// reported with the ratio to the floor. Offscreen unless QT_QPA_PLATFORM
// says otherwise.
//
//   documents_bench [--documents N] [--rounds R] [--search TEXT] [--frame PNG]
//
// --frame writes the page's frame with the matches, to see what was timed.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bench_measure.h"
#include "features/companies/data/selected_company.h"
#include "features/documents/data/documents_repository.h"
#include "features/documents/presentation/documents_screen.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace {

using vt::bench::median;

// Builds the documents from the index alone, with no random numbers, so each run and both sides
// get the same names. Kinds repeat every 5 and folders every 6, so a kind is spread over all the
// folders: "Kontrata" falls in "blerje" at i = 1 and in "z-raporti" at i = 11. The companyId is
// the id of the company that Page selects.
QList<vt::BusinessDocument> generate(int count) {
  static const char* kinds[] = {"Faturë shitje", "Kontrata", "Ekstrakti", "Faturë blerje", "Deklarata"};
  static const char* folders[] = {"tjera", "blerje", "mjete", "shitje", "shpenzime", "z-raporti"};
  QList<vt::BusinessDocument> documents;
  documents.reserve(count);
  const QDateTime start(QDate(2024, 1, 1), QTime(9, 0));
  for (int i = 0; i < count; ++i) {
    const QString id = QStringLiteral("d%1").arg(i);
    // The number is padded with zeros to five digits, which decides what a search finds. Index 1
    // gives "Kontrata 00001.pdf", so the default "kontrata 1" first matches at 10001; with 20,000
    // documents it matches 2,000 names, and with 10,000 or fewer none.
    const QString name = QStringLiteral("%1 %2.pdf").arg(QString::fromUtf8(kinds[i % 5])).arg(i, 5, 10, QChar('0'));
    documents.append(vt::BusinessDocument{.id = id,
                                          .companyId = "c1",
                                          .folder = QString::fromLatin1(folders[i % 6]),
                                          .name = name,
                                          .path = "c1/tjera/" + id,
                                          .size = 1000 + i,
                                          .mime = "application/pdf",
                                          .createdAt = start.addSecs(i * 61)});
  }
  return documents;
}

// The page shown at its folder grid; the keystroke's text set and the page
// drawn.
struct Page {
  // The overrides hand the page fixed values: the documents under test, no added folders, no
  // invoices and one selected company.
  explicit Page(const QList<vt::BusinessDocument>& documents)
      : container({
            vt::documentsStreamProvider.overrideWithValue(documents),
            vt::documentFoldersStreamProvider.overrideWithValue(QList<vt::DocumentFolder>{}),
            vt::invoicesStreamProvider.overrideWithValue(QList<vt::Invoice>{}),
            vt::selectedCompanyProvider.overrideWithValue(
                std::optional<vt::Company>(vt::Company{.id = "c1", .firmId = "f1", .name = "Drita"})),
            vt::appL10nProvider.overrideWithValue(std::make_shared<const vt::AppL10nEn>()),
        }) {
    screen = std::make_unique<vt::DocumentsScreen>(container);
    screen->resize(1280, 800);
    screen->show();
    QCoreApplication::processEvents();
    // Looked up once, outside the timed part. type() needs a line edit of this object name, as
    // findChild returns null when there is none.
    search = screen->findChild<QLineEdit*>("documentsSearch");
  }
  // Returns milliseconds. The clock is read before the search is cleared, so going back to the
  // full page is not counted, yet the next call starts from the same state.
  double type(const QString& text) {
    QElapsedTimer clock;
    clock.start();
    search->setText(text);
    QCoreApplication::processEvents();
    // grab() paints the widget into a pixmap before it returns, so the drawing falls inside the
    // time even with no visible window. It must come before the clear for the frame to show the
    // matches.
    frame = screen->grab();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    search->clear();
    QCoreApplication::processEvents();
    return elapsed;
  }
  // Declared before the screen that is built on it, so it is destroyed after the screen.
  vt::ProviderContainer container;
  std::unique_ptr<vt::DocumentsScreen> screen;
  // Owned by the screen, not by this struct.
  QLineEdit* search = nullptr;
  // Overwritten by each type() call, so it holds the last run's matches.
  QPixmap frame;
};

// Takes the same steps as Page, so that the two times differ only by what each side does with the
// text.
struct Floor {
  explicit Floor(const QList<vt::BusinessDocument>& documents) {
    QStringList names;
    for (const vt::BusinessDocument& document : documents) names << document.name;
    model.setStringList(names);
    proxy.setSourceModel(&model);
    // Matches without regard to case, by the same rule as the count of matches in main.
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    view.setModel(&proxy);
    view.resize(1280, 800);
    view.show();
    QCoreApplication::processEvents();
  }
  double type(const QString& text) {
    QElapsedTimer clock;
    clock.start();
    proxy.setFilterFixedString(text);
    QCoreApplication::processEvents();
    // The pixmap is dropped; the call is there for the painting it forces.
    view.grab();
    const double elapsed = clock.nsecsElapsed() / 1e6;
    // A filter with no text accepts each row, so the whole list is back for the next call.
    proxy.setFilterFixedString(QString());
    QCoreApplication::processEvents();
    return elapsed;
  }
  // The order matters: neither setSourceModel nor setModel takes ownership, and members are
  // destroyed in reverse, so the view goes first, then the proxy, then the names.
  QStringListModel model;
  QSortFilterProxyModel proxy;
  QListView view;
};

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vt::loadAppFonts();
  vt::AppTheme::apply(vt::AppTheme::light());

  int count = 20'000;
  int rounds = 9;
  QString search = QStringLiteral("kontrata 1");
  QString framePath;
  // Options are read in pairs of name and value; a last argument without a partner is not looked
  // at.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--documents") {
      count = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else if (option == "--search") {
      search = QString::fromUtf8(argv[i + 1]);
    } else if (option == "--frame") {
      framePath = QString::fromUtf8(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: documents_bench [--documents N] [--rounds R] [--search TEXT] [--frame PNG]\n");
      return 2;
    }
  }
  const QList<vt::BusinessDocument> documents = generate(count);
  // Counted straight from the names for the printed summary; it is not compared with what either
  // side shows.
  int matches = 0;
  for (const vt::BusinessDocument& document : documents)
    if (document.name.contains(search, Qt::CaseInsensitive)) ++matches;

  Page page(documents);
  Floor floor(documents);
  std::vector<double> pageTimes, floorTimes;
  // One run of each side whose time is dropped, so that first-use costs stay out of the medians.
  page.type(search);
  floor.type(search);
  for (int round = 0; round < rounds; ++round) {
    // With the default 9 rounds the page goes first in five and the floor in four.
    if (round % 2 == 0) {
      pageTimes.push_back(page.type(search));
      floorTimes.push_back(floor.type(search));
    } else {
      floorTimes.push_back(floor.type(search));
      pageTimes.push_back(page.type(search));
    }
  }
  // The file name's suffix selects the image format.
  if (!framePath.isEmpty()) page.frame.save(framePath);
  const double floorMedian = median(floorTimes);
  std::printf("%d documents, search \"%s\" (%d matches), %d rounds (medians)\n", count, search.toUtf8().constData(),
              matches, rounds);
  std::printf("documents page  keystroke to frame %8.1f ms  (%.2f x floor)\n", median(pageTimes),
              median(pageTimes) / floorMedian);
  std::printf("floor (list)    keystroke to frame %8.1f ms\n", floorMedian);
  return 0;
}
