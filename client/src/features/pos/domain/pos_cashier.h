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

  // Lower-case hexadecimal SHA-256 of the salt "quibmesh:", the cashier's
  // identifier, ":" and the PIN.
  static QString hashPin(const QString& cashierId, const QString& pin);
  // Whether `stored` is the digest of this PIN, made now or by an earlier build.
  static bool pinMatches(const QString& cashierId, const QString& pin, const QString& stored);
  // Changes only whether the cashier is active.
  PosCashier copyWith(std::optional<bool> active) const;

  bool operator==(const PosCashier&) const = default;
};

}  // namespace vt
