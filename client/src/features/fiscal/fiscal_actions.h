#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_device.h"

class QWidget;

namespace vt {

class ProviderContainer;

// The SEF log export a company's fiscalisation page opens once it has a
// till; the module that builds the export adds one to the registry's list.
struct SefLogExportAction {
  std::function<void(QWidget* from, ProviderContainer& container, const QString& companyId,
                     const QString& companyName, const FiscalDevice& device)>
      open;
};

// The till staff (cashiers) dialog the fiscal status card opens once the
// company has a till; the module that builds it adds one to the registry's
// list.
struct TillStaffAction {
  std::function<void(QWidget* from, ProviderContainer& container, const Company& company)> open;
};

// What the fiscalisation page reaches of other parts: the registry's lists,
// read when a button is pressed. While a list is empty its button shows
// disabled.
struct FiscalScreenActions {
  std::shared_ptr<QList<SefLogExportAction>> sefLogExport = std::make_shared<QList<SefLogExportAction>>();
  std::shared_ptr<QList<TillStaffAction>> tillStaff = std::make_shared<QList<TillStaffAction>>();
};

}  // namespace vt
