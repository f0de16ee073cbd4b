#include "features/invoices/domain/invoice_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

__extension__ typedef __int128 Wide;

// A finite value as the decimal its shortest text reads: 19.661 is 19661
// with 3 decimals. Nothing for a value too long to hold.
struct Decimal {
  long long digits = 0;
  int decimals = 0;
};

std::optional<Decimal> decimalOf(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return std::nullopt;
  const char* at = text;
  const bool negative = *at == '-';
  if (negative) ++at;
  Decimal result;
  bool point = false;
  int count = 0;
  for (; at < end && *at != 'e'; ++at) {
    if (*at == '.') {
      point = true;
      continue;
    }
    if (*at < '0' || *at > '9' || ++count > 17) return std::nullopt;
    result.digits = result.digits * 10 + (*at - '0');
    if (point) ++result.decimals;
  }
  if (at < end) {
    ++at;
    const bool down = *at == '-';
    if (*at == '+' || *at == '-') ++at;
    int exponent = 0;
    if (std::from_chars(at, end, exponent).ec != std::errc()) return std::nullopt;
    result.decimals += down ? exponent : -exponent;
  }
  for (; result.decimals < 0; ++result.decimals) {
    if (result.digits > 100'000'000'000'000'000LL) return std::nullopt;
    result.digits *= 10;
  }
  if (result.decimals > 12) return std::nullopt;
  if (negative) result.digits = -result.digits;
  return result;
}

Wide tenTo(int power) {
  Wide out = 1;
  for (int i = 0; i < power; ++i) out *= 10;
  return out;
}

// quantity × price × (1 − discount / 100) in whole cents, worked out on the
// decimals the three are written with and rounded half away from zero once;
// nothing when the figures are too long for that.
std::optional<double> exactCents(double quantity, double price, double discountPercent) {
  const std::optional<Decimal> q = decimalOf(quantity);
  const std::optional<Decimal> p = decimalOf(price);
  const std::optional<Decimal> d = decimalOf(discountPercent);
  if (!q || !p || !d) return std::nullopt;
  // The share kept, in units of 10^-(decimals + 2).
  const Wide kept = tenTo(d->decimals) * 100 - d->digits;
  Wide product = 0;
  if (__builtin_mul_overflow(Wide(q->digits), Wide(p->digits), &product) ||
      __builtin_mul_overflow(product, kept, &product))
    return std::nullopt;
  // In cents: product / 10^(their decimals).
  const Wide divisor = tenTo(q->decimals + p->decimals + d->decimals);
  Wide whole = product / divisor;
  const Wide rest = product % divisor;
  if (2 * (rest < 0 ? -rest : rest) >= divisor) whole += product < 0 ? -1 : 1;
  return static_cast<double>(whole) / 100;
}

}  // namespace

// The product in doubles lands a hair beside the decimal value; far from a
// half cent that cannot move the rounding, so only a value near one is
// worked out exactly (a millionth of a euro below a half cent rounds down).
double InvoiceLine::net() const {
  const double amount = quantity * unitPrice * (1 - discountPercent / 100);
  const double hundredths = amount * 100;
  const double fraction = std::abs(hundredths - std::trunc(hundredths));
  if (std::abs(fraction - 0.5) > 1e-3 + std::abs(hundredths) * 1e-13 || !std::isfinite(hundredths))
    return cents(amount);
  return exactCents(quantity, unitPrice, discountPercent).value_or(cents(amount));
}

double InvoiceLine::vat() const { return cents(net() * rate(vatRate)); }

QStringList InvoiceLine::traceLines() const {
  QStringList lines;
  if (!batch.isEmpty()) lines << QStringLiteral("Lot ") + batch;
  if (expiryDate && expiryDate->isValid()) lines << QStringLiteral("Skadon ") + formatDate(*expiryDate);
  if (!serial.isEmpty()) lines << QStringLiteral("Nr. serik ") + serial;
  if (!category.isEmpty()) lines << QStringLiteral("Kategoria ") + category;
  return lines;
}

InvoiceLine InvoiceLine::copyWith(const InvoiceLineChanges& changes) const {
  return InvoiceLine{
      .id = id,
      .itemId = changes.itemId ? changes.itemId : itemId,
      .description = changes.description.value_or(description),
      .quantity = changes.quantity.value_or(quantity),
      .unit = changes.unit.value_or(unit),
      .unitPrice = changes.unitPrice.value_or(unitPrice),
      .discountPercent = changes.discountPercent.value_or(discountPercent),
      .vatRate = changes.vatRate.value_or(vatRate),
      .account = changes.account.value_or(account),
      .expiryDate = changes.clearExpiry ? std::nullopt : (changes.expiryDate ? changes.expiryDate : expiryDate),
      .batch = changes.batch.value_or(batch),
      .serial = changes.serial.value_or(serial),
      .category = changes.category.value_or(category),
  };
}

}  // namespace vt
