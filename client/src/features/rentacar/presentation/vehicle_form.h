#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/presentation/rental_form.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The vehicle editor's fields as typed, what keeps them from being saved,
// and the car they make.
struct VehicleFields {
  QString name{};
  QString plate{};
  QString vin{};
  QString dailyRate{};
  QString cost{};
  QString odometer{};
  QString seats{};
  QString usefulLife{};
  QString note{};
  QDate purchaseDate{};
  QString vehicleClass{};
  QString fuelType{};
  QString gearbox{};

  // The choices as stored (Albanian, whatever the language).
  static const QList<QString>& fuels();
  static const QList<QString>& gearboxes();
  // A stored fuel or gearbox as the window shows it; any other text as it is.
  static QString shown(const QString& stored, const AppL10n& l10n);

  // A stored car's fields, or a new car's (bought `today`).
  static VehicleFields of(const std::optional<FixedAsset>& car, const QDate& today);

  struct Problems {
    std::optional<RentalForm::Problem> name{};
    std::optional<RentalForm::Problem> plate{};
    std::optional<RentalForm::Problem> dailyRate{};
    std::optional<RentalForm::Problem> cost{};
    std::optional<RentalForm::Problem> odometer{};

    bool any() const { return name || plate || dailyRate || cost || odometer; }
  };
  Problems problems() const;

  // The car to save: the edited car's account, depreciation and service
  // kept; a new car on "0400". An empty useful life is 5 years, an empty
  // odometer or seat count none.
  FixedAsset toAsset(const std::optional<FixedAsset>& edited, const QString& companyId, const QString& id) const;
};

}  // namespace vt
