#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "features/partners/domain/arbk_business.h"
#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/state/provider.h"

namespace vt {

// The business registry's name search.
class ArbkRepository {
 public:
  virtual ~ArbkRepository() = default;
  // At most 8 entries for a query of 2 or more characters after trimming,
  // none for a shorter one. Fails when the registry cannot be asked.
  virtual Future<QList<ArbkBusiness>> suggest(QString query) = 0;
};

// Answers from a fixed list: entries whose lower-case name holds the
// lower-case query or whose NUI starts with it, in list order.
class LocalArbkRepository : public ArbkRepository {
 public:
  // The two demonstration entries.
  LocalArbkRepository();
  explicit LocalArbkRepository(QList<ArbkBusiness> entries);

  Future<QList<ArbkBusiness>> suggest(QString query) override;

 private:
  QList<ArbkBusiness> entries_;
};

// Asks the hosted backend's procedure "arbk_suggest" (q, n = 8).
class SupabaseArbkRepository : public ArbkRepository {
 public:
  explicit SupabaseArbkRepository(std::shared_ptr<HostedData> client);

  Future<QList<ArbkBusiness>> suggest(QString query) override;

 private:
  std::shared_ptr<HostedData> client_;
};

// The registry search of the build's backend; kept alive.
extern const Provider<std::shared_ptr<ArbkRepository>> arbkRepositoryProvider;

}  // namespace vt
