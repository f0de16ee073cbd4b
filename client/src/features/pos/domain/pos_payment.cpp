/*
 * Prices ticket lines and translates payment methods to and from their stored texts and fiscal
 * codes. The kMethods table is the one source for those translations: rowOf searches it by method,
 * posPayMethodOf by key. A payment split over several methods is reduced to a single one by
 * primary.
 */
#include "features/pos/domain/pos_payment.h"

#include "platform/data/column_values.h"
#include "platform/utils/money_format.h"

namespace vt {

// The discount is rounded to cents before it is subtracted: 3 × 1.99 gives 5.97, 15 percent of
// that is 0.8955, rounded to 0.90, and the line charges 5.07.
double PosLine::gross() const {
  const double full = cents(unitGross * quantity);
  return cents(full - cents(full * discountPercent / 100));
}

Json PosLine::toJson() const {
  return Json{{"id", vt::toJson(id)},
              {"item_id", itemId ? Json(vt::toJson(*itemId)) : Json(nullptr)},
              {"name", vt::toJson(name)},
              {"unit_gross", unitGross},
              {"quantity", quantity},
              {"vat_rate", vt::toJson(toName(vatRate))},
              {"unit", vt::toJson(unit)},
              {"discount_percent", discountPercent},
              {"note", vt::toJson(note)},
              {"sent", sent},
              {"done", done}};
}

namespace {

struct MethodRow {
  PosPayMethod method;
  const char* key;
  int code;
  const char* name;
};

// Codes do not follow the enum's order (bank is 6, voucher 3), so they can't be derived from it.
// Changing a key makes texts stored with the old one read as bank.
constexpr MethodRow kMethods[] = {{PosPayMethod::cash, "cash", 1, "cash"},
                                  {PosPayMethod::card, "card", 2, "card"},
                                  {PosPayMethod::bank, "bank", 6, "bank"},
                                  {PosPayMethod::cheque, "cheque", 4, "cheque"},
                                  {PosPayMethod::voucher, "voucher", 3, "voucher"}};

const MethodRow& rowOf(PosPayMethod method) {
  for (const MethodRow& row : kMethods)
    if (row.method == method) return row;
  // Reached only by a method without a row; a new enum value needs one, or it takes the key and
  // code of cash.
  return kMethods[0];
}

}  // namespace

QString keyOf(PosPayMethod method) { return QString::fromLatin1(rowOf(method).key); }
int fiscalCodeOf(PosPayMethod method) { return rowOf(method).code; }
QString toString(PosPayMethod method) { return QStringLiteral("PosPayMethod.") + QString::fromLatin1(rowOf(method).name); }

PosPayMethod posPayMethodOf(const QString& key) {
  for (const MethodRow& row : kMethods)
    if (key == QLatin1String(row.key)) return row.method;
  return PosPayMethod::bank;
}

PosPayMethod PosTender::primary() const {
  if (payments.isEmpty()) return PosPayMethod::cash;
  const PosPayment* largest = &payments.first();
  for (const PosPayment& payment : payments)
    if (payment.amount > largest->amount) largest = &payment;
  // The strict comparison above keeps the earlier of equal amounts: card 10 followed by cash 10
  // gives card.
  return largest->method;
}

}  // namespace vt
