#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace vt {

// A deposit into or a withdrawal from the till, entered by hand.
struct CashMovement {
  QString id{};
  QString companyId{};
  QDate date{};
  // "in" for a deposit, "out" for a withdrawal.
  QString kind = QStringLiteral("in");
  // Whole euro cents, positive; kind gives the direction.
  qint64 amount = 0;
  QString description{};
  QString cashier{};
  // When the movement was entered; orders movements of the same date. Filled
  // by the hosted table on insert.
  std::optional<QDateTime> createdAt{};

  // Only exactly "in" is a deposit; every other kind is a withdrawal.
  bool isIn() const { return kind == QLatin1String("in"); }

  bool operator==(const CashMovement&) const = default;
};

}  // namespace vt
