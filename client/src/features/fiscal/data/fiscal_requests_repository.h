#pragma once

#include <QList>
#include <memory>

#include "features/fiscal/domain/fiscal_request.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/in_memory_table.h"
#include "platform/data/supabase_watch.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The fiscalisation requests companies file and staff review.
class FiscalRequestsRepository {
 public:
  virtual ~FiscalRequestsRepository() = default;
  // The company's requests; newest first on the hosted backend.
  virtual Stream<QList<FiscalRequest>> watch(const QString& companyId) = 0;
  // Every request staff may see.
  virtual Future<QList<FiscalRequest>> all() = 0;
  virtual Future<void> submit(FiscalRequest request) = 0;
  virtual Future<void> withdraw(QString id) = 0;
  virtual Future<void> review(QString id, bool approve, QString fiscalizationCode, QString note) = 0;
};

// In memory, in filing order. A review keeps neither the reviewer nor the
// fiscalisation number.
class LocalFiscalRequestsRepository : public FiscalRequestsRepository {
 public:
  explicit LocalFiscalRequestsRepository(const QList<FiscalRequest>& initial = {}) : table_(initial) {}
  Stream<QList<FiscalRequest>> watch(const QString& companyId) override;
  Future<QList<FiscalRequest>> all() override;
  Future<void> submit(FiscalRequest request) override;
  Future<void> withdraw(QString id) override;
  Future<void> review(QString id, bool approve, QString fiscalizationCode, QString note) override;

 private:
  InMemoryTable<FiscalRequest> table_;
};

// The table "fiscal_requests", the staff procedures "fiscal_requests_list"
// and "fiscal_request_review", and a mail through "notify-application"
// that is not waited for and whose failure fails nothing.
class SupabaseFiscalRequestsRepository : public FiscalRequestsRepository {
 public:
  explicit SupabaseFiscalRequestsRepository(
      std::shared_ptr<HostedData> client,
      StreamController<RefreshEvent> changes = StreamController<RefreshEvent>({.broadcast = true}));

  Stream<QList<FiscalRequest>> watch(const QString& companyId) override;
  Future<QList<FiscalRequest>> all() override;
  Future<void> submit(FiscalRequest request) override;
  Future<void> withdraw(QString id) override;
  Future<void> review(QString id, bool approve, QString fiscalizationCode, QString note) override;

 private:
  std::shared_ptr<HostedData> client_;
  StreamController<RefreshEvent> changes_;
};

extern const Provider<std::shared_ptr<FiscalRequestsRepository>> fiscalRequestsRepositoryProvider;

// The selected company's requests; one empty list without a company.
extern const StreamProvider<QList<FiscalRequest>> fiscalRequestsProvider;

}  // namespace vt
