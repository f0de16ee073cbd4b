#pragma once

#include <QString>
#include <optional>

namespace vt {

// One fiscal till of a company, registered with the tax administration.
struct FiscalDevice {
  QString id{};
  QString companyId{};
  // "test" or "prod".
  QString environment = QStringLiteral("test");
  // The company's NUI as registered.
  qint64 businessId = 0;
  // Business unit number.
  int branchId = 1;
  // Point-of-sale number within the unit.
  int posId = 1;
  qint64 applicationId = 0;
  QString operatorId{};
  QString location{};
  QString fiscalizationNo{};
  std::optional<QString> certificatePem{};
  // "pending" or "active".
  QString status = QStringLiteral("pending");
  qint64 lastCouponId = 0;

  bool isActive() const { return status == u"active"; }
  bool isProduction() const { return environment == u"prod"; }
  // "<unit>-<NUI>-<till>", plain decimal numbers.
  QString sefIdentifier() const {
    return QStringLiteral("%1-%2-%3").arg(branchId).arg(businessId).arg(posId);
  }

  bool operator==(const FiscalDevice&) const = default;
};

}  // namespace vt
