/*
 * Builds the agreements' repository provider from the shared entity template: TaxAgreementCodec
 * supplies the table and row mapping, and DemoSeed::taxAgreements the demonstration rows.
 */
#include "features/deadlines/data/tax_agreements_repository.h"

#include "features/deadlines/data/tax_agreement_codec.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<TaxAgreement>>> taxAgreementsRepositoryProvider =
    entityRepositoryProvider<TaxAgreement, TaxAgreementCodec>("taxAgreementsRepositoryProvider",
                                                              demoRows(&DemoSeed::taxAgreements));

}  // namespace vt
