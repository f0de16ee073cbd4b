#pragma once

#include <QString>

// The codes of the built-in chart (kosovo_chart.cpp) that the program posts
// to or offers by itself, named after the chart's accounts.
namespace vt::accounts {

// An old default for land that the chart does not hold; assets stored on it
// are read as held on land and buildings.
inline const QString kLandOutsideChart = QStringLiteral("0100");
inline const QString kLandAndBuildings = QStringLiteral("0200");
inline const QString kMachinery = QStringLiteral("0300");
inline const QString kVehicles = QStringLiteral("0400");
inline const QString kOfficeEquipment = QStringLiteral("0500");
inline const QString kAccumulatedDepreciation = QStringLiteral("0900");

inline const QString kCash = QStringLiteral("1000");
inline const QString kBank = QStringLiteral("1100");
inline const QString kReceivables = QStringLiteral("1200");
inline const QString kStock = QStringLiteral("1300");
inline const QString kPurchaseVat = QStringLiteral("1400");
inline const QString kImportVat = QStringLiteral("1450");
inline const QString kPrepayments = QStringLiteral("1500");

inline const QString kPayables = QStringLiteral("2000");
inline const QString kAdvancesReceived = QStringLiteral("2050");
inline const QString kSalesVat = QStringLiteral("2100");
inline const QString kNetWages = QStringLiteral("2200");
inline const QString kWageTax = QStringLiteral("2210");
inline const QString kPensionContributions = QStringLiteral("2220");
inline const QString kProfitTaxPayable = QStringLiteral("2300");
inline const QString kWithholdingTax = QStringLiteral("2500");
inline const QString kCustoms = QStringLiteral("2600");
inline const QString kExcise = QStringLiteral("2610");

inline const QString kShareCapital = QStringLiteral("3000");
inline const QString kRetainedEarnings = QStringLiteral("3100");
inline const QString kYearResult = QStringLiteral("3200");

inline const QString kCostOfGoodsSold = QStringLiteral("5000");
inline const QString kGrossWages = QStringLiteral("5200");
inline const QString kEmployerPension = QStringLiteral("5210");
inline const QString kRent = QStringLiteral("5300");
inline const QString kProfessionalServices = QStringLiteral("5700");
inline const QString kDepreciation = QStringLiteral("5800");
inline const QString kOtherExpenses = QStringLiteral("5900");

inline const QString kGoodsRevenue = QStringLiteral("7000");
inline const QString kDiscountsGiven = QStringLiteral("7050");
inline const QString kServiceRevenue = QStringLiteral("7100");

}  // namespace vt::accounts
