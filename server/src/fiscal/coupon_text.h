#pragma once

#include <map>
#include <string>
#include <vector>

#include "util/json.h"

namespace vts::fiscal {

struct PaymentPart {
  int type = 1;
  long long amount = 0;
};

struct TaxGroup {
  std::string letter;
  long long base = 0;
  long long tax = 0;
};

struct CouponItem {
  std::string key;
  std::string name;
  std::string unit;
  std::string category;
  double quantity = 0;
  long long total = 0;
  std::string letter;
  long long price = 0;
};

// The most cents a coupon's amount may hold: 2^53, the last a double holds
// to the cent (the journal's bound too), 90,071,992,547,409.92 €.
inline constexpr double kMostCents = 9007199254740992.0;

// A coupon before it is signed: amounts in cents, an item's price in
// ten-thousandths of a euro.
struct CouponDraft {
  std::string type = "sale";
  std::string tillIdentifier;
  std::string invoiceId;
  std::string invoiceNumber;
  long long couponNumber = 0;
  long long dailyNo = 1;
  long long referenceNo = 0;
  std::string issuedAt;
  long long total = 0;
  long long totalTax = 0;
  long long totalNoTax = 0;
  long long totalDiscount = 0;
  std::vector<TaxGroup> taxGroups;
  std::vector<CouponItem> items;
  std::vector<PaymentPart> payments;
};

// The tax office's unit and category codes of an item; empty when it has
// none: the line's unit word gives the unit (the table shared with the
// client) and "TT" stands in for the category.
struct ItemCodes {
  std::string unit;
  std::string category;
};

// The amounts, tax groups and items of a stored invoice row (its "lines"
// as the client writes them). With `absolute` every quantity counts as
// positive (a return's lines are negative). `codes` by item id. Lines that
// are not objects, or whose numbers are not finite, and amounts beyond
// kMostCents (a line's, or all lines' together) are refused
// (std::invalid_argument), before they are added or rounded.
CouponDraft draftOf(const Json& invoice, bool absolute, const std::map<std::string, ItemCodes>& codes = {});

// "card" 2, "voucher" 3, "cheque" 4, "bank" and "other" 6, anything else 1.
int paymentTypeOf(const std::string& paymentType);

// The canonical text that the till signs: one field per line, fixed order.
std::string messageOf(const CouponDraft& draft);

// Sixteen characters of Crockford base 32 of the signature's SHA-256.
std::string verificationNoOf(const std::string& signature);

Json taxGroupsJson(const CouponDraft& draft);
Json itemsJson(const CouponDraft& draft);
Json paymentsJson(const CouponDraft& draft);

}  // namespace vts::fiscal
