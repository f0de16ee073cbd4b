// The book check over a busy company's year: 25,000 sales and 8,000
// purchases of five lines, 120,000 journal entries, 3,000 partners and 40
// employees. The floor does the least any check must: it sums Invoice::net
// over the same invoices and asks isBalanced of the same entries. Both run in
// interleaved rounds whose order turns; the medians and their ratio are
// printed.
//
// Then the home dashboard over the same year on the local backend (1280x800,
// offscreen): one sale saved in the invoices repository, as another client's
// save arrives, to the end of the repaint of the window that shows it,
// against a plain list view of the five newest invoices fed by the same
// stream. The sale is one invoice dated today, saved again each round under
// a new number, so it is always the newest. Rounds alternate which side goes
// first; medians.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench_measure.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/compliance/domain/compliance_checks.h"
#include "features/home/presentation/dashboard_screen.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "app/app_route_table.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "platform/state/watcher.h"
#include "platform/utils/money_format.h"

namespace {

using vt::bench::median;
using vt::bench::msSince;

using namespace vt;
using Clock = std::chrono::steady_clock;

ComplianceInputs busyYear() {
  std::mt19937 random(47);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  ComplianceInputs in;
  in.company = Company{.id = "c1", .firmId = "f1", .name = "Busy", .nui = "1", .fiscalNumber = "2", .vatNumber = "3"};
  for (int p = 0; p < 3000; ++p)
    in.partners << Partner{.id = QStringLiteral("p%1").arg(p), .name = QStringLiteral("Partner %1").arg(p),
                           .nui = "1", .vatNumber = p % 50 ? "3" : "", .country = p % 40 ? "Kosovë" : "Germany",
                           .isIndividual = p % 30 == 0};
  const QDate start(2026, 1, 1);
  const auto lines = [&](bool purchase) {
    std::vector<InvoiceLine> out;
    for (int l = 0; l < 5; ++l)
      out.push_back(InvoiceLine{.quantity = double(between(1, 9)), .unitPrice = between(100, 99999) / 100.0,
                                .vatRate = l % 3 ? VatRate::standard : VatRate::reduced,
                                .account = purchase && l == 4 ? QStringLiteral("5750") : QString()});
    return out;
  };
  for (int s = 0; s < 25000; ++s) {
    Invoice sale{.id = QStringLiteral("s%1").arg(s), .companyId = "c1", .kind = InvoiceKind::sale,
                 .number = QStringLiteral("F-2026-%1").arg(s + 1 + (s % 997 == 0), 5, 10, QLatin1Char('0')),
                 .partnerId = QStringLiteral("p%1").arg(between(0, 2999)), .partnerName = "Partner",
                 .date = start.addDays(s * 330 / 25000), .status = InvoiceStatus::issued, .lines = lines(false)};
    if (s % 100 == 0) sale.payments.push_back(Payment{.amount = 450, .method = "cash"});
    in.invoices << sale;
  }
  for (int b = 0; b < 8000; ++b)
    in.invoices << Invoice{.id = QStringLiteral("b%1").arg(b), .companyId = "c1", .kind = InvoiceKind::purchase,
                           .number = QStringLiteral("B-%1").arg(b), .supplierNumber = QStringLiteral("S-%1").arg(b % 7900),
                           .partnerId = QStringLiteral("p%1").arg(between(0, 2999)), .partnerName = "Supplier",
                           .date = start.addDays(b * 330 / 8000), .status = InvoiceStatus::issued, .lines = lines(true)};
  for (int e = 0; e < 120000; ++e) {
    const double amount = between(100, 500000) / 100.0;
    in.journal << JournalEntry{.id = QStringLiteral("j%1").arg(e), .date = start.addDays(e * 330 / 120000),
                               .description = QStringLiteral("Entry %1").arg(e),
                               .lines = {JournalLine{.account = "1100", .debit = amount},
                                         JournalLine{.account = "7000", .credit = e % 5000 ? amount : amount - 1}}};
  }
  for (int w = 0; w < 40; ++w)
    in.employees << Employee{.id = QStringLiteral("e%1").arg(w), .name = QStringLiteral("Employee %1").arg(w),
                             .grossSalary = 400.0 + w * 20};
  for (int m = 1; m <= 11; ++m)
    for (int w = 0; w < 40; ++w) in.payslips << Payslip{.year = 2026, .month = m};
  return in;
}

// A container over the local backend whose firm has the busy company,
// selected, with its year: the invoices in the invoices repository (whose
// stream both sides hear), the journal, partners, employees and payslips as
// their streams' values.
std::unique_ptr<ProviderContainer> dashboardContainer(const ComplianceInputs& in, const QString& preferences) {
  auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
      sharedPreferencesProvider.overrideWithValue(PreferencesStore::openFile(preferences)),
      backendProvider.overrideWithValue(Backend::local),
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
      companiesStreamProvider.overrideWithValue(QList<Company>{in.company}),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(
          std::make_shared<LocalInvoicesRepository>(std::make_shared<InvoiceCodec>(), in.invoices))),
      journalStreamProvider.overrideWithValue(in.journal),
      partnersStreamProvider.overrideWithValue(in.partners),
      employeesStreamProvider.overrideWithValue(in.employees),
      payslipsStreamProvider.overrideWithValue(in.payslips),
  });
  waitFor(container->notifier(selectedCompanyIdProvider).select(in.company.id));
  return container;
}

