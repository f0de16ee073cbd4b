/*
 * Turns account classes into their stable names and back, and tells which side a class's balance
 * grows on. The reverse lookup compares against toName, so each spelling stands in one place.
 */
#include "features/ledger/domain/account.h"

namespace vt {

QString toName(AccountClass accountClass) {
  switch (accountClass) {
    case AccountClass::asset:
      return QStringLiteral("asset");
    case AccountClass::liability:
      return QStringLiteral("liability");
    case AccountClass::equity:
      return QStringLiteral("equity");
    case AccountClass::revenue:
      return QStringLiteral("revenue");
    case AccountClass::expense:
      return QStringLiteral("expense");
  }
  return {};
}

std::optional<AccountClass> accountClassFromName(const QString& name) {
  // This list is kept by hand: a class added to the enum but not here is never found by name.
  for (AccountClass accountClass : {AccountClass::asset, AccountClass::liability, AccountClass::equity,
                                    AccountClass::revenue, AccountClass::expense}) {
    if (toName(accountClass) == name) return accountClass;
  }
  return std::nullopt;
}

bool isDebitNormal(AccountClass accountClass) {
  return accountClass == AccountClass::asset || accountClass == AccountClass::expense;
}

}  // namespace vt
