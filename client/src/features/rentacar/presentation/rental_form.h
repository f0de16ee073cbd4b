#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/partners/domain/partner.h"
#include "features/rentacar/domain/rent_pricing.h"
#include "features/rentacar/domain/rent_settings.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"

namespace vt {

// What the rental editor works on while it is open, without its widgets:
// the lists and settings read when it opened, the fields as typed, and how
// each change moves the others (the price from the rules, the km limit from
// the days, the return with the pickup).
class RentalForm {
 public:
  struct Opening {
    QString companyCity{};
    RentSettings settings{};
    QList<FixedAsset> assets{};
    // The company's rentals as read at opening, in any order.
    RowList<VehicleRental> rentals{};
    // The rental edited; none for a new one.
    std::optional<VehicleRental> rental{};
    bool reserve = false;
    // A day picked in the calendar: a new rental's pickup is 10:00 on it.
    std::optional<QDate> startOn{};
    // A car to start a new rental on.
    QString vehicleId{};
    QDateTime now{};
  };

  explicit RentalForm(Opening opening);

  // The fuel levels offered.
  static const QList<QString>& fuelLevels();

  // Vehicles not disposed, by title in code-unit order.
  const QList<FixedAsset>& cars() const { return cars_; }
  const QList<QString>& places() const { return places_; }
  const RentSettings& settings() const { return settings_; }
  bool isNew() const { return !edited_; }
  const std::optional<VehicleRental>& edited() const { return edited_; }
  // An edited rental that is out stays a handover.
  bool canSwitchMode() const { return !edited_ || edited_->status == RentalStatus::reserved; }
  // The chosen car, when it is among the cars.
  const FixedAsset* car() const;

  // The fields as the user sees them.
  QString carId{};
  QString partnerId{};
  QString customerName{};
  QString idNumber{};
  QString driverLicense{};
  QString phone{};
  QString secondDriver{};
  QDateTime pickup{};
  QDateTime due{};
  bool reservation = false;
  QString price{};
  bool priceTyped = false;
  QString deposit{};
  QString kmOut{};
  QString kmLimit{};
  QString fuelOut{};
  QString pickupPlace{};
  QString returnPlace{};
  QString conditionOut{};
  bool abroadAllowed = false;
  QString note{};
  QList<QString> chosenExtras{};

  void chooseCar(const QString& id);
  void typePrice(const QString& text);
  // The return keeps its distance when it is at least an hour, else moves
  // to a day after the new pickup.
  void setPickup(const QDateTime& at);
  void setDue(const QDateTime& at);
  void chooseCustomer(const Partner& partner);
  void toggleExtra(const QString& name);

  // Priced by the rules, with the typed price as the base rate once typed;
  // none without a car of the list.
  std::optional<RentQuote> quote() const;
  // The rental the quote alone makes, for the quote box.
  std::optional<VehicleRental> quoted() const;
  // A live rental of the chosen car read at opening that overlaps these
  // times (touching is no overlap); never the edited rental itself.
  std::optional<VehicleRental> clash() const;

  // negative: an amount below 0; notAfterStart: a return not after the pickup.
  enum class Problem { required, notANumber, negative, notAfterStart };
  struct Problems {
    std::optional<Problem> car{};
    std::optional<Problem> price{};
    std::optional<Problem> due{};
    std::optional<Problem> customer{};
    std::optional<Problem> customerName{};
    std::optional<Problem> driverLicense{};
    std::optional<Problem> deposit{};
    std::optional<Problem> kmOut{};
    std::optional<Problem> kmLimit{};

    bool any() const {
      return car || price || due || customer || customerName || driverLicense || deposit || kmOut || kmLimit;
    }
    // A problem with what was typed, a field left empty aside.
    bool anyTypedWrong() const {
      for (const std::optional<Problem>& each :
           {car, price, due, customer, customerName, driverLicense, deposit, kmOut, kmLimit})
        if (each && *each != Problem::required) return true;
      return false;
    }
  };
  // What keeps the form from being saved. A field left empty keeps its
  // meaning (no deposit, no limit); one typed that cannot be read is a
  // problem, never stored as 0 or none. A price or deposit below 0 and a
  // return not after the pickup are problems too.
  Problems problems() const;

  // The rental to save; none while there are problems or a clash.
  // `id`: the identifier a new rental gets.
  std::optional<VehicleRental> toRental(const QString& companyId, const QString& id) const;

  // A whole number of kilometres as typed (blanks and group points
  // allowed); none for empty text, and for text that is no whole number
  // from 0 to RentalRules::kMaxKm `unreadable` is set.
  static std::optional<int> readKm(const QString& text, bool* unreadable = nullptr);

 private:
  int days() const;
  void refreshRate();
  void refreshKmLimit();

  RentSettings settings_;
  QList<FixedAsset> cars_;
  QList<QString> places_;
  // The rentals read at opening, and by their car, so that a keystroke looks
  // at the chosen car's rentals only.
  RowList<VehicleRental> rentals_;
  QHash<QString, QList<const VehicleRental*>> rentalsByCar_;
  std::optional<VehicleRental> edited_;
};

}  // namespace vt
