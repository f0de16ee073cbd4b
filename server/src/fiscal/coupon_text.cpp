/*
 * Turns an invoice's JSON into the whole-cent amounts of a fiscal coupon and writes a coupon draft
 * out as a text message and as JSON lists. draftOf() fills in the invoice's id and number, the tax
 * groups, the items and the totals. The till, the coupon numbers, the type, the issue time and the
 * payments are left to the caller, who must set them before messageOf() or paymentsJson() reads
 * them. Amounts are computed as doubles, rounded to cents line by line and summed as integers per
 * group and item.
 */
#include "fiscal/coupon_text.h"

#include <cmath>
#include <stdexcept>

#include "cents_rounding.h"
#include "fiscal_units.h"
#include "util/crypto.h"

namespace vts::fiscal {

namespace {

// The figure is 2^53 / 100: up to 2^53 a double holds every whole number exactly.
constexpr const char* kBeyondCents = " is more than cents can hold (at most 90071992547409.92)";

double centsOf(double amount) { return cents_rounding::roundedToCents(amount); }

// `value` rounded to a whole number, refused beyond `most`.
long long whole(double value, double most, const char* what) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(std::fabs(value) <= most)) throw std::invalid_argument(std::string(what) + kBeyondCents);
  return std::llround(value);
}
long long wholeCents(double euros) { return whole(cents_rounding::hundredthsOf(euros), kMostCents, "an amount"); }

// An absent or null field gives the fallback, while a value of another type, or one beyond 1e12
// either way, throws.
double number(const Json& object, const char* key, double fallback) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  if (!found->is_number()) throw std::invalid_argument(std::string("a line's ") + key + " is not a number");
  const double value = found->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > 1e12) throw std::invalid_argument(std::string("a line's ") + key + " is out of range");
  return value;
}

// Unlike number(), this takes a value of the wrong type for an absent one and returns an empty
// string.
std::string text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A zero rate and an unknown one both give 0 here; only letterOf() tells them apart, as C and A.
double rateOf(const std::string& vatRate) {
  if (vatRate == "standard") return 0.18;
  if (vatRate == "reduced") return 0.08;
  return 0;
}

std::string letterOf(const std::string& vatRate) {
  if (vatRate == "standard") return "E";
  if (vatRate == "reduced") return "D";
  if (vatRate == "zero") return "C";
  return "A";
}

// Seventeen significant digits tell any two different doubles apart, so lines whose prices differ
// at all get different item keys.
std::string numberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

}  // namespace

CouponDraft draftOf(const Json& invoice, bool absolute, const std::map<std::string, ItemCodes>& codes) {
  CouponDraft draft;
  draft.invoiceId = text(invoice, "id");
  draft.invoiceNumber = text(invoice, "number");
  const auto lines = invoice.find("lines");
  double net = 0;
  double vat = 0;
  double discount = 0;
  double carried = 0;  // every line's amount with its tax, whatever its sign
  if (lines != invoice.end() && lines->is_array()) {
    for (const Json& line : *lines) {
      if (!line.is_object()) throw std::invalid_argument("a line is not an object");
      double quantity = number(line, "quantity", 0);
      if (absolute) quantity = std::fabs(quantity);
      const double price = number(line, "unit_price", 0);
      const double percent = number(line, "discount_percent", 0);
      const std::string vatRate = text(line, "vat_rate");
      const double rate = rateOf(vatRate);
      // With its tax a line is at most 1.18 times quantity × price.
      if (!(std::fabs(quantity * price) * (1 + rate) * 100 <= kMostCents))
        throw std::invalid_argument(std::string("a line's amount") + kBeyondCents);
      // Tax is taken from the net already rounded to cents. Two units at 10 with 10 percent off at
      // the standard rate give 18.00 net and 3.24 tax, so 1800 and 324 go to group E and 2124 to
      // the item.
      const double lineNet = centsOf(quantity * price * (1 - percent / 100));
      const double lineVat = centsOf(lineNet * rate);
      // Summing magnitudes keeps the running sums within range even where large positive and
      // negative lines cancel out.
      carried += std::fabs(lineNet) + std::fabs(lineVat);
      if (!(carried * 100 <= kMostCents)) throw std::invalid_argument(std::string("the coupon's total") + kBeyondCents);
      net += lineNet;
      vat += lineVat;
      // The discount includes tax and is rounded only once, after the loop: 2 × 10 × 1.18 × 10 /
      // 100 adds 2.36.
      discount += quantity * price * (1 + rate) * percent / 100;
      const std::string letter = letterOf(vatRate);
      // The pointer goes into a vector that may grow, so it is looked up anew for each line.
      TaxGroup* group = nullptr;
      for (TaxGroup& known : draft.taxGroups)
        if (known.letter == letter) group = &known;
      if (!group) {
        draft.taxGroups.push_back({letter, 0, 0});
        group = &draft.taxGroups.back();
      }
      group->base += wholeCents(lineNet);
      group->tax += wholeCents(lineVat);
      // Lines that agree in all these fields become one item; a different discount or tax letter
      // keeps them apart.
      const std::string key = text(line, "item_id") + "|" + text(line, "description") + "|" + text(line, "unit") +
                              "|" + numberText(price) + "|" + numberText(percent) + "|" + letter;
      const long long gross = wholeCents(centsOf(lineNet + lineVat));
      CouponItem* item = nullptr;
      for (CouponItem& known : draft.items)
        if (known.key == key) item = &known;
      if (item) {
        item->quantity += quantity;
        item->total += gross;
      } else {
        // A configured code wins only when it is not empty; otherwise the unit comes from the
        // line's own text and the category is TT.
        const auto known = codes.find(text(line, "item_id"));
        const std::string unit = known != codes.end() && !known->second.unit.empty()
                                     ? known->second.unit
                                     : fiscal_units::codeFor(text(line, "unit"));
        const std::string category =
            known != codes.end() && !known->second.category.empty() ? known->second.category : "TT";
        // The price stays 0 until the loop below, because later lines can still add to the
        // quantity and total.
        draft.items.push_back({key, text(line, "description"), unit, category, quantity, gross, letter, 0});
      }
    }
  }
  // The price is derived from the item's total, so it includes tax and discount, in hundredths of
  // a cent: 2124 cents for 2 units give 106200. Merged lines of 3 and -3 leave a quantity of 0,
  // which is divided as 1.
  for (CouponItem& item : draft.items)
    item.price = whole(static_cast<double>(item.total) / (item.quantity == 0 ? 1.0 : item.quantity) * 100,
                       kMostCents * 100, "an item's price");
  draft.totalNoTax = wholeCents(centsOf(net));
  draft.totalTax = wholeCents(centsOf(vat));
  // Both parts are rounded before they are added, so the total agrees with the two figures above.
  draft.total = wholeCents(centsOf(centsOf(net) + centsOf(vat)));
  draft.totalDiscount = wholeCents(discount);
  return draft;
}

