// The rent-a-car desk's three costs, each against its peer in the same run,
// medians of interleaved rounds:
//  1. 100,000 rentals into the contracts list's model (counts, filter,
//     order) and one search keystroke, against a plain QSortFilterProxyModel
//     sorting and searching the same rows' texts (target ratio <= 1);
//  2. a keystroke in the rental editor's price until the quote box is drawn,
//     with 300 cars and 100,000 rentals against 5 cars and 100 (<= 1.5);
//  3. the contract's PDF against a 20-line sale invoice's (<= 1.5).
//
//   rent_desk_bench [rounds (default 9)]

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench_measure.h"
#include "features/invoices/presentation/invoice_document.h"
#include "features/invoices/presentation/invoice_pdf.h"
#include "features/rentacar/presentation/contracts_list.h"
#include "features/rentacar/presentation/rent_shared.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rental_form.h"
#include "platform/l10n/app_l10n.h"
#include "platform/utils/local_time_zone.h"

namespace {

using vt::bench::median;
using vt::bench::timedMs;

using Clock = std::chrono::steady_clock;

// Rentals name their cars by id, so both lists have to come from the same desk() call.
struct Desk {
  QList<vt::FixedAsset> cars;
  QList<vt::VehicleRental> rentals;  // the stream's order: the latest pickup first
};

// The fixed seed gives the same desk for the same arguments on every run. At least one car is
// needed, because each rental draws an index from 0 to cars - 1.
Desk desk(int cars, int rentals) {
  std::mt19937_64 random(20251216);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Desk made;
  // Car 8 becomes "Model 8" with plate "02-108-KS" and a rate of 38; names repeat after 17 cars,
  // while plates stay unique through their middle number.
  for (int i = 0; i < cars; ++i)
    made.cars.append(vt::FixedAsset{.id = QStringLiteral("car-%1").arg(i), .companyId = "c1",
                                    .name = QStringLiteral("Model %1").arg(i % 17), .category = vt::AssetCategory::vehicles,
                                    .plate = QStringLiteral("%1-%2-KS").arg(i % 7 + 1, 2, 10, QChar('0')).arg(100 + i),
                                    .dailyRate = 30.0 + i % 20});
  // Closed stands twice, so about two rentals in five are closed and one in five has each other
  // status.
  const vt::RentalStatus statuses[] = {vt::RentalStatus::closed, vt::RentalStatus::closed, vt::RentalStatus::open,
                                       vt::RentalStatus::reserved, vt::RentalStatus::cancelled};
  const QDateTime first(QDate(2022, 1, 1), QTime(9, 0));
  for (int i = 0; i < rentals; ++i) {
    // Pickups fall on whole hours, from 1 January 2022 at 9:00 over 1,460 days, so the latest
    // possible day is 31 December 2025.
    const QDateTime picked = first.addSecs(static_cast<qint64>(between(0, 4 * 365 * 24)) * 3600);
    made.rentals.append(vt::VehicleRental{
        .id = QStringLiteral("r-%1").arg(i), .companyId = "c1",
        .number = QStringLiteral("QV-%1-%2").arg(picked.date().year()).arg(i, 5, 10, QChar('0')),
        .assetId = QStringLiteral("car-%1").arg(between(0, cars - 1)),
        .partnerName = QStringLiteral("Klient %1").arg(between(1, 5000)), .pickedAt = picked,
        .dueAt = picked.addSecs(static_cast<qint64>(between(1, 21 * 24)) * 3600), .dailyRate = 35,
        .status = statuses[between(0, 4)]});
  }
  // Rentals were drawn in random order; sorting puts the latest pickup first, which also makes
  // front() the newest rental.
  std::sort(made.rentals.begin(), made.rentals.end(),
            [](const vt::VehicleRental& a, const vt::VehicleRental& b) { return a.pickedAt > b.pickedAt; });
  return made;
}

// The peer: each rental's searchable text and pickup in a plain list model.
class PlainRentals : public QAbstractListModel {
 public:
  // Both lists get one entry per rental in the same order, so a row number means the same rental
  // in each.
  void setRows(const QList<vt::VehicleRental>& rentals, const QHash<QString, vt::FixedAsset>& cars) {
    // The reset brackets the whole refill, so that an attached proxy drops its row mapping and
    // doesn't read half-filled lists.
    beginResetModel();
    texts_.clear();
    picked_.clear();
    texts_.reserve(rentals.size());
    for (const vt::VehicleRental& r : rentals) {
      const auto car = cars.constFind(r.assetId);
      // A text reads like "QV-2023-00042 Klient 17 02-108-KS Model 8"; if the car isn't found, it
      // ends after the renter's name.
      texts_.append(r.number + u' ' + r.partnerName +
                    (car == cars.constEnd() ? QString() : u' ' + car->plate + u' ' + car->name));
      picked_.append(r.pickedAt.toMSecsSinceEpoch());
    }
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(texts_.size()); }
  // The proxy searches the display role, its default, and sorts by the user role, where the pickup
  // is a plain number of milliseconds.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return texts_[index.row()];
    if (role == Qt::UserRole) return picked_[index.row()];
    return {};
  }

