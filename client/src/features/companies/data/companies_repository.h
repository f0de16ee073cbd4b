#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The companies the signed-in user works on. Not a plain entity table: reads
// are not filtered by company and deleting a company removes its records too.
class CompaniesRepository {
 public:
  virtual ~CompaniesRepository() = default;
  // A new list after every change.
  virtual Stream<QList<Company>> watch(const QString& firmId) = 0;
  virtual Future<void> upsert(const Company& company) = 0;
  virtual Future<void> remove(const QString& companyId) = 0;
  // Releases the change feed; called when the repository's provider goes.
  virtual void dispose() = 0;
};

// On the local backend it starts from the demonstration companies.
extern const Provider<std::shared_ptr<CompaniesRepository>> companiesRepositoryProvider;

// The signed-in user's companies: his firm's (his own when he has no firm);
// one empty list without a user.
extern const StreamProvider<QList<Company>> companiesStreamProvider;

// True unless the backend is the local one: new companies are then applied
// for instead of created.
extern const Provider<bool> applyModeProvider;

}  // namespace vt