// Cash is not named here: an empty or unknown type gives 1.
int paymentTypeOf(const std::string& paymentType) {
  if (paymentType == "card") return 2;
  if (paymentType == "voucher") return 3;
  if (paymentType == "cheque") return 4;
  if (paymentType == "bank" || paymentType == "other") return 6;
  return 1;
}

// Groups come in the order their letters first appear on the invoice, so the same lines in another
// order can give a different text.
std::string messageOf(const CouponDraft& draft) {
  std::string message = "till=" + draft.tillIdentifier + "\ncoupon=" + std::to_string(draft.couponNumber) +
                        "\ndaily=" + std::to_string(draft.dailyNo) + "\ntype=" + draft.type +
                        "\nreference=" + std::to_string(draft.referenceNo) + "\nissued=" + draft.issuedAt +
                        "\ninvoice=" + draft.invoiceNumber + "\ntotal=" + std::to_string(draft.total) +
                        "\ntax=" + std::to_string(draft.totalTax) + "\n";
  for (const TaxGroup& group : draft.taxGroups)
    message += "group=" + group.letter + ":" + std::to_string(group.base) + ":" + std::to_string(group.tax) + "\n";
  return message;
}

// Sixteen characters of 5 bits each use the first 80 bits, or ten bytes, of the signature's
// SHA-256. Digest bytes FF 00 would start it with Z, W and 0, leaving one bit for the next
// character.
std::string verificationNoOf(const std::string& signature) {
  static constexpr char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  const std::string digest = *hexDecode(sha256Hex(signature));
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char byte : digest) {
    // The cast prevents sign extension of bytes from 80 up. Bits already used are shifted out at
    // the top or masked off below.
    buffer = buffer << 8 | static_cast<unsigned char>(byte);
    bits += 8;
    while (bits >= 5 && out.size() < 16) {
      out += alphabet[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
    if (out.size() == 16) break;
  }
  return out;
}

Json taxGroupsJson(const CouponDraft& draft) {
  Json list = Json::array();
  for (const TaxGroup& group : draft.taxGroups)
    list.push_back(Json{{"taxRate", group.letter}, {"totalForTax", group.base}, {"totalTax", group.tax}});
  return list;
}

// The price is in hundredths of a cent while the total is in cents, so the two differ in scale by
// 100.
Json itemsJson(const CouponDraft& draft) {
  Json list = Json::array();
  for (const CouponItem& item : draft.items)
    list.push_back(Json{{"name", item.name},
                        {"price", item.price},
                        {"unit", item.unit},
                        {"quantity", item.quantity},
                        {"total", item.total},
                        {"taxRate", item.letter},
                        {"type", item.category}});
  return list;
}

Json paymentsJson(const CouponDraft& draft) {
  Json list = Json::array();
  for (const PaymentPart& payment : draft.payments) list.push_back(Json{{"type", payment.type}, {"amount", payment.amount}});
  return list;
}

}  // namespace vts::fiscal
