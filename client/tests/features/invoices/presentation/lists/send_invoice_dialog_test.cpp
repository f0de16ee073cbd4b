/*
 * Checks what leaves the program when an invoice is mailed: the drafted texts, the mailto link and
 * the JSON body for the server function. All three are compared as exact text, so a changed space,
 * line break or member order fails.
 */
#include "features/invoices/presentation/detail/send_invoice_dialog.h"

#include <gtest/gtest.h>

#include "features/invoices/data/invoice_mail.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

TEST(InvoiceMailDraftTest, TextsFollowTheLanguageAndThePaymentLine) {
  Company company{.id = "c1", .name = "Alfa", .bankName = "Banka X", .iban = "XK05 1212"};
  Invoice invoice{.number = "F-7", .date = QDate(2026, 3, 2), .dueDate = QDate(2026, 4, 1)};
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = 100, .vatRate = VatRate::standard});
  const Partner partner{.name = "Drita", .email = "drita@example.com"};

  const InvoiceMailDraft en = invoiceMailDraft(company, invoice, partner, *lookupAppL10n("en"));
  EXPECT_EQ(en.to, "drita@example.com");
  EXPECT_EQ(en.subject, "Invoice F-7 from Alfa");
  EXPECT_EQ(en.message,
            QStringLiteral("Hello,\n\nPlease find attached invoice F-7 of 02.03.2026 for 118,00\u00A0€, due "
                           "on 01.04.2026.\n\nPayment to Banka X, IBAN XK05 1212.\n\nThank you,\nAlfa"));
  // Without an IBAN the payment sentence is empty but the blank lines around it stay, hence four
  // line breaks in a row before the thanks. Without a partner the recipient is empty.
  company.iban.clear();
  const InvoiceMailDraft sq = invoiceMailDraft(company, invoice, std::nullopt, *lookupAppL10n("sq"));
  EXPECT_EQ(sq.to, "");
  EXPECT_EQ(sq.subject, "Fatura F-7 nga Alfa");
  EXPECT_TRUE(sq.message.contains(QStringLiteral(", me afat pagese 01.04.2026.\n\n\n\nFaleminderit,\nAlfa")));
}

TEST(MailtoUrlTest, PlusAmpersandAndLineBreaksArriveAsTyped) {
  // The address is trimmed. In the query a bare \"&\" would start a new field and a \"+\" may be
  // read as a space, so both must be percent-encoded, as must the line break.
  const QUrl url = mailtoUrl("  drita@example.com ", "A+B & C", "line 1\nline 2 = 3%");
  EXPECT_EQ(url.toEncoded(), "mailto:drita@example.com?subject=A%2BB%20%26%20C&body=line%201%0Aline%202%20%3D%203%25");
  EXPECT_EQ(url.path(), "drita@example.com");
}

TEST(InvoiceMailTest, TheServerFunctionGetsSixTextMembers) {
  // The PDF bytes travel as base64, and the quotes in the file name are escaped by the JSON
  // writer.
  const Json body = SupabaseInvoiceMail::body("F/7 \"a\".pdf", "inv-1", "Hi", QByteArray("%PDF-1.7"), "S", "x@y.z");
  EXPECT_EQ(body.dump(), R"({"invoice_id":"inv-1","to":"x@y.z","subject":"S","message":"Hi",)"
                         R"("pdf_base64":"JVBERi0xLjc=","file_name":"F/7 \"a\".pdf"})");
}

}  // namespace
}  // namespace vt
