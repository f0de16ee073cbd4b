#pragma once

#include <QString>

#include "features/ledger/domain/account_codes.h"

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
  QString ledgerAccount = accounts::kBank;
  // The balance before the first statement line or cash movement.
  double openingBalance = 0;

  bool operator==(const BankAccount&) const = default;
};

}  // namespace vt
