#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/tax/domain/vat_rate.h"
#include "platform/data/json.h"

namespace vt {

// One line of a ticket; `unitGross` in euros with VAT.
struct PosLine {
  QString id{};
  std::optional<QString> itemId{};
  QString name{};
  double unitGross = 0;
  double quantity = 0;
  VatRate vatRate = VatRate::standard;
  QString unit = QStringLiteral("copë");
  double discountPercent = 0;
  QString note{};
  bool sent = false;
  bool done = false;

  // What the line charges with VAT: unitGross × quantity in cents, less the
  // discount percent of that in cents.
  double gross() const;
  // The eleven keys "id" … "done" in declaration order.
  Json toJson() const;

  bool operator==(const PosLine&) const = default;
};

// How a customer pays: the stored text and the fiscal payment type number.
enum class PosPayMethod { cash, card, bank, cheque, voucher };

QString keyOf(PosPayMethod method);
int fiscalCodeOf(PosPayMethod method);
// The method whose key is exactly `key`; bank for any other text.
PosPayMethod posPayMethodOf(const QString& key);
// "PosPayMethod.<name>".
QString toString(PosPayMethod method);

struct PosPayment {
  PosPayMethod method = PosPayMethod::cash;
  double amount = 0;

  bool operator==(const PosPayment&) const = default;
};

struct PosTender {
  QList<PosLine> lines{};
  QList<PosPayment> payments{};

  // The method of the largest payment, the first among equals; cash without
  // payments.
  PosPayMethod primary() const;
};

}  // namespace vt
