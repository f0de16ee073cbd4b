#include "features/rentacar/presentation/contracts_view.h"

#include <QStringList>
#include <algorithm>

#include "features/rentacar/rentacar_texts.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace texts = rentacar_texts;

ContractCounts countContracts(const RowList<VehicleRental>& rentals) {
  ContractCounts counts;
  for (const VehicleRental& rental : rentals) {
    switch (rental.status) {
      case RentalStatus::reserved:
        ++counts.reserved;
        break;
      case RentalStatus::open:
        ++counts.open;
        break;
      case RentalStatus::closed:
        ++counts.closed;
        break;
      case RentalStatus::cancelled:
        break;
    }
  }
  counts.live = counts.reserved + counts.open;
  return counts;
}

namespace {

bool passesFilter(const VehicleRental& rental, ContractFilter filter) {
  switch (filter) {
    case ContractFilter::live:
      return rental.isLive();
    case ContractFilter::reserved:
      return rental.status == RentalStatus::reserved;
    case ContractFilter::open:
      return rental.status == RentalStatus::open;
    case ContractFilter::closed:
      return rental.status == RentalStatus::closed || rental.status == RentalStatus::cancelled;
  }
  return false;
}

}  // namespace

QList<const VehicleRental*> shownContracts(const RowList<VehicleRental>& rentals,
                                           const QHash<QString, FixedAsset>& cars, const QString& search,
                                           ContractFilter filter) {
  const QString needle = search.trimmed().toLower();
  QList<const VehicleRental*> shown;
  for (const VehicleRental& rental : rentals) {
    if (!passesFilter(rental, filter)) continue;
    if (!needle.isEmpty()) {
      bool found = rental.number.toLower().contains(needle) || rental.partnerName.toLower().contains(needle);
      if (!found) {
        const auto car = cars.constFind(rental.assetId);
        found = car != cars.constEnd() &&
                (car->plate.toLower().contains(needle) || car->name.toLower().contains(needle));
      }
      if (!found) continue;
    }
    shown.append(&rental);
  }
  // The stream comes newest pickup first; the live filters read the other
  // way round.
  if (filter != ContractFilter::closed) std::reverse(shown.begin(), shown.end());
  return shown;
}

QString contractFacts(const AppL10n& l10n, const VehicleRental& rental) {
  QStringList parts;
  parts << formatDateTime(rental.pickedAt) + QStringLiteral(" → ") +
               formatDateTime(rental.returnedAt ? *rental.returnedAt : rental.dueAt);
  parts << texts::days.of(l10n, rental.days());
  parts << formatMoney(rental.dailyRate) + texts::perDay.in(l10n);
  if (rental.discountPercent > 0) parts << QChar(0x2212) + formatNumber(rental.discountPercent, 0) + QStringLiteral(" %");
  if (!rental.pickupPlace.isEmpty()) parts << rental.pickupPlace;
  if (rental.deposit > 0) parts << texts::deposit.in(l10n) + u' ' + formatMoney(rental.deposit);
  if (const std::optional<qint64> driven = rental.kmDriven(); driven && *driven >= 0) {
    parts << QString::number(*driven) + texts::kmDriven.in(l10n);
    if (rental.overKmLimit()) parts << QString::number(*driven - *rental.kmLimit) + texts::kmOverLimit.in(l10n);
  }
  return parts.join(QStringLiteral(" · "));
}

}  // namespace vt
