#pragma once

#include <QString>
#include <optional>

namespace vt {

enum class AccountClass { asset, liability, equity, revenue, expense };

QString toName(AccountClass accountClass);
std::optional<AccountClass> accountClassFromName(const QString& name);

// Asset and expense balances read debit minus credit, the others credit
// minus debit.
bool isDebitNormal(AccountClass accountClass);

// One account of the chart.
struct Account {
  // Text with its leading zeros ("0200").
  QString code{};
  // The Albanian name.
  QString name{};
  AccountClass accountClass = AccountClass::asset;
  // A group heading, one per class digit; never posted to.
  bool isHeader = false;
  // Shown with a lock mark.
  bool isLocked = false;

  bool operator==(const Account&) const = default;
};

}  // namespace vt
