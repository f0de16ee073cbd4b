#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice_kind.h"
#include "features/tax/domain/vat_rate.h"

namespace vt {

// The sixteen document types, purchase types first. This order is the order of
// every list of types.
enum class DocType {
  purchaseLocal,
  purchaseImport,
  purchaseExpense,
  purchaseAsset,
  debitNote,
  purchaseReturn,
  reverseCharge,
  purchaseRent,
  saleLocal,
  saleCash,
  saleExport,
  saleService,
  creditNote,
  saleReturn,
  deliveryNote,
  summaryInvoice,
};

// What a document type fixes. Label and title are Albanian only.
struct DocTypeFacts {
  InvoiceKind kind = InvoiceKind::sale;
  QString label{};
  // Number prefix; a local sale takes the company's prefix instead.
  QString prefix{};
  // The title printed on the document.
  QString title{};
  // The account new lines get and lines without their own account post to.
  std::optional<QString> defaultAccount{};
  // Sign of line quantities: +1, or -1 for returns and credit notes.
  int sign = 1;
  bool posts = true;
  bool movesStock = false;
  bool reverseCharge = false;
  // Withholding-tax rate on the net amount.
  double withholding = 0.0;
  // The VAT rate put on every line.
  std::optional<VatRate> forcedVat{};
  // Saved without payments, it gets one cash payment of its gross.
  bool paidAtOnce = false;
};

// Every type in declaration order.
const std::vector<DocType>& allDocTypes();

const DocTypeFacts& facts(DocType type);

QString toName(DocType type);
std::optional<DocType> docTypeFromName(const QString& name);

// The type of that name and kind; an empty or unknown name, or the name of a
// type of the other kind, gives the local type of the kind.
DocType parseDocType(const QString& name, InvoiceKind kind);

// The "doc_type" column: "" for the two local types, else the name.
// parseDocType reads it back.
QString toStored(DocType type);

// The types of one kind in declaration order.
std::vector<DocType> docTypesForKind(InvoiceKind kind);

}  // namespace vt
