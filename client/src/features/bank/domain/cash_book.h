#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/bank/domain/cash_movement.h"
#include "features/invoices/domain/invoice.h"

namespace vt {

// One line of the till's book. Labels are Albanian in every language.
struct CashBookRow {
  QDate date{};
  // "Arkëtim", "Pagesë", "Kthim", "Depozitë" or "Tërheqje".
  QString transaction{};
  // The invoice's partner, or the movement's description.
  QString subject{};
  // The invoice's number; empty for movements.
  QString reference{};
  QString paidVia{};
  QString cashier{};
  double moneyIn = 0;
  double moneyOut = 0;
  // The till after this row, in cents.
  double balance = 0;
  std::optional<QString> invoiceId{};
  std::optional<QString> movementId{};

  bool operator==(const CashBookRow&) const = default;
};

struct CashBook {
  // The cash payments the ledger holds (Invoice::paymentsPost: those of
  // every document but a summary invoice, cancelled ones and drafts
  // included) and every till movement, by date and then by when they were
  // entered, with the running balance from `openingBalance`.
  static QList<CashBookRow> rows(const QList<Invoice>& invoices, const QList<CashMovement>& movements,
                                 double openingBalance);
};

}  // namespace vt