// The plain list: the five newest invoices, one line each.
class RecentList : public QListView {
 public:
  explicit RecentList(ProviderContainer& container) : watcher_(container, [this] { refresh(); }) {
    setModel(&model_);
    refresh();
  }

 private:
  void refresh() {
    const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
    if (!invoices.valueOrNull()) return;
    std::vector<const Invoice*> newest;
    newest.reserve(static_cast<std::size_t>(invoices.valueOrNull()->size()));
    for (const Invoice& invoice : *invoices.valueOrNull()) newest.push_back(&invoice);
    const auto shown = std::min<std::ptrdiff_t>(5, static_cast<std::ptrdiff_t>(newest.size()));
    std::partial_sort(newest.begin(), newest.begin() + shown, newest.end(),
                      [](const Invoice* a, const Invoice* b) { return a->date > b->date; });
    QStringList lines;
    for (std::ptrdiff_t i = 0; i < shown; ++i)
      lines << newest[static_cast<std::size_t>(i)]->number + QStringLiteral(" · ") +
                   newest[static_cast<std::size_t>(i)]->partnerName + QStringLiteral(" · ") +
                   formatMoney(newest[static_cast<std::size_t>(i)]->gross());
    model_.setStringList(lines);
  }

  Watcher watcher_;
  QStringListModel model_;
};

struct LiveSide {
  std::unique_ptr<ProviderContainer> container{};
  std::unique_ptr<QWidget> window{};
  std::function<bool(const QString&)> shows{};  // whether the window shows this invoice number
  std::function<bool()> ready{};                // whether it shows the year's invoices
  std::vector<double> times{};
};

// The sale of today saved under `number`; the milliseconds until the window
// has drawn it.
double saveOnce(LiveSide& side, const Invoice& sale) {
  auto invoices = side.container->read(invoicesRepositoryProvider);
  drainEvents();
  const auto start = Clock::now();
  waitFor(invoices->upsert(sale));
  while (!side.shows(sale.number)) {
    QCoreApplication::processEvents();
    if (Clock::now() - start > std::chrono::seconds(60)) std::abort();
  }
  side.window->repaint();
  return msSince(start);
}

