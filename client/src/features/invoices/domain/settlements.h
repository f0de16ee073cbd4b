#pragma once

#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/payment.h"

namespace vt {

// Payments settled without money moving, so without an entry of their own:
// against a credit note or an invoice it credits ("credit", each document
// taking the other's part, so that the partner's account is already even),
// or by an offset of what the partner owes against what he is owed
// ("offset", whose journal entry moves the accounts).
inline constexpr QLatin1StringView kCreditSettlement{"credit"};
inline constexpr QLatin1StringView kOffsetSettlement{"offset"};
inline bool isSettlement(const Payment& payment) {
  return payment.method == kCreditSettlement || payment.method == kOffsetSettlement;
}

// A payment that settles a stored document without money moving.
struct Settlement {
  QString invoiceId{};
  Payment payment{};

  bool operator==(const Settlement&) const = default;
};

// The documents that may settle each other: those that post, open by their
// payments, with money outstanding.
bool settles(const Invoice& invoice);

// The partner's credit notes and returns set against his invoices of the same
// kind (sales or purchases) of `invoices`, as far as both are open: each
// credit note, oldest first, against the invoice it names as its source
// (Invoice::returnOf), then against the oldest due. Each pair gives a
// "credit" settlement on both documents, the invoice's of the amount set
// off and the credit note's of its negative, dated the later document's day;
// its identifiers follow from the two documents, so gathering again adds
// nothing. `partnerId` "" pairs only a credit note with its source.
std::vector<Settlement> creditSettlements(const QList<Invoice>& invoices, const QString& companyId,
                                          const QString& partnerId);

// What an offset of `amount` between the partner's receivables and payables,
// posted as the entry `entryId` on `date`, settles: his open sales and his
// open purchases, each side the oldest due first, up to the amount. An
// "offset" settlement of the amount taken on each document; identifiers
// follow from the entry and the document.
std::vector<Settlement> offsetSettlements(const QList<Invoice>& invoices, const QString& companyId,
                                          const QString& partnerId, double amount, const QDate& date,
                                          const QString& entryId);

}  // namespace vt
