#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/doc_type.h"
#include "features/invoices/domain/invoice_kind.h"
#include "features/invoices/domain/invoice_line.h"
#include "features/invoices/domain/invoice_status.h"
#include "features/invoices/domain/payment.h"
#include "features/tax/domain/vat_rate.h"
#include "platform/data/json.h"
#include "platform/utils/id.h"

namespace vt {

struct InvoiceChanges;

// Net and VAT of the lines of one VAT rate.
struct RateTotal {
  VatRate vatRate = VatRate::standard;
  double net = 0.0;
  double vat = 0.0;

  bool operator==(const RateTotal&) const = default;
};

// One business document of a company: a sale or a purchase of one of the
// document types, with its lines and payments.
struct Invoice {
  QString id = newId();
  QString companyId{};
  InvoiceKind kind = InvoiceKind::sale;
  QString number{};
  // The supplier's own number on a purchase.
  QString supplierNumber{};
  // "" when the document has no partner record.
  QString partnerId{};
  QString partnerName{};
  QDate date{};
  QDate dueDate{};
  // As stored; see derivedStatus.
  InvoiceStatus status = InvoiceStatus::draft;
  std::vector<InvoiceLine> lines{};
  std::vector<Payment> payments{};
  QString note{};
  // Printed above the lines; also marks orders and pro-forma documents.
  QString intro{};
  QString currency = QStringLiteral("EUR");
  bool reverseCharge = false;
  // Set by the backend when the row is first written.
  std::optional<QDateTime> createdAt{};
  std::optional<QString> agentId{};
  QString agentName{};
  std::optional<QString> shiftId{};
  QString cashier{};
  // The sale that this return refers to.
  std::optional<QString> returnOf{};
  // Absent means the local type of the kind; see type().
  std::optional<DocType> docType{};
  // Per-document facts by key (deductibility, links between documents,
  // import costing, export shipment). Always an object.
  Json extra = Json::object();

  // Totals in euros, each rounded to cents once over the rounded line amounts.
  double net() const;
  double vat() const;
  double gross() const;
  double paid() const;
  double outstanding() const;
  // One entry per rate among the lines, in the order each rate first occurs;
  // every addition is rounded to cents.
  std::vector<RateTotal> byRate() const;

  // Draft and cancelled as stored; otherwise what the partner is owed
  // (partnerAmount: what its entry puts on 1200 or 2000) and the payments
  // give, with a tolerance of half a cent. outstanding() is that amount less
  // the payments.
  InvoiceStatus derivedStatus() const;
  // Open as stored, money outstanding and the due day begun before `now`.
  bool isOverdue(const QDateTime& now = QDateTime::currentDateTime()) const;

  DocType type() const;
  // A draft whose intro starts with "POROSI".
  bool isOrder() const;
  // A sale whose intro, upper-cased, starts with "PRO-FATUR": an offer.
  bool isProforma() const;
  // Whether the ledger posts it as a sale or purchase: issued (neither draft
  // nor cancelled), of a type that posts, and no pro forma. Delivery notes,
  // summary invoices and offers are no tax documents: the VAT return, the
  // declarations and the tax office's books count exactly what posts.
  bool posts() const;
  // Whether the ledger holds its payments: every document's but a summary
  // invoice's, whose payment restates what its till sales were paid. A
  // payment stays posted when its document is cancelled, and so do those
  // recorded on pro formas and delivery notes before such payments were
  // refused.
  bool paymentsPost() const;
  // What the partner is owed when it posts (partnerAmount), less the
  // payments the ledger holds, whatever its status: for a sale, what it adds
  // to the receivables, for a purchase to the payables.
  double ledgerOutstanding() const;

  // Whether it may be issued: some line has an amount, or, on a document
  // that moves stock without posting (a delivery note, priced later), a
  // quantity.
  bool hasIssuableLine() const;

  // False only when "vat_deductible" is the value false.
  bool vatDeductible() const;
  // True only when "keep_item_costs" is the value true.
  bool keepsItemCosts() const;
  // "created_by", or "".
  QString createdBy() const;
  // "deliveryNoteId": the delivery note this invoice was made from.
  std::optional<QString> deliveryNoteId() const;
  // "invoiceId": the invoice made from this delivery note.
  std::optional<QString> invoicedAs() const;

  // None of the six fields can be cleared through it.
  Invoice copyWith(const InvoiceChanges& changes) const;

  bool operator==(const Invoice&) const = default;
};

// Arguments of Invoice::copyWith; a value left out keeps the current one.
struct InvoiceChanges {
  std::optional<InvoiceStatus> status{};
  std::optional<std::vector<InvoiceLine>> lines{};
  std::optional<std::vector<Payment>> payments{};
  std::optional<QString> note{};
  std::optional<DocType> docType{};
  std::optional<Json> extra{};
};

}  // namespace vt
