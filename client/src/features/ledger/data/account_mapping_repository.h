#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>

#include "features/ledger/domain/account_mapping.h"
#include "platform/data/entity_repository.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

class AppL10n;
class ProviderContainer;

// The companies' account mappings, one row per company in
// "account_mappings"; the local backend starts without any. Lives as long as
// the container and is disposed with it.
extern const Provider<std::shared_ptr<EntityRepository<CompanyAccountMapping>>> accountMappingRepositoryProvider;

// The selected company's rows; one empty list when no company is selected.
extern const StreamProvider<QList<CompanyAccountMapping>> accountMappingStreamProvider;

// The mapping could not be read, so nothing may be posted by it: posting by
// the defaults instead would put the amounts on other accounts than the
// company chose.
class AccountMappingUnavailable : public std::runtime_error {
 public:
  // `cause`: what the read failed with.
  explicit AccountMappingUnavailable(const QString& cause);
  // What a screen shows.
  static QString text(const AppL10n& l10n);
};

// The selected company's mapping once it is read: that of its first row, or
// the empty mapping (every purpose on its default) when it has none. Loading
// while the rows load; an AccountMappingUnavailable error while their read
// has failed. Whoever posts by the mapping waits for it
// (`readFuture`/`watchFuture`) instead of taking the defaults meanwhile.
extern const FutureProvider<AccountMapping> accountMappingProvider;

// The mapping of company `companyId` once it is read, whether it is the
// selected company (through accountMappingProvider) or another one of the
// firm (from its own rows): a document of another company posts by that
// company's choices. Fails with AccountMappingUnavailable as the provider
// does.
Future<AccountMapping> accountMappingOf(ProviderContainer& container, const QString& companyId);

}  // namespace vt
