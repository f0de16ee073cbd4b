/*
 * Pins the fact table behind the document types and the conversions between a type and its name.
 * The large table fixes order, texts and behaviour flags for each type; the later tests cover
 * tolerant parsing, the stored form and the lists per kind. Parsing needs the kind alongside the
 * name, because both local types are stored as an empty name and the kind alone tells them apart.
 */
#include "features/invoices/domain/doc_type.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

constexpr InvoiceKind P = InvoiceKind::purchase;
constexpr InvoiceKind S = InvoiceKind::sale;

}  // namespace

TEST(DocType, FactsOfEveryTypeInOrder) {
  struct Case {
    DocType type;
    const char* name;
    InvoiceKind kind;
    const char* label;
    const char* prefix;
    const char* title;
    const char* defaultAccount;  // nullptr when absent
    // Returns and credit notes carry -1; a debit note stays at 1.
    int sign;
    // False for the delivery note and the summary invoice.
    bool posts;
    // Independent of posting: a delivery note moves stock without posting, while a credit note
    // posts without moving stock. That last point is also what separates it from a sale return,
    // which does both.
    bool movesStock;
  };
  // Row order matters, since each row is compared with the entry at the same index of
  // allDocTypes(). A new type needs a row at its matching position.
  const Case cases[] = {
      {DocType::purchaseLocal, "purchaseLocal", P, "Blerja vendore", "B-", "FATURË BLERJEJE", nullptr, 1, true, true},
      {DocType::purchaseImport, "purchaseImport", P, "Blerja import", "BLI-", "FATURË IMPORTI", nullptr, 1, true, true},
      {DocType::purchaseExpense, "purchaseExpense", P, "Blerja e shpenzimeve", "BSH-", "FATURË SHPENZIMI", "5900", 1,
       true, false},
      {DocType::purchaseAsset, "purchaseAsset", P, "Blerja investive", "BI-", "FATURË BLERJEJE INVESTIVE", "0300", 1,
       true, false},
      {DocType::debitNote, "debitNote", P, "Notë debiti", "ND-", "NOTË DEBITI", nullptr, 1, true, false},
      {DocType::purchaseReturn, "purchaseReturn", P, "Kthimi i blerjeve", "KB-", "KTHIM BLERJEJE", nullptr, -1, true,
       true},
      {DocType::reverseCharge, "reverseCharge", P, "Ngarkesa e kundërt", "NK-", "FATURË ME NGARKESË TË KUNDËRT", "5700",
       1, true, false},
      {DocType::purchaseRent, "purchaseRent", P, "Blerja e qerasë", "BQ-", "FATURË QIRAJE", "5300", 1, true, false},
      {DocType::saleLocal, "saleLocal", S, "Shitja vendore", "", "FATURË", nullptr, 1, true, true},
      {DocType::saleCash, "saleCash", S, "Shitja me të gatshme", "FG-", "FATURË", nullptr, 1, true, true},
      {DocType::saleExport, "saleExport", S, "Shitje export", "EXP-", "FATURË EKSPORTI", nullptr, 1, true, true},
      {DocType::saleService, "saleService", S, "Shitja e shërbimeve", "SHS-", "FATURË", "7100", 1, true, false},
      {DocType::creditNote, "creditNote", S, "Notë krediti", "NKR-", "NOTË KREDITI", nullptr, -1, true, false},
      {DocType::saleReturn, "saleReturn", S, "Kthimi i shitjeve", "KTH-", "KTHIM SHITJEJE", nullptr, -1, true, true},
      {DocType::deliveryNote, "deliveryNote", S, "Fletëdërgesë", "FD-", "FLETËDËRGESË", nullptr, 1, false, true},
      {DocType::summaryInvoice, "summaryInvoice", S, "Faturë përmbledhëse", "FP-", "FATURË PËRMBLEDHËSE", nullptr, 1,
       false, false},
  };
  // Must be fatal and come first: with a shorter list the loop would index past its end.
  ASSERT_EQ(allDocTypes().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const DocTypeFacts& f = facts(c.type);
    EXPECT_EQ(allDocTypes()[i], c.type) << c.name;
    EXPECT_EQ(toName(c.type), QString::fromUtf8(c.name));
    // Together with the check above, this proves the name converts both ways without loss.
    EXPECT_EQ(docTypeFromName(QString::fromUtf8(c.name)), c.type);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    EXPECT_EQ(f.label, QString::fromUtf8(c.label)) << c.name;
    EXPECT_EQ(f.prefix, QString::fromUtf8(c.prefix)) << c.name;
    EXPECT_EQ(f.title, QString::fromUtf8(c.title)) << c.name;
    // The nullptr in a row becomes nullopt, so a missing default account is kept distinct from an
    // empty string.
    EXPECT_EQ(f.defaultAccount, c.defaultAccount ? std::optional(QString::fromUtf8(c.defaultAccount)) : std::nullopt)
        << c.name;
    EXPECT_EQ(f.sign, c.sign) << c.name;
    EXPECT_EQ(f.posts, c.posts) << c.name;
    EXPECT_EQ(f.movesStock, c.movesStock) << c.name;
    // Only the special types below carry a non-neutral value.
    EXPECT_EQ(f.reverseCharge, c.type == DocType::reverseCharge) << c.name;
    EXPECT_EQ(f.withholding, c.type == DocType::purchaseRent ? 0.09 : 0.0) << c.name;
    EXPECT_EQ(f.paidAtOnce, c.type == DocType::saleCash) << c.name;
    // An export is forced to zero and a delivery note to exempt, which are different rates; other
    // types force none and must read as nullopt.
    const std::optional<VatRate> forced = c.type == DocType::saleExport     ? std::optional(VatRate::zero)
                                          : c.type == DocType::deliveryNote ? std::optional(VatRate::exempt)
                                                                            : std::nullopt;
    EXPECT_EQ(f.forcedVat, forced) << c.name;
  }
}

