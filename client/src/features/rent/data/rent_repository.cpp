#include "features/rent/data/rent_repository.h"

#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/rent/data/rent_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<RentContract>>> rentRepositoryProvider =
    entityRepositoryProvider<RentContract, RentContractCodec>("rentRepositoryProvider", demoRows(&DemoSeed::rents));

}  // namespace vt
