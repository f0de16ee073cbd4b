#pragma once

#include <QString>

#include "features/invoices/domain/invoice.h"
#include "features/pos/domain/pos_checkout.h"

namespace vt {

// What the return dialog answers: the refund method ("cash" or "bank") and
// the quantity to take back per sale line, only those above 0.
struct ReturnChoice {
  QString method = QStringLiteral("cash");
  pos_checkout::Quantities quantities{};

  bool operator==(const ReturnChoice&) const = default;
};

// The arithmetic of the return dialog's rows. Pure.
namespace return_choice {

// Whether a returnable quantity has a fraction (then it is taken whole).
bool isFractional(double returnable);
// Plus: the whole returnable quantity when it has a fraction, else one more;
// kept within 0 and the returnable quantity.
double stepUp(double chosen, double returnable);
// Minus: one less, kept within 0 and the returnable quantity.
double stepDown(double chosen, double returnable);
// What `chosen` of `line` refunds, unrounded: the line's gross in cents times
// chosen over the line's quantity; 0 when nothing is chosen or the line has
// no quantity.
double rowAmount(const InvoiceLine& line, double chosen);
// The sum of the unrounded row amounts, rounded to cents at the end.
double total(const Invoice& sale, const pos_checkout::Quantities& chosen);
// A quantity in German number style: three decimals when the returnable
// quantity has a fraction, none otherwise.
QString quantityText(double value, double returnable);

}  // namespace return_choice

}  // namespace vt
