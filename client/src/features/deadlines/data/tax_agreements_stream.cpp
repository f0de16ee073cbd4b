/*
 * Follows the selected company and streams its agreements from the repository, sorting each list
 * on the way out. Both providers are watched, so another selection replaces the stream with one
 * for the new company.
 */
#include "features/deadlines/data/tax_agreements_stream.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_repository.h"

namespace vt {

// Sorts its own by-value copy, so the caller's list stays as it was.
QList<TaxAgreement> newestSignedFirst(QList<TaxAgreement> agreements) {
  std::stable_sort(agreements.begin(), agreements.end(),
                   [](const TaxAgreement& a, const TaxAgreement& b) { return a.signedOn > b.signedOn; });
  return agreements;
}

const StreamProvider<QList<TaxAgreement>> taxAgreementsStreamProvider(
    [](Ref& ref) -> Stream<QList<TaxAgreement>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<TaxAgreement>>::value({});
      return ref.watch(taxAgreementsRepositoryProvider)->watch(*companyId).map(&newestSignedFirst);
    },
    {.name = "taxAgreementsStreamProvider", .keepAlive = true});

}  // namespace vt
