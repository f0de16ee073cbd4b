#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "features/invoices/domain/invoice_line.h"
#include "platform/data/json.h"

namespace vt {

// Supplier unit prices by line identifier, in the order the lines came.
using SupplierPrices = std::vector<std::pair<QString, double>>;

struct ImportCostingChanges;
struct ExportShipmentChanges;

// The customs costing of an import purchase, kept in the invoice's extra map.
// Lines are entered at the supplier's prices in the supplier's currency; the
// stored lines carry landed unit prices in euros and the supplier's prices
// are kept here.
struct ImportCosting {
  QString dudNumber{};
  std::optional<QDate> dudDate{};
  std::optional<QDate> supplierInvoiceDate{};
  // Euros per unit of the supplier's currency.
  double rate = 1.0;
  double transport = 0.0;
  double surcharge = 0.0;
  // Percent of the customs base.
  double dutyPercent = 0.0;
  // Used instead of the percentage when above 0.
  double dutyAmount = 0.0;
  double excise = 0.0;
  double afterCosts = 0.0;
  // A fraction.
  double importVatRate = 0.18;
  SupplierPrices supplierPrices{};

  // Unknown keys are ignored; a missing or unreadable value reads as its
  // default, and a rate of 0 reads as 1.
  static ImportCosting fromExtra(const Json& extra);
  // The keys to merge over the invoice's extra map; dates only when set.
  Json toExtra() const;

  std::optional<double> supplierPriceOf(const QString& lineId) const;

  // Euros, each rounded to cents; all recomputed from the given lines.
  double supplierValue(const std::vector<InvoiceLine>& lines) const;
  double customsBase(const std::vector<InvoiceLine>& lines) const;
  double duty(const std::vector<InvoiceLine>& lines) const;
  double landedCost(const std::vector<InvoiceLine>& lines) const;
  // VAT paid at customs.
  double vat(const std::vector<InvoiceLine>& lines) const;
  double grossWithVat(const std::vector<InvoiceLine>& lines) const;

  // This costing with supplierPrices rebuilt from the lines' unit prices.
  ImportCosting remembering(const std::vector<InvoiceLine>& lines) const;
  // The lines with landed unit prices in euros. A line keeps its discount
  // percentage, so the supplier's discount survives storage and costing the
  // stored lines again gives the same figures.
  std::vector<InvoiceLine> allocate(const std::vector<InvoiceLine>& lines) const;

  // importVatRate cannot be changed; a date cannot be cleared.
  ImportCosting copyWith(const ImportCostingChanges& changes) const;

  bool operator==(const ImportCosting&) const = default;
};

struct ImportCostingChanges {
  std::optional<QString> dudNumber{};
  std::optional<QDate> dudDate{};
  std::optional<QDate> supplierInvoiceDate{};
  std::optional<double> rate{};
  std::optional<double> transport{};
  std::optional<double> surcharge{};
  std::optional<double> dutyPercent{};
  std::optional<double> dutyAmount{};
  std::optional<double> excise{};
  std::optional<double> afterCosts{};
  std::optional<SupplierPrices> supplierPrices{};
};

// Customs and transport facts of an export sale, kept in the invoice's extra
// map beside the other keys.
struct ExportShipment {
  QString dudNumber{};
  std::optional<QDate> dudDate{};
  // Kilograms.
  double netWeight = 0.0;
  double grossWeight = 0.0;
  int packages = 0;
  // Registration plate of the vehicle.
  QString plate{};
  QString container{};

  static ExportShipment fromExtra(const Json& extra);
  Json toExtra() const;

  // A date cannot be cleared.
  ExportShipment copyWith(const ExportShipmentChanges& changes) const;

  bool operator==(const ExportShipment&) const = default;
};

struct ExportShipmentChanges {
  std::optional<QString> dudNumber{};
  std::optional<QDate> dudDate{};
  std::optional<double> netWeight{};
  std::optional<double> grossWeight{};
  std::optional<int> packages{};
  std::optional<QString> plate{};
  std::optional<QString> container{};
};

}  // namespace vt
