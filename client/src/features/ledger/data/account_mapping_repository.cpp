#include "features/ledger/data/account_mapping_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/account_mapping_codec.h"
#include "features/ledger/ledger_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/data/entity_repository_provider.h"
#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

Future<AccountMapping> mappingOf(Future<QList<CompanyAccountMapping>> rows) {
  QList<CompanyAccountMapping> read;
  try {
    read = co_await rows;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    throw AccountMappingUnavailable(errorMessage(std::current_exception()));
  }
  co_return read.isEmpty() ? AccountMapping::empty() : read.first().mapping;
}

}  // namespace

AccountMappingUnavailable::AccountMappingUnavailable(const QString& cause)
    : std::runtime_error("The account mapping could not be read, so nothing was posted: " + cause.toStdString()) {}

QString AccountMappingUnavailable::text(const AppL10n& l10n) {
  return ledger_texts::mappingUnreadable.in(l10n);
}

const Provider<std::shared_ptr<EntityRepository<CompanyAccountMapping>>> accountMappingRepositoryProvider =
    entityRepositoryProvider<CompanyAccountMapping, AccountMappingCodec>("accountMappingRepositoryProvider");

const StreamProvider<QList<CompanyAccountMapping>> accountMappingStreamProvider(
    [](Ref& ref) -> Stream<QList<CompanyAccountMapping>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<CompanyAccountMapping>>::value({});
      return ref.watch(accountMappingRepositoryProvider)->watch(*companyId);
    },
    {.name = "accountMappingStreamProvider", .keepAlive = true});

// Kept alive: a read by a command that posts must not see it disposed before
// the mapping arrives.
const FutureProvider<AccountMapping> accountMappingProvider(
    [](Ref& ref) { return mappingOf(ref.watchFuture(accountMappingStreamProvider)); },
    {.name = "accountMappingProvider", .keepAlive = true});

Future<AccountMapping> accountMappingOf(ProviderContainer& container, const QString& companyId) {
  if (container.read(selectedCompanyIdProvider) == companyId) return container.readFuture(accountMappingProvider);
  return mappingOf(firstValue(container.read(accountMappingRepositoryProvider)->watch(companyId)));
}

}  // namespace vt
