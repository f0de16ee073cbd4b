#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "features/assets/domain/fixed_asset.h"
#include "features/companies/domain/company.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "ui/document/page_flow.h"

class QWidget;

namespace vt {

// The contract of one rental in Albanian: the parties, the car and its state
// at handover, the period and places, price, deposit and payment, the
// conditions, the signatures and, once closed, the return protocol; A4, a
// footer "Faqe n/N" on every page. A long note runs over as many pages as it
// needs.
namespace RentalContractPdf {

doc::PageFlow flow(const Company& company, const VehicleRental& rental, const FixedAsset& car);
// The PDF's bytes; throws when the document face cannot be loaded.
QByteArray build(const Company& company, const VehicleRental& rental, const FixedAsset& car);

}  // namespace RentalContractPdf

// How a contract reaches paper: the system's print dialog with the document
// under `fileName`. Tests put their own here to read what would be printed.
using ContractPrinter =
    std::function<Future<void>(QWidget* context, ProviderContainer& container, QString fileName, doc::PageFlow flow)>;
extern const Provider<ContractPrinter> contractPrinterProvider;

// "Kontrata-<number>.pdf", cleaned for a file name.
QString contractFileName(const VehicleRental& rental);

// Prints the rental's contract for the selected company; nothing without
// one. A document that cannot be made is said so.
Future<void> printContract(QWidget* context, ProviderContainer& container, VehicleRental rental, FixedAsset car);

// Prints the contract of the rental `rentalId` as it is stored now (with
// the number its save gave it); nothing when it cannot be found.
Future<void> printStoredContract(QWidget* context, ProviderContainer& container, QString companyId, QString rentalId,
                                 FixedAsset car);

}  // namespace vt
