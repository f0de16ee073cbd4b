#include "features/books/domain/book_list.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

AtkBook book(const char* company, BookKind kind, const char* period, std::optional<QDateTime> createdAt) {
  return AtkBook{.id = AtkBook::idFor(company, kind, period),
                 .companyName = QString::fromUtf8(company),
                 .kind = kind,
                 .period = period,
                 .createdAt = createdAt};
}

QStringList ids(const QList<AtkBook>& books) {
  QStringList list;
  for (const AtkBook& each : books) list << each.id;
  return list;
}

TEST(BookListTest, FiltersByKindAndSearchNewestFirstUndatedLast) {
  const QDateTime april(QDate(2025, 4, 2), QTime(9, 0));
  const QList<AtkBook> stored{book("Nova", BookKind::sales, "2025-03", april),
                              book("Nova", BookKind::purchases, "2025-T1", april.addDays(1)),
                              book("Gjakova Ëmbëlsira", BookKind::sales, "2025-T1", std::nullopt),
                              book("Dardania", BookKind::sales, "2024-T4", april.addDays(2))};
  EXPECT_EQ(ids(listedBooks(stored, std::nullopt, "")),
            (QStringList{"Dardania:sales:2024-T4", "Nova:purchases:2025-T1", "Nova:sales:2025-03",
                         "Gjakova Ëmbëlsira:sales:2025-T1"}));
  EXPECT_EQ(ids(listedBooks(stored, std::nullopt, " 2025-T ")),
            (QStringList{"Nova:purchases:2025-T1", "Gjakova Ëmbëlsira:sales:2025-T1"}));
  EXPECT_EQ(ids(listedBooks(stored, BookKind::sales, "NOVA")), QStringList{"Nova:sales:2025-03"});
  // Letters are not folded.
  EXPECT_TRUE(listedBooks(stored, std::nullopt, "embel").isEmpty());
  EXPECT_EQ(listedBooks(stored, std::nullopt, "ëmbël").size(), 1);
}

TEST(BookListTest, FileNamesMakeEachRunOfOtherCharactersOneUnderscore) {
  struct Case {
    const char* company;
    BookKind kind;
    const char* expected;
  };
  for (const Case& c : {Case{"Nova Trade SH.P.K.", BookKind::sales, "Libri-i-Shitjes-Nova_Trade_SH_P_K_-2025-03"},
                        Case{"Gjakova Ëmbëlsira", BookKind::purchases, "Libri-i-Blerjes-Gjakova_mb_lsira-2025-03"},
                        Case{"Drini_2025", BookKind::purchases, "Libri-i-Blerjes-Drini_2025-2025-03"}}) {
    EXPECT_EQ(bookFileName(book(c.company, c.kind, "2025-03", std::nullopt)), QString::fromUtf8(c.expected));
  }
}

TEST(BookListTest, AClientsBooksLatestPeriodFirstWithQuartersBeforeTheirMonths) {
  QList<AtkBook> stored{book("a", BookKind::sales, "2024-12", std::nullopt),
                        book("b", BookKind::sales, "2025-05", std::nullopt),
                        book("a", BookKind::purchases, "2025-01", std::nullopt),
                        book("a", BookKind::sales, "2025-T1", std::nullopt),
                        book("a", BookKind::sales, "2025-01", std::nullopt)};
  for (AtkBook& each : stored) each.companyId = each.companyName;
  EXPECT_EQ(ids(clientBooks(stored, "a")), (QStringList{"a:sales:2025-T1", "a:sales:2025-01", "a:purchases:2025-01",
                                                        "a:sales:2024-12"}));
  EXPECT_TRUE(clientBooks(stored, "c").isEmpty());
}

TEST(BookListTest, IssuedInvoicesAreEveryKindButDraftsCancelledIncluded) {
  auto invoice = [](const char* company, InvoiceStatus status, InvoiceKind kind = InvoiceKind::sale) {
    Invoice each;
    each.companyId = company;
    each.status = status;
    each.kind = kind;
    return each;
  };
  const QList<Invoice> invoices{invoice("a", InvoiceStatus::draft),
                                invoice("a", InvoiceStatus::cancelled),
                                invoice("a", InvoiceStatus::paid, InvoiceKind::purchase),
                                invoice("a", InvoiceStatus::issued),
                                invoice("b", InvoiceStatus::issued)};
  EXPECT_EQ(issuedInvoiceCount(invoices, "a"), 3);
  EXPECT_EQ(issuedInvoiceCount(invoices, "c"), 0);
}

}  // namespace
}  // namespace vt::test
