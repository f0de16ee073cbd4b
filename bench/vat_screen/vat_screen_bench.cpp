// Opens the VAT page on a month of `invoices` sales and as many purchases
// (20,000 each unless given, five lines each) and times, from the page's
// making to the first frame of its books' previews drawn with their rows:
//   VAT page  the company's return worked out, both books' previews listed
//             and drawn, with the page's figures and buttons;
//   floor     the invoices list's model over the same invoices, one per
//             kind (invoiceListRows, setRows), each under a list view with
//             the invoices list's row look, both drawn.
// Each side starts from the invoices in memory (made once, not timed) and
// is torn down after its frame (not timed). Rounds are interleaved, the
// order turning each round, after one round that is not counted; medians.
// Offscreen unless QT_QPA_PLATFORM says otherwise. Target ratio <= 1.5.
//
//   vat_screen_bench [--invoices N] [--rounds R]

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "book_month.h"
#include "first_frame.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/presentation/lists/invoice_list_model.h"
#include "features/invoices/presentation/lists/invoice_list_rows.h"
#include "features/invoices/presentation/lists/invoice_row.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/vat/presentation/vat_screen.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace {

using vt::bench::median;

using namespace vt;
using vt::bench::FirstFrame;
using vt::bench::waitForFrames;

struct Inputs {
  Company company;
  QList<Invoice> invoices;
  QList<Partner> partners;
  QList<Item> items;
};

double pageRun(const Inputs& in) {
  QElapsedTimer clock;
  clock.start();
  ProviderContainer container({
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      selectedCompanyProvider.overrideWithValue(std::optional<Company>(in.company)),
      invoicesStreamProvider.overrideWithValue(in.invoices),
      partnersStreamProvider.overrideWithValue(in.partners),
      itemsStreamProvider.overrideWithValue(in.items),
  });
  auto page = std::make_unique<VatScreen>(container, QDate(2025, 4, 10));
  auto* books = page->findChild<QListView*>(QStringLiteral("vatBooks"));
  if (!books) std::abort();
  FirstFrame frame(books);
  page->resize(1280, 900);
  page->show();
  if (!waitForFrames({&frame})) std::abort();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  if (books->model()->rowCount() < in.invoices.size()) std::abort();
  page.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

double floorRun(const Inputs& in) {
  QElapsedTimer clock;
  clock.start();
  auto window = std::make_unique<QWidget>();
  auto* column = new QVBoxLayout(window.get());
  std::vector<std::unique_ptr<FirstFrame>> frames;
  for (InvoiceKind kind : {InvoiceKind::sale, InvoiceKind::purchase}) {
    auto* model = new InvoiceListModel(window.get());
    model->setRows(invoiceListRows(in.invoices, kind));
    auto* view = new QListView;
    view->setModel(model);
    view->setItemDelegate(new InvoiceRow(*model, window.get()));
    view->setUniformItemSizes(true);
    column->addWidget(view);
    frames.push_back(std::make_unique<FirstFrame>(view));
  }
  window->resize(1280, 900);
  window->show();
  if (!waitForFrames({frames[0].get(), frames[1].get()})) std::abort();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  frames.clear();
  window.reset();
  QCoreApplication::processEvents();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  loadAppFonts();
  AppTheme::apply(AppTheme::light());

  int invoices = 20'000;
  int rounds = 9;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--invoices") {
      invoices = std::atoi(argv[i + 1]);
    } else if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: vat_screen_bench [--invoices N] [--rounds R]\n");
      return 2;
    }
  }

  const bench::Month month = bench::month(invoices);
  Inputs in{.company = Company{.id = QStringLiteral("c1"), .name = QStringLiteral("Nova Trade SH.P.K."),
                               .isVatRegistered = true},
            .invoices = month.sales + month.purchases,
            .partners = month.partners.values(),
            .items = month.items.values()};

  const std::vector<std::function<double()>> sides{[&] { return pageRun(in); }, [&] { return floorRun(in); }};
  const std::vector<std::vector<double>> times = bench::interleavedRounds(sides, rounds);
  const std::string load = bench::loadAverage();
  std::printf("%d sales and %d purchases of 5 lines, %d rounds after one not counted; load %s\n", invoices, invoices,
              rounds, load.c_str());
  const double floor = median(times[1]);
  std::printf("VAT page to its first frame      median %8.1f ms  (%.2f x floor, target <= 1.5)\n", median(times[0]),
              median(times[0]) / floor);
  std::printf("floor (invoices list's models)   median %8.1f ms\n", floor);
  return 0;
}
