/*
 * Sets up the shared invoice repository and, on top of it, the live list of the selected company's
 * invoices.
 */
#include "features/invoices/data/invoices_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/data/supabase_invoices_repository.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<InvoicesRepository>> invoicesRepositoryProvider =
    entityRepositoryProvider<Invoice, InvoiceCodec, InvoicesRepository, LocalInvoicesRepository,
                             SupabaseInvoicesRepository>("invoicesRepositoryProvider", demoRows(&DemoSeed::invoices));

const StreamProvider<QList<Invoice>> invoicesStreamProvider(
    [](Ref& ref) -> Stream<QList<Invoice>> {
      // Both values are watched, not just read, so choosing another company or replacing the
      // repository builds the stream anew. Without a company the stream gives one empty list, so
      // those waiting for a first value do not hang.
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<Invoice>>::value({});
      return ref.watch(invoicesRepositoryProvider)->watch(*companyId);
    },
    {.name = "invoicesStreamProvider", .keepAlive = true});

}  // namespace vt
