// The rent-a-car desk's two big boards, each against its peer in the same
// run, medians of interleaved rounds:
//  1. the calendar tab at 35 days over 300 cars and 100,000 rentals: its first
//     frame drawn and one week's step until drawn again, against a plain
//     QTableView over a minimal model of the same 300 x 35 cells doing the
//     same (target ratio <= 2);
//  2. the customers page's rows for 20,000 partners and the 100,000 rentals,
//     built into its model, and one search keystroke, against the same rows'
//     names, totals and last pickups gathered in one pass into a plain model
//     under a QSortFilterProxyModel, sorted and searched (target <= 1.5).
//
//   rent_boards_bench [rounds (default 9)] [calendar|customers (default both)]

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench_measure.h"
#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/rentacar/data/rental_days.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/domain/rent_customers.h"
#include "features/rentacar/presentation/rent_calendar.h"
#include "features/rentacar/presentation/rent_customers_page.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "first_frame.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/local_entity_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/state.h"
#include "platform/utils/local_time_zone.h"

namespace {

using namespace vt;
using bench::median;

double millisOf(const std::function<void()>& work) { return bench::timedMs(work); }

struct Desk {
  QList<FixedAsset> cars;
  QList<VehicleRental> rentals;
  QList<Partner> partners;
};

// Rentals over the three years before today and the month after it, so that
// the calendar's window is as full as a busy desk's.
Desk desk(int cars, int rentals, int partners) {
  std::mt19937_64 random(20261216);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Desk made;
  for (int i = 0; i < cars; ++i)
    made.cars.append(FixedAsset{.id = QStringLiteral("car-%1").arg(i), .companyId = "c1",
                                .name = QStringLiteral("Model %1").arg(i % 17), .purchaseDate = QDate(2024, 1, 10),
                                .cost = 20000, .usefulLifeYears = 5, .category = AssetCategory::vehicles,
                                .plate = QStringLiteral("%1-%2-KS").arg(i % 7 + 1, 2, 10, QChar('0')).arg(100 + i),
                                .dailyRate = 30.0 + i % 20});
  for (int i = 0; i < partners; ++i)
    made.partners.append(Partner{.id = QStringLiteral("p-%1").arg(i), .companyId = "c1",
                                 .name = QStringLiteral("Klient %1").arg(i), .kind = PartnerKind::customer});
  const RentalStatus statuses[] = {RentalStatus::closed, RentalStatus::closed, RentalStatus::open,
                                   RentalStatus::reserved, RentalStatus::cancelled};
  const QDateTime first(QDate::currentDate().addYears(-3), QTime(9, 0));
  const int hours = static_cast<int>(first.date().daysTo(QDate::currentDate().addDays(30))) * 24;
  for (int i = 0; i < rentals; ++i) {
    const QDateTime picked = first.addSecs(static_cast<qint64>(between(0, hours)) * 3600);
    const int who = between(0, partners * 5 / 4);
    VehicleRental rental{.id = QStringLiteral("r-%1").arg(i), .companyId = "c1",
                         .number = QStringLiteral("QV-%1-%2").arg(picked.date().year()).arg(i, 6, 10, QChar('0')),
                         .assetId = QStringLiteral("car-%1").arg(between(0, cars - 1)),
                         .partnerName = QStringLiteral("Klient %1").arg(who), .pickedAt = picked,
                         .dueAt = picked.addSecs(static_cast<qint64>(between(1, 10 * 24)) * 3600), .dailyRate = 35,
                         .status = statuses[between(0, 4)]};
    // A quarter of the renters are names on rentals only.
    if (who < partners) rental.partnerId = QStringLiteral("p-%1").arg(who);
    made.rentals.append(rental);
  }
  std::sort(made.rentals.begin(), made.rentals.end(),
            [](const VehicleRental& a, const VehicleRental& b) { return a.pickedAt > b.pickedAt; });
  return made;
}

// The calendar's peer: one short text per car and day.
class PlainCells : public QAbstractTableModel {
 public:
  PlainCells(int rows, int columns) : rows_(rows), columns_(columns) {}
  void step(int days) {
    beginResetModel();
    offset_ += days;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return (index.row() + index.column() + offset_) % 3 == 0 ? QStringLiteral("QV") : QString();
  }

