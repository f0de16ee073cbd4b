#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/json.h"

namespace vts::reading {

// Which party of an invoice the reader wants: the buyer on the company's own
// sale, the seller on a purchase.
enum class PartnerSide { buyer, seller };

struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
  std::string iso() const;
  bool operator==(const Day&) const = default;
};

struct ReadPartner {
  std::string name, nui, fiscalNumber, vatNumber, address, city, country, email, phone;
  bool operator==(const ReadPartner&) const = default;
};

struct ReadLine {
  std::string description;
  double quantity = 1;
  std::string unit;
  double unitPrice = 0;  // net of VAT
  double discountPercent = 0;
  std::string vatRate = "standard";  // standard, reduced, zero or exempt
};

// An invoice as the rules find it in a document's text.
struct ReadInvoice {
  bool isInvoice = false;
  std::optional<ReadPartner> partner;
  std::string number;
  std::optional<Day> date;
  std::optional<Day> dueDate;
  std::string currency = "EUR";
  bool reverseCharge = false;
  std::vector<ReadLine> lines;
  std::optional<double> netTotal;
  std::optional<double> vatTotal;
  std::optional<double> grossTotal;
  std::string note;
};

// Reads an invoice from text laid out as printed (columns two or more spaces
// apart): the party on `side`, the number, dates, lines and printed totals,
// in Albanian, Serbian (Latin) or English wording.
ReadInvoice readInvoiceText(std::string_view text, PartnerSide side);

// The draft object of the "read-invoice" answer.
Json draftJson(const ReadInvoice& invoice);

// A printed amount (1.234,50 or 1,234.50 or 1234.5, with or without a currency
// sign); none when `text` holds no number.
std::optional<double> parseAmount(std::string_view text);

}  // namespace vts::reading