 private:
  QStringList texts_;
  QList<qint64> picked_;
};

}  // namespace

// Runs the three comparisons one after another, keeps each side's times in a vector of its own and
// prints the medians and their ratios at the end.
int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform plugin when constructed; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  // Local times are converted as in the program, its zone pinned at the start.
  vt::pinLocalTimeZone();
  QApplication application(argc, argv);
  // Text that isn't a number reads as 0 and is raised to 1, so the medians always have a sample.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const auto l10n = vt::lookupAppL10n(QStringLiteral("en"));

  // 1. The contracts list against a plain proxy.
  const Desk big = desk(300, 100000);
  // Built once outside the timing and given to both sides, so neither pays for it.
  QHash<QString, vt::FixedAsset> cars;
  for (const vt::FixedAsset& car : big.cars) cars.insert(car.id, car);
  const vt::RowList<vt::VehicleRental> stream(big.rentals);
  std::vector<double> listMs;
  std::vector<double> proxyMs;
  // Collects a result from the timed work and is printed at the end, so the compiler can't drop
  // that work as unused.
  qsizetype checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      // The order swaps each round: the list goes first in round 0, the proxy in round 1. Warm
      // caches and drift in the machine's speed then don't favour one side.
      if ((round + k) % 2 == 0) {
        vt::ContractsModel model;
        listMs.push_back(timedMs([&] {
          (void)vt::countContracts(stream);
          // One sample covers the counts, the unfiltered live contracts and then the same
          // selection again with the search text, so opening and keystroke are measured together.
          model.setRows(vt::shownContracts(stream, cars, QString(), vt::ContractFilter::live), stream, cars);
          model.setRows(vt::shownContracts(stream, cars, QStringLiteral("ab1"), vt::ContractFilter::live), stream,
                        cars);
        }));
        checksum += model.rowCount();
      } else {
        PlainRentals plain;
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&plain);
        proxy.setSortRole(Qt::UserRole);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        // Connecting the proxy stays outside the timing; filling, sorting and filtering are
        // inside. None of the generated texts contains "ab1", so the proxy has to test every row
        // and keeps none.
        proxyMs.push_back(timedMs([&] {
          plain.setRows(big.rentals, cars);
          proxy.sort(0, Qt::AscendingOrder);
          proxy.setFilterFixedString(QStringLiteral("ab1"));
        }));
        checksum += proxy.rowCount();
      }
    }
  }

  // 2. A price keystroke until the quote box is drawn.
  const Desk small = desk(5, 100);
  // Index 0 holds the small desk's times, index 1 the big one's.
  std::vector<double> editorMs[2];
  // Each sample gets a new form, opened before the clock starts, so only the typing, the clash
  // check, the quote and its drawing count. The desk must have a car, as the first is preselected.
  const auto keystroke = [&](const Desk& at, int round) {
    vt::RentalForm::Opening opening;
    opening.assets = at.cars;
    opening.rentals = vt::RowList(at.rentals);
    opening.vehicleId = at.cars.front().id;
    // A fixed moment inside the rentals' span keeps the work independent of the day the benchmark
    // runs.
    opening.now = QDateTime(QDate(2025, 6, 1), QTime(9, 0));
    vt::RentalForm form(opening);
    QImage canvas(700, 240, QImage::Format_ARGB32);
    return timedMs([&] {
      // The price runs from "40" to "49" with the round, so round 12 types "42".
      form.typePrice(QStringLiteral("4%1").arg(round % 10));
      const bool clashes = form.clash().has_value();
      // The quote is dereferenced directly, so the typed price has to lead to one. The box has no
      // parent and is deleted by its pointer within the timed part.
      std::unique_ptr<QWidget> box(vt::quoteBox(*l10n, *form.quoted()));
      box->resize(box->sizeHint().expandedTo(QSize(660, 0)));
      box->render(&canvas);
      checksum += clashes ? 1 : 0;
    });
  };
  for (int round = 0; round < rounds; ++round)
    for (int k = 0; k < 2; ++k) {
      // Even rounds start with the small desk, odd ones with the big desk.
      const int at = (round + k) % 2;
      editorMs[at].push_back(keystroke(at == 0 ? small : big, round));
    }

  // 3. The contract's PDF against a 20-line invoice's.
  const vt::Company company{.id = "c1", .name = "Qira Veturash SH.P.K.", .nui = "811234567",
                            .address = "Rr. Nëna Terezë 5", .city = "Prishtinë"};
  // A copy, since the desk is const and the contract still needs an extra; its amount, 9, is the 3
  // × 3,00 € of its text.
  vt::VehicleRental contract = big.rentals.front();
  contract.extrasItems = {{"Ulëse për fëmijë · 3 × 3,00 €", 9}};
  vt::Invoice invoice{.number = "F-2026-007", .partnerName = "Gjergj Dëshira SH.A.", .date = QDate(2026, 3, 5),
                      .dueDate = QDate(2026, 4, 4), .status = vt::InvoiceStatus::issued};
  // Quantities cycle through 1 to 7 and prices through 2.5 to 14.5, so the lines differ: the first
  // is 1 × 2.5, the fourteenth 7 × 2.5.
  for (int i = 0; i < 20; ++i)
    invoice.lines.push_back(vt::InvoiceLine{.description = QStringLiteral("Artikulli %1").arg(i + 1),
                                            .quantity = static_cast<double>(i % 7 + 1), .unitPrice = 2.5 + (i % 13),
                                            .vatRate = vt::VatRate::standard});
  // The sheet is prepared once, so the samples time only its rendering. Each PDF is then made once
  // and discarded, which keeps first-use costs such as font loading out of the first round.
  const vt::InvoiceSheet sheet(invoice, company, std::nullopt, vt::AppLanguage::sq, std::nullopt);
  (void)vt::InvoicePdf::render(sheet);
  (void)vt::RentalContractPdf::build(company, contract, big.cars.front());
  std::vector<double> contractMs;
  std::vector<double> invoiceMs;
  for (int round = 0; round < rounds; ++round)
    for (int k = 0; k < 2; ++k) {
      // The contract goes first in even rounds and the invoice in odd ones; the PDF sizes feed the
      // checksum.
      if ((round + k) % 2 == 0)
        contractMs.push_back(
            timedMs([&] { checksum += vt::RentalContractPdf::build(company, contract, big.cars.front()).size(); }));
      else
        invoiceMs.push_back(timedMs([&] { checksum += vt::InvoicePdf::render(sheet).size(); }));
    }

  std::printf("rent desk, medians of %d interleaved rounds (checksum %lld)\n", rounds, static_cast<long long>(checksum));
  // The ratio divides the two medians rather than taking a median of per-round ratios; below 1 the
  // contracts list is the faster side.
  std::printf("contracts list 100000 rentals + keystroke %8.2f ms, plain proxy %8.2f ms: ratio %.3f (target <= 1)\n",
              median(listMs), median(proxyMs), median(listMs) / median(proxyMs));
  // The big desk is divided by the small one, so a ratio near 1 means that a keystroke's cost
  // hardly grows with the number of rentals.
  std::printf("editor keystroke, 300 cars/100000 rentals %8.3f ms, 5 cars/100 rentals %8.3f ms: ratio %.3f (target <= 1.5)\n",
              median(editorMs[1]), median(editorMs[0]), median(editorMs[1]) / median(editorMs[0]));
  std::printf("contract PDF %8.2f ms, 20-line invoice PDF %8.2f ms: ratio %.3f (target <= 1.5)\n", median(contractMs),
              median(invoiceMs), median(contractMs) / median(invoiceMs));
  return 0;
}