void timeDashboard(const ComplianceInputs& in, int rounds) {
  QTemporaryDir folder;
  AppRouter router(appRouteTable(), QStringLiteral("/"));
  LiveSide page{.container = dashboardContainer(in, folder.filePath(QStringLiteral("page.ini")))};
  LiveSide list{.container = dashboardContainer(in, folder.filePath(QStringLiteral("list.ini")))};
  auto* screen = new DashboardScreen(*page.container, router);
  page.window.reset(screen);
  page.shows = [screen](const QString& number) {
    const QList<QWidget*> rows = screen->findChildren<QWidget*>(QStringLiteral("recentInvoice"));
    if (rows.isEmpty()) return false;
    for (const QLabel* label : rows.front()->findChildren<QLabel*>())
      if (label->text() == number) return true;
    return false;
  };
  page.ready = [screen] { return !screen->findChildren<QWidget*>(QStringLiteral("recentInvoice")).isEmpty(); };
  auto* view = new RecentList(*list.container);
  list.window.reset(view);
  list.shows = [view](const QString& number) {
    return view->model()->rowCount() > 0 && view->model()->index(0, 0).data().toString().startsWith(number + u' ');
  };
  list.ready = [view] { return view->model()->rowCount() > 0; };
  Invoice sale{.id = QStringLiteral("live-sale"), .companyId = in.company.id, .kind = InvoiceKind::sale,
               .partnerId = QStringLiteral("p7"), .partnerName = QStringLiteral("Partner"),
               .date = QDate::currentDate(), .status = InvoiceStatus::issued,
               .lines = {InvoiceLine{.quantity = 2, .unitPrice = 45.5, .vatRate = VatRate::standard}}};
  for (LiveSide* side : {&page, &list}) {
    side->window->resize(1280, 800);
    side->window->show();
    if (!runEventsUntil(side->ready, std::chrono::seconds(60)))
      std::abort();
    drainEvents();
  }
  // A first save on each side, not counted: the first paint of what a save
  // shows (fonts, icons) is no part of a change.
  for (LiveSide* side : {&page, &list}) {
    sale.number = QStringLiteral("F-LIVE-000");
    side->times.clear();
    saveOnce(*side, sale);
  }
  for (int round = 0; round < rounds; ++round) {
    sale.number = QStringLiteral("F-LIVE-%1").arg(round + 1, 3, 10, QLatin1Char('0'));
    sale.lines.front().quantity = 1 + round % 5;
    LiveSide* order[] = {round % 2 == 0 ? &page : &list, round % 2 == 0 ? &list : &page};
    for (LiveSide* side : order) side->times.push_back(saveOnce(*side, sale));
  }
  std::printf("dashboard: one sale saved to the drawn window, 1280x800 offscreen\n"
              "dashboard %.1f ms, plain list of the newest invoices %.1f ms (medians of %d interleaved rounds): "
              "%.2fx\n",
              median(page.times), median(list.times), rounds, median(page.times) / median(list.times));
  page.window.reset();
  list.window.reset();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ComplianceInputs in = busyYear();
  const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));
  std::vector<double> checks;
  std::vector<double> floor;
  qsizetype found = 0;
  double sink = 0;
  const auto timeChecks = [&] {
    const auto a = Clock::now();
    const QList<ComplianceIssue> issues = ComplianceChecks::run(in, now);
    checks.push_back(msSince(a));
    found = issues.size();
  };
  const auto timeFloor = [&] {
    const auto b = Clock::now();
    double total = 0;
    for (const Invoice& invoice : in.invoices) total += invoice.net();
    qsizetype unbalanced = 0;
    for (const JournalEntry& entry : in.journal) unbalanced += entry.isBalanced() ? 0 : 1;
    floor.push_back(msSince(b));
    sink += total + double(unbalanced);
  };
  // The order turns each round, so that neither side always runs on what
  // the other left in the caches.
  for (int round = 0; round < 15; ++round) {
    if (round % 2 == 0) {
      timeChecks();
      timeFloor();
    } else {
      timeFloor();
      timeChecks();
    }
  }
  const double checksMs = median(checks);
  const double floorMs = median(floor);
  std::printf("book check: %.1f ms median (%lld findings)\nfloor (net sums, isBalanced): %.1f ms median\n"
              "ratio: %.2fx (target within 4x)\n",
              checksMs, static_cast<long long>(found), floorMs, checksMs / floorMs);
  std::fflush(stdout);
  timeDashboard(in, 15);
  return sink > 0 ? 0 : 1;
}
