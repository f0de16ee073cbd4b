#pragma once

#include <cmath>
#include <vector>

#include "features/invoices/domain/invoice_line.h"
#include "platform/utils/money_format.h"

namespace vt {

// The description of the line that carries a cent a price with VAT included
// cannot put on its own line.
inline const QString roundingLineName = QStringLiteral("Rrumbullakim");

// The lines that bill `gross` euros (whole cents), VAT included, for `line`:
// its description, quantity, unit, discount, rate and account are kept and
// its unit price is set so that the line's net and VAT add up to `gross`.
// `unitGross` is the price of one unit with VAT; when its net (unitGross
// over one plus the rate) already gives `gross`, that is the unit price.
// A line's VAT is its rounded net times the rate, so some totals (120,00 at
// 18 %: a net of 101,69 gives 119,99 and 101,70 gives 120,01) no net reaches;
// then the line takes the nearest total below and one more line of the same
// rate and account carries the cent left (its VAT rounds to 0).
inline std::vector<InvoiceLine> linesForGross(InvoiceLine line, double unitGross, double gross) {
  const auto centsOf = [](double euros) { return std::llround(cents(euros) * 100); };
  const auto grossOf = [&centsOf](const InvoiceLine& l) { return centsOf(l.net() + l.vat()); };
  const long long wanted = centsOf(gross);
  const double share = rate(line.vatRate);
  line.unitPrice = unitGross / (1 + share);
  const double units = line.quantity * (1 - line.discountPercent / 100);
  if (grossOf(line) == wanted || units == 0 || !std::isfinite(units)) return {line};

  const long long sign = wanted < 0 ? -1 : 1;
  const auto withNet = [&line, units, sign](long long netCents) {
    InvoiceLine priced = line;
    priced.unitPrice = static_cast<double>(sign * netCents) / 100 / units;
    return priced;
  };
  // Net and VAT both grow with the net, the total by one or two cents a step.
  const long long target = sign * wanted;
  long long net = std::llround(static_cast<double>(target) / (1 + share));
  while (net > 0 && sign * grossOf(withNet(net)) > target) --net;
  while (sign * grossOf(withNet(net + 1)) <= target) ++net;
  std::vector<InvoiceLine> lines{withNet(net)};
  const long long rest = wanted - grossOf(lines.front());
  if (rest != 0)
    lines.push_back(InvoiceLine{.description = roundingLineName,
                                .quantity = 1,
                                .unitPrice = static_cast<double>(rest) / 100,
                                .vatRate = line.vatRate,
                                .account = line.account});
  return lines;
}

}  // namespace vt