TEST(DocType, ParseFallsBackToTheLocalTypeOfTheKind) {
  struct Case {
    const char* name;
    InvoiceKind kind;
    DocType expected;
  };
  // A valid name of the wrong kind is rejected as well: "saleCash" read as a purchase gives
  // purchaseLocal. Matching is case-sensitive, so "SaleCash" falls back to saleLocal even for a
  // sale.
  const Case cases[] = {
      {"saleCash", P, DocType::purchaseLocal}, {"", S, DocType::saleLocal},         {"", P, DocType::purchaseLocal},
      {"debitNote", P, DocType::debitNote},    {"nonsense", S, DocType::saleLocal}, {"SaleCash", S, DocType::saleLocal},
      {"saleCash", S, DocType::saleCash},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDocType(QString::fromUtf8(c.name), c.kind), c.expected) << c.name;
}

TEST(DocType, StoredNameReadsBackAsTheSameType) {
  // The local types are stored as no name at all, which works because parsing an empty name falls
  // back to the local type of the kind.
  EXPECT_EQ(toStored(DocType::saleLocal), QString());
  EXPECT_EQ(toStored(DocType::purchaseLocal), QString());
  EXPECT_EQ(toStored(DocType::saleExport), QStringLiteral("saleExport"));
  // Covers the whole list, so a type whose stored name did not parse back within its own kind
  // would be caught here.
  for (DocType type : allDocTypes())
    EXPECT_EQ(parseDocType(toStored(type), facts(type).kind), type) << toName(type).toStdString();
}

TEST(DocType, ForKindListsTheKindsTypesInOrder) {
  // The result keeps the order of the full table, with the local type first in both kinds.
  EXPECT_EQ(docTypesForKind(S), (std::vector<DocType>{DocType::saleLocal, DocType::saleCash, DocType::saleExport,
                                                      DocType::saleService, DocType::creditNote, DocType::saleReturn,
                                                      DocType::deliveryNote, DocType::summaryInvoice}));
  EXPECT_EQ(docTypesForKind(P),
            (std::vector<DocType>{DocType::purchaseLocal, DocType::purchaseImport, DocType::purchaseExpense,
                                  DocType::purchaseAsset, DocType::debitNote, DocType::purchaseReturn,
                                  DocType::reverseCharge, DocType::purchaseRent}));
}

}  // namespace vt
