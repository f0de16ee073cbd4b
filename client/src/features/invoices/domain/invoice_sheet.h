#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// What the printed invoice shows of one fiscal receipt. It is its own small
// value so that the sheet does not depend on the fiscal records: a caller
// fills it from the invoice's receipt (its number, its verification number,
// its transaction number when the tax office gave one, whether it was issued
// offline, and the text its QR code encodes).
struct SheetCoupon {
  qint64 couponId = 0;
  QString verificationNo{};
  std::optional<QString> transactionNo{};
  bool offline = false;
  QString qrCode{};

  bool operator==(const SheetCoupon&) const = default;
};

struct SheetFact {
  QString label;
  QString value;

  bool operator==(const SheetFact&) const = default;
};

struct SheetTotal {
  QString label;
  QString value;
  // Set in bold with a rule above it.
  bool emphasised = false;

  bool operator==(const SheetTotal&) const = default;
};

struct SheetVatRow {
  QString rate;
  QString base;
  QString vat;
  QString withVat;

  bool operator==(const SheetVatRow&) const = default;
};

// Every text and figure that the printed invoice shows, worked out from the
// invoice, the issuing company, the partner record, the language and the
// fiscal receipt; no layout. The PDF and the paper on screen both take their
// words from here, so they always print the same thing. Each getter
// recomputes its result.
class InvoiceSheet {
 public:
  InvoiceSheet(Invoice invoice, Company company, std::optional<Partner> partner, AppLanguage language,
               std::optional<SheetCoupon> coupon = std::nullopt);
  InvoiceSheet(Invoice invoice, Company company, std::optional<Partner> partner, const AppL10n& l10n,
               std::optional<SheetCoupon> coupon = std::nullopt)
      : InvoiceSheet(std::move(invoice), std::move(company), std::move(partner), l10n.appLanguage(),
                     std::move(coupon)) {}

  const Invoice& invoice() const { return invoice_; }
  const Company& company() const { return company_; }
  const std::optional<Partner>& partner() const { return partner_; }
  const std::optional<SheetCoupon>& coupon() const { return coupon_; }
  AppLanguage language() const { return language_; }

  // The invoice's type, or the local type of its kind.
  DocType docType() const;

  QString title() const;
  // The title, a blank and the invoice number.
  QString heading() const;
  bool isProforma() const;
  // "" for a pro-forma or an order, whose intro has become the title.
  QString introLine() const;
  QStringList senderLines() const;
  QStringList recipientLines() const;
  std::vector<SheetFact> facts() const;
  std::vector<SheetFact> typeFacts() const;
  QStringList columns() const;
  bool hasDiscount() const;
  bool showVat() const;
  std::vector<QStringList> rows() const;
  double grossBeforeDiscount() const;
  std::vector<SheetTotal> totals() const;
  std::vector<SheetVatRow> vatBreakdown() const;
  QStringList fiscalLines() const;
  QStringList notes() const;
  QString footerText() const;
  // Two columns: the company's name; its bank and IBAN (possibly empty).
  std::vector<QStringList> footerColumns() const;
  // Issuer, stamp, receiver.
  QStringList signatureLabels() const;

  // Number, description and unit are set to the left, every other column to
  // the right.
  static bool isNumeric(int column);
  // Relative widths of the line-table columns for `count` columns.
  static std::vector<double> columnWidths(int count);

 private:
  Invoice invoice_;
  Company company_;
  std::optional<Partner> partner_;
  AppLanguage language_;
  std::optional<SheetCoupon> coupon_;
};

// The printed forms of quantities, discounts and exchange rates.
QString formatSheetQuantity(double quantity);
QString formatSheetDiscount(double percent);
QString formatSheetRate(double rate);

}  // namespace vt
