/*
 * Checks the rules that turn the model's loose input into invoice lines, invoice numbers, phone
 * digits, mail addresses and matches among clients or customers. The functions take plain values
 * and return results without a store, so each test builds its input in place. Where input can't be
 * used, the rule answers with an exception, nullopt or false, depending on the function.
 */
#include "features/assistant/domain/tool_rules.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Carries just the kind and number, the fields the numbering cases vary.
Invoice sale(const QString& number, InvoiceKind kind = InvoiceKind::sale) {
  return Invoice{.kind = kind, .number = number};
}

// The company's VAT registration decides the default rate: 118 with VAT becomes 118 / 1.18 = 100
// at the standard rate, but stays 118 for an unregistered company, whose line is exempt. The
// reduced rate gives 108 / 1.08 = 100. A missing quantity counts as 1, whereas one given as text
// throws.
TEST(AssistantLine, APriceWithVatIsMadeNetOnlyForTaxedRates) {
  const Json line{{"unit_price", 118}, {"price_includes_vat", true}};
  const InvoiceLine registered = assistantLine(ToolInput(line), true);
  EXPECT_EQ(registered.vatRate, VatRate::standard);
  EXPECT_DOUBLE_EQ(registered.unitPrice, 100);
  EXPECT_EQ(registered.quantity, 1);
  EXPECT_EQ(registered.account, "7100");
  const InvoiceLine unregistered = assistantLine(ToolInput(line), false);
  EXPECT_EQ(unregistered.vatRate, VatRate::exempt);
  EXPECT_DOUBLE_EQ(unregistered.unitPrice, 118);
  const InvoiceLine reduced = assistantLine(
      ToolInput(Json{{"unit_price", 108}, {"price_includes_vat", true}, {"vat_rate", "reduced"}}), true);
  EXPECT_DOUBLE_EQ(reduced.unitPrice, 100);
  // Only the boolean true counts.
  EXPECT_DOUBLE_EQ(assistantLine(ToolInput(Json{{"unit_price", 118}, {"price_includes_vat", "yes"}}), true).unitPrice,
                   118);
  EXPECT_THROW(assistantLine(ToolInput(Json{{"quantity", "2"}}), true), ToolInputError);
}

TEST(AssistantInvoiceNumber, FollowsTheHighestOfItsPrefixAndYear) {
  struct Case {
    const char* name;
    QList<Invoice> invoices;
    bool proforma;
    QString prefix;
    QString expected;
  };
  // The next number is the highest match plus one, not the count plus one: 001 and 007 lead to
  // 008. Three digits are a minimum width, so 999 is followed by 1000. A given prefix replaces the
  // default "F-" and starts its own series at 001.
  const Case cases[] = {
      {"after 001 and 007", {sale("F-2025-001"), sale("F-2025-007")}, false, "", "F-2025-008"},
      {"a pro-forma starts its own", {sale("F-2025-001"), sale("F-2025-007")}, true, "", "PF-2025-001"},
      {"the company prefix", {sale("F-2025-003")}, false, "INV-", "INV-2025-001"},
      {"another year", {sale("F-2024-009")}, false, "", "F-2025-001"},
      {"purchases do not count", {sale("F-2025-004", InvoiceKind::purchase)}, false, "", "F-2025-001"},
      {"a rest that is no number", {sale("F-2025-x")}, false, "", "F-2025-001"},
      {"past 999", {sale("F-2025-999")}, false, "", "F-2025-1000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(assistantInvoiceNumber(c.invoices, c.proforma, c.prefix, 2025), c.expected) << c.name;
}

// Spaces and the plus sign are dropped, and a leading zero is exchanged for 383, so both spellings
// end in the same digits. Eight digits that start with neither are refused.
TEST(ChatPhoneDigits, TakesKosovosCodeForALeadingZero) {
  EXPECT_EQ(chatPhoneDigits("0 44 123 456"), QStringLiteral("38344123456"));
  EXPECT_EQ(chatPhoneDigits("+383 44 123 456"), QStringLiteral("38344123456"));
  EXPECT_EQ(chatPhoneDigits("12345678"), std::nullopt);
  EXPECT_EQ(chatPhoneDigits(""), std::nullopt);
}

TEST(MailAddress, NeedsADotAfterTheAt) {
  EXPECT_TRUE(isMailAddress("ana@beta.com"));
  // Each address breaks one condition: no dot in the domain, a space, nothing before the sign, two
  // signs, or no text.
  for (const char* bad : {"ana@beta", "ana beta@x.com", "@beta.com", "ana@@beta.com", ""})
    EXPECT_FALSE(isMailAddress(bad)) << bad;
}

TEST(AssistantMatching, FindsClientsAndCustomersIgnoringLetterCase) {
  QList<Company> companies;
  for (int i = 0; i < 10; ++i)
    companies << Company{.id = QString::number(i), .name = QStringLiteral("Firma %1").arg(i),
                         .nui = QStringLiteral("81100%1").arg(i)};
  companies << Company{.id = "alfa", .name = "ALFA Trade", .nui = "999"};
  // An empty query matches all eleven companies, and the result is capped at eight.
  EXPECT_EQ(matchingClients(companies, "").size(), 8);
  // The query is trimmed first. Reading with value(0) yields a default company when nothing
  // matched, so a miss fails the comparison instead of reading out of range.
  EXPECT_EQ(matchingClients(companies, "  alfa ").value(0).id, "alfa");
  EXPECT_EQ(matchingClients(companies, "FIRMA 3").value(0).id, "3");
  EXPECT_EQ(matchingClients(companies, "999").value(0).id, "alfa");

  const QList<Partner> partners{{.id = "p1", .name = "Alibaba"}, {.id = "p2", .name = "Ali"}};
  // An exact name beats a partial one even when it comes later: "ALI" is also contained in
  // Alibaba, the first partner. A partial match is used when no name is equal.
  EXPECT_EQ(customerNamed(partners, "ALI")->id, "p2");
  EXPECT_EQ(customerNamed(partners, "baba")->id, "p1");
  EXPECT_EQ(customerNamed(partners, "Beta"), std::nullopt);
}

}  // namespace
}  // namespace vt
