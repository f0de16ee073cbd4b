#include "features/workspace/presentation/client_tab_counts.h"

#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/rentacar/data/rentals_repository.h"

namespace vt {

ClientTabCounts countTabs(const QString& companyId, const QList<Invoice>& invoices,
                          const QList<Employee>& employees) {
  ClientTabCounts counts;
  for (const Invoice& invoice : invoices) {
    if (invoice.companyId != companyId) continue;
    if (invoice.kind == InvoiceKind::purchase) ++counts.purchases;
    if (invoice.kind == InvoiceKind::sale && invoice.status != InvoiceStatus::draft) ++counts.sales;
  }
  for (const Employee& employee : employees)
    if (employee.companyId == companyId && employee.isActive) ++counts.activeEmployees;
  return counts;
}

const Family<Provider<ClientTabCounts>, QString> clientTabCountsProvider([](const QString& companyId) {
  return Provider<ClientTabCounts>(
      [companyId](Ref& ref) {
        const auto* invoices = ref.watch(firmInvoicesProvider).valueOrNull();
        const auto* employees = ref.watch(firmEmployeesProvider).valueOrNull();
        ClientTabCounts counts = countTabs(companyId, invoices ? *invoices : QList<Invoice>{},
                                           employees ? *employees : QList<Employee>{});
        // The rentals are read for the selected company, the one whose frame
        // shows the tab.
        if (ref.watch(selectedCompanyIdProvider) == companyId) {
          if (const auto* rentals = ref.watch(rentalsStreamProvider).valueOrNull())
            for (const VehicleRental& rental : *rentals)
              if (rental.status == RentalStatus::open) ++counts.openRentals;
        }
        return counts;
      },
      {.name = "clientTabCountsProvider"});
});

}  // namespace vt
