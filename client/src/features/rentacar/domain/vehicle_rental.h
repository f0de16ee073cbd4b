#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "platform/data/json.h"

namespace vt {

// One priced extra of a rental: for a per-day extra the label carries the
// calculation.
struct ExtraLine {
  QString name{};
  double amount = 0;

  // "name", "amount".
  Json toJson() const;

  bool operator==(const ExtraLine&) const = default;
};

enum class RentalStatus { reserved, open, closed, cancelled };

QString toName(RentalStatus status);
// The status of that name; any other text is open.
RentalStatus rentalStatusOf(const QString& name);
// "RentalStatus.<name>".
QString toString(RentalStatus status);

struct RentalChanges;

// One rent-a-car contract: one car let to one customer from pickup to
// return. Amounts in euros, VAT included where the company charges VAT.
struct VehicleRental {
  QString id{};
  QString companyId{};
  // "QV-<year>-NNNNN"; empty until the first save.
  QString number{};
  QString assetId{};
  // Empty when the customer is no saved partner.
  QString partnerId{};
  QString partnerName{};
  QString idNumber{};
  QString driverLicense{};
  QString phone{};
  // Planned while reserved, the actual handover afterwards.
  QDateTime pickedAt{};
  QDateTime dueAt{};
  std::optional<QDateTime> returnedAt{};
  double dailyRate = 0;
  double deposit = 0;
  // Charged at the return (fuel, damage, delay).
  double extras = 0;
  QString extrasNote{};
  std::optional<int> kmOut{};
  std::optional<int> kmIn{};
  // None: unlimited.
  std::optional<int> kmLimit{};
  QString fuelOut{};
  QString fuelIn{};
  QString pickupPlace{};
  QString returnPlace{};
  QString conditionOut{};
  QString conditionIn{};
  bool abroadAllowed = false;
  RentalStatus status = RentalStatus::open;
  QString paymentMethod = QStringLiteral("cash");
  std::optional<QString> invoiceId{};
  QString note{};
  double discountPercent = 0;
  QString discountNote{};
  // Chosen at booking, each priced for the whole rental.
  QList<ExtraLine> extrasItems{};
  QString secondDriver{};

  // Every begun 24 hours is a day (seconds dropped), at least 1 and at most
  // 100 000.
  static int daysBetween(const QDateTime& start, const QDateTime& end);
  // The same for `msecs` milliseconds from the start to the end.
  static int daysOver(qint64 msecs);

  int plannedDays() const;
  // To the return once there is one, else to the due time.
  int days() const;
  double rentalAmount() const;
  double discount() const;
  double extrasTotal() const;
  double total() const;
  // What total() is for `days` rental days.
  double totalFor(int days) const;
  // Kilometres in less kilometres out, counted wide: no stored pair overflows.
  std::optional<qint64> kmDriven() const;
  bool overKmLimit() const;
  bool isLive() const;
  // Open and `now` strictly after the due instant.
  bool isOverdue(const QDateTime& now) const;
  // Reserved and the pickup's day is not after the day of `now`.
  bool handoverDue(const QDateTime& now) const;
  // Holds its car on that calendar day: from the pickup day through the
  // return day (the due day before the return); never when cancelled.
  bool occupies(const QDate& day) const;

  // A value left out keeps the field: optional fields are never cleared.
  VehicleRental copyWith(const RentalChanges& changes) const;

  bool operator==(const VehicleRental&) const = default;
};

}  // namespace vt

// Its members (implicitly shared Qt values, numbers and optionals of them)
// hold no pointer into the rental itself, so lists of rentals grow by moving
// their memory rather than each rental in turn.
Q_DECLARE_TYPEINFO(vt::VehicleRental, Q_RELOCATABLE_TYPE);

namespace vt {

struct RentalChanges {
  std::optional<QString> number{};
  std::optional<QDateTime> pickedAt{};
  std::optional<QDateTime> dueAt{};
  std::optional<QDateTime> returnedAt{};
  std::optional<double> deposit{};
  std::optional<double> extras{};
  std::optional<QString> extrasNote{};
  std::optional<int> kmOut{};
  std::optional<int> kmIn{};
  std::optional<QString> fuelOut{};
  std::optional<QString> fuelIn{};
  std::optional<QString> conditionOut{};
  std::optional<QString> conditionIn{};
  std::optional<RentalStatus> status{};
  std::optional<QString> paymentMethod{};
  std::optional<QString> invoiceId{};
};

}  // namespace vt