 private:
  int rows_;
  int columns_;
  int offset_ = 0;
};

// The customers' peer: a renter's name, total paid and last pickup.
class PlainCustomers : public QAbstractTableModel {
 public:
  struct Row {
    QString name;
    double paid = 0;
    qint64 last = 0;
  };
  void setRows(QList<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return rows_[index.row()].name;
    if (role == Qt::UserRole) return rows_[index.row()].last;
    return {};
  }

 private:
  QList<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  // Local times are converted as in the program, its zone pinned at the start.
  vt::pinLocalTimeZone();
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const bool calendarPart = only.isEmpty() || only == u"calendar";
  const bool customersPart = only.isEmpty() || only == u"customers";
  const Desk big = desk(300, 100000, 20000);

  QTemporaryDir folder;
  ProviderContainer container(std::vector<Override>{
      sharedPreferencesProvider.overrideWithValue(
          PreferencesStore::openFile(folder.filePath(QStringLiteral("preferences.ini")))),
      backendProvider.overrideWithValue(Backend::local),
      demoDayProvider.overrideWithValue(std::nullopt),
      currentUserProvider.overrideWithValue(std::optional<AppUser>(AppUser{.id = "u1", .teamId = "f1"})),
      companiesStreamProvider.overrideWithValue(QList<Company>{
          Company{.id = "c1", .firmId = "f1", .name = "Qira", .modules = {CompanyModule::rent}}}),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      rentalsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<VehicleRental>>(
          std::make_shared<LocalRentalsRepository>(std::make_shared<const VehicleRentalCodec>(), big.rentals))),
      assetsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FixedAsset>>(
          std::make_shared<LocalEntityRepository<FixedAsset>>(std::make_shared<const FixedAssetCodec>(), big.cars))),
  });
  waitFor(container.notifier(selectedCompanyIdProvider).select("c1"));
  std::vector<Subscription> held;
  held.push_back(container.listen(rentalsStreamProvider, {}));
  held.push_back(container.listen(assetsStreamProvider, {}));
  if (!runEventsUntil([&] {
        return container.read(rentalsStreamProvider).hasValue() && container.read(assetsStreamProvider).hasValue();
      }))
    return 1;

  // 1. The calendar at 35 days against a plain table view: a first frame,
  // and a week's step on one already shown, each a side of its own.
  long long checksum = 0;
  // Opens a calendar at 35 days in `window` and waits for its first frame.
  // RENT_BOARDS_PARTS=1 prints where that time goes.
  const auto openCalendar = [&](QWidget& window) {
    RentCalendar* calendar = nullptr;
    const double made = millisOf([&] { calendar = new RentCalendar(container, &window); });
    calendar->resize(1600, 1000);
    const double wide = millisOf([&] { calendar->findChild<QPushButton*>(QStringLiteral("calendarSpan35"))->click(); });
    const bench::FirstFrame frame(calendar->timeline()->grid(), [] { return true; });
    const double shown = millisOf([&] {
      window.show();
      if (!bench::waitForFrames({&frame})) std::abort();
    });
    if (qEnvironmentVariableIsSet("RENT_BOARDS_PARTS"))
      std::printf("calendar made %.1f ms, 35 days %.1f ms, shown and drawn %.1f ms\n", made, wide, shown);
    checksum += calendar->span();
    return calendar;
  };
  const auto calendarFirst = [&] {
    // The rentals are indexed once per version of the list and the index is
    // kept with it; RENT_BOARDS_COLD=1 has every calendar index them again,
    // as the first one after a change does.
    if (qEnvironmentVariableIsSet("RENT_BOARDS_COLD")) container.invalidate(rentalDaysProvider);
    QWidget window;
    window.resize(1600, 1000);
    return millisOf([&] { openCalendar(window); });
  };
  const auto calendarStep = [&] {
    QWidget window;
    window.resize(1600, 1000);
    RentCalendar* calendar = openCalendar(window);
    const QDate next = calendar->start().addDays(7);
    return millisOf([&] {
      const bench::FirstFrame frame(calendar->timeline()->grid(), [&] { return calendar->start() == next; });
      calendar->findChild<QToolButton*>(QStringLiteral("calendarForward"))->click();
      if (!bench::waitForFrames({&frame})) std::abort();
    });
  };
  // Opens the plain table in `window` and waits for its first frame.
  const auto openTable = [&](QWidget& window, PlainCells& cells) {
    auto* view = new QTableView(&window);
    view->resize(1600, 1000);
    view->setModel(&cells);
    const bench::FirstFrame frame(view);
    window.show();
    if (!bench::waitForFrames({&frame})) std::abort();
    checksum += cells.rowCount();
    return view;
  };
  const auto tableFirst = [&] {
    QWidget window;
    window.resize(1600, 1000);
    PlainCells cells(300, 35);
    return millisOf([&] { openTable(window, cells); });
  };
  const auto tableStep = [&] {
    QWidget window;
    window.resize(1600, 1000);
    PlainCells cells(300, 35);
    QTableView* view = openTable(window, cells);
    return millisOf([&] {
      bool stepped = false;
      const bench::FirstFrame frame(view->viewport(), [&] { return stepped; });
      cells.step(7);
      stepped = true;
      if (!bench::waitForFrames({&frame})) std::abort();
    });
  };
  std::vector<std::vector<double>> calendar;
  if (calendarPart) calendar = bench::interleavedRounds({calendarFirst, tableFirst, calendarStep, tableStep}, rounds);

  // 2. The customers' rows and a keystroke against a plain proxy.
  const auto customersSide = [&] {
    RentCustomersModel model;
    const double ms = millisOf([&] {
      const RowList rentals(big.rentals);
      model.setRows(RentCustomers::of(big.partners, rentals), rentals);
      model.setSearch(QStringLiteral("nt 12"));
    });
    checksum += model.rowCount();
    return ms;
  };
  const auto proxySide = [&] {
    PlainCustomers plain;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&plain);
    proxy.setSortRole(Qt::UserRole);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const double ms = millisOf([&] {
      QHash<QString, PlainCustomers::Row> byName;
      byName.reserve(big.partners.size() * 2);
      for (const Partner& partner : big.partners) byName.insert(partner.name.toCaseFolded(), {partner.name});
      for (const VehicleRental& rental : big.rentals) {
        PlainCustomers::Row& row = byName[rental.partnerName.toCaseFolded()];
        if (row.name.isEmpty()) row.name = rental.partnerName;
        if (rental.status == RentalStatus::closed) row.paid += rental.total();
        row.last = std::max(row.last, rental.pickedAt.toMSecsSinceEpoch());
      }
      plain.setRows(byName.values());
      proxy.sort(0, Qt::DescendingOrder);
      proxy.setFilterFixedString(QStringLiteral("nt 12"));
    });
    checksum += proxy.rowCount();
    return ms;
  };
  std::vector<std::vector<double>> customers;
  if (customersPart) customers = bench::interleavedRounds({customersSide, proxySide}, rounds);

  std::printf("rent boards, medians of %d interleaved rounds (checksum %lld)\n", rounds, checksum);
  if (calendarPart) {
    const double first[] = {median(calendar[0]), median(calendar[1])};
    const double step[] = {median(calendar[2]), median(calendar[3])};
    std::printf("calendar 35 days first frame %8.2f ms, plain table %8.2f ms: ratio %.3f (target <= 2)\n", first[0],
                first[1], first[0] / first[1]);
    std::printf("calendar week step           %8.2f ms, plain table %8.2f ms: ratio %.3f (target <= 2)\n", step[0],
                step[1], step[0] / step[1]);
  }
  if (customersPart)
    std::printf("customers 20000 partners + keystroke %8.2f ms, plain proxy %8.2f ms: ratio %.3f (target <= 1.5)\n",
                median(customers[0]), median(customers[1]), median(customers[0]) / median(customers[1]));
  return 0;
}
