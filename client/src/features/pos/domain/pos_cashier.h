#pragma once

#include <QString>
#include <optional>

namespace vt {

// One cashier of a company's till.
struct PosCashier {
  QString id{};
  QString companyId{};
  QString name{};
  // The employee who is this cashier, when linked.
  std::optional<QString> employeeId{};
  // The PIN's digest (hashPin); "" when none is set. The hosted backend never
  // sends it back: there PINs are checked by the server.
  QString pinHash{};
  bool isActive = true;

  // Lower-case hexadecimal SHA-256 of the build's salt, the cashier's
  // identifier, ":" and the PIN.
  static QString hashPin(const QString& cashierId, const QString& pin);
  // Changes only whether the cashier is active.
  PosCashier copyWith(std::optional<bool> active) const;

  bool operator==(const PosCashier&) const = default;
};

}  // namespace vt
