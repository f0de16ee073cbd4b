#pragma once

#include <QDateTime>
#include <QList>
#include <memory>

#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/state/provider.h"

namespace vt {

// Numbers of the point of sale's series ("POS", "KTH"). On the hosted
// backend the server gives them, one at a time per company and series, so two
// tills never give one number twice; locally they follow the invoices.
class PosNumbers {
 public:
  virtual ~PosNumbers() = default;
  // `saleInvoices`: the company's sale invoices as read.
  virtual Future<QString> next(QString companyId, QList<Invoice> saleInvoices, QDateTime at, QString prefix) = 0;
};

class LocalPosNumbers : public PosNumbers {
 public:
  Future<QString> next(QString companyId, QList<Invoice> saleInvoices, QDateTime at, QString prefix) override;
};

// The remote procedure "pos_number_next".
class SupabasePosNumbers : public PosNumbers {
 public:
  explicit SupabasePosNumbers(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<QString> next(QString companyId, QList<Invoice> saleInvoices, QDateTime at, QString prefix) override;

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<PosNumbers>> posNumbersProvider;

}  // namespace vt
