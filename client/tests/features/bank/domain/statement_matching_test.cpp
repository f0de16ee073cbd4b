/*
 * Offers documents for a statement line, and expects a plain sale invoice to be the only one left
 * of four, both in the full list and among the suggestions.
 */
#include "features/bank/domain/statement_matching.h"

#include <gtest/gtest.h>

#include "support/typed_document.h"

namespace vt {
namespace {

// A statement line is matched only to what a payment may be recorded on.
TEST(StatementMatching, OffersOnlyDocumentsThatPost) {
  // Priced to reach the line's 118 with standard VAT, as the exempt ones do without it, so the
  // amount is not what rules a document out.
  Invoice offer = test::typedDocument("PF-1", DocType::saleLocal, 1, 100, VatRate::standard);
  // Type and price are those of F-1; only this intro marks the document as an offer.
  offer.intro = QStringLiteral("PRO-FATURË / OFERTË");
  const MatchCandidates candidates({offer, test::typedDocument("FD-1", DocType::deliveryNote, 1, 118, VatRate::exempt),
                                    test::typedDocument("FP-1", DocType::summaryInvoice, 1, 118, VatRate::exempt),
                                    test::typedDocument("F-1", DocType::saleLocal, 1, 100, VatRate::standard)});
  const BankTransaction line{.amount = 118};
  for (const QList<Invoice>& offered : {candidates.forLine(line), candidates.suggested(line)}) {
    QStringList numbers;
    for (const Invoice& each : offered) numbers << each.number;
    EXPECT_EQ(numbers, QStringList{"F-1"});
  }
}

}  // namespace
}  // namespace vt
