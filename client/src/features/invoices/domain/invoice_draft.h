#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice_line.h"
#include "features/tax/domain/vat_rate.h"
#include "platform/data/json.h"

namespace vt {

// The other party of an invoice as printed on it; "" where absent.
struct DraftPartner {
  QString name{};
  QString nui{};
  QString fiscalNumber{};
  QString vatNumber{};
  QString address{};
  QString city{};
  QString country{};
  QString email{};
  QString phone{};

  static DraftPartner fromJson(const Json& json);
  bool operator==(const DraftPartner&) const = default;
};

struct DraftLine {
  QString description{};
  double quantity = 1;
  QString unit{};
  // Net of VAT.
  double unitPrice = 0;
  double discountPercent = 0;
  VatRate vatRate = VatRate::standard;

  static DraftLine fromJson(const Json& json);
  bool operator==(const DraftLine&) const = default;
};

// An invoice read from a PDF or a photo, before anybody checked it.
struct InvoiceDraft {
  // False when the reader says the file is no invoice.
  bool isInvoice = true;
  std::optional<DraftPartner> partner{};
  QString number{};
  std::optional<QDate> date{};
  std::optional<QDate> dueDate{};
  bool reverseCharge = false;
  std::vector<DraftLine> lines{};
  std::optional<double> netTotal{};
  std::optional<double> vatTotal{};
  std::optional<double> grossTotal{};
  QString note{};
  // Reads used this month and the monthly quota, as the reader counts them.
  std::optional<int> used{};
  std::optional<int> limit{};

  // Malformed members never fail: each falls back to its default.
  static InvoiceDraft fromJson(const Json& json, std::optional<int> used, std::optional<int> limit);

  bool hasContent() const;
  // Calendar days from date to due date, 0 to 3650; none without both.
  std::optional<int> termDays() const;
  // One invoice line per draft line, or one line made from the printed
  // totals when the draft has none. Every line is exempt for a company that
  // does not charge VAT.
  std::vector<InvoiceLine> toLines(const QString& account, const QString& description, bool chargesVat) const;
  // The printed gross when the lines add up to more than 0,05 € away from it.
  std::optional<double> totalMismatch(const std::vector<InvoiceLine>& lines) const;
};

}  // namespace vt
