#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/utils/id.h"

namespace vt {

// Money received or paid against a document.
struct Payment {
  QString id = newId();
  QDate date{};
  // Euros; negative on credit notes and returns.
  double amount = 0.0;
  // "bank" or "cash"; any text but "cash" is a non-cash payment. "credit"
  // and "offset" settle without money moving (settlements.h).
  QString method = QStringLiteral("bank");
  // The bank or cash account that moved the money.
  std::optional<QString> bankAccountId{};
  QString reference{};

  bool operator==(const Payment&) const = default;
};

}  // namespace vt
