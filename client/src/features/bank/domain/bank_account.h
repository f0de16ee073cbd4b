#pragma once

#include <QString>

namespace vt {

// One bank account or one till of a company.
struct BankAccount {
  QString id{};
  QString companyId{};
  QString name{};
  QString bankName{};
  QString iban{};
  // A till rather than a bank account.
  bool isCash = false;
  // The ledger account that stands for this account in postings.
  QString ledgerAccount = QStringLiteral("1100");
  // The balance before the first statement line or cash movement.
  double openingBalance = 0;

  bool operator==(const BankAccount&) const = default;
};

}  // namespace vt
