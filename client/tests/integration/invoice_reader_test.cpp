#include <gtest/gtest.h>

#include <optional>

#include "features/invoices/data/invoice_reader.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "support/invoice_samples.h"

namespace vt::test {
namespace {

// The hosted reader against the server's "read-invoice": a supplier's PDF
// comes back as a draft with the server's counts, and once the company's
// month is spent (the test server allows 3 reads) the refusal reaches the
// caller as the quota failure with its counts.
TEST(InvoiceReader, ReadsAPdfAndReportsTheSpentQuota) {
  const Member member = TestBackend::get().newMember(1);
  SupabaseInvoiceReader reader(signedIn(member));
  const QString company = q(member.companies.at(0));
  const std::string pdf = vts::test::sampleInvoice("serbian-purchase.pdf");
  const QByteArray bytes(pdf.data(), static_cast<qsizetype>(pdf.size()));

  const InvoiceDraft draft = waitFor(reader.read(company, QStringLiteral("FAKTURA.PDF"), InvoiceKind::purchase,
                                                 mediaTypeOf(QStringLiteral("FAKTURA.PDF")), bytes),
                                     std::chrono::seconds(60));
  ASSERT_TRUE(draft.partner);
  EXPECT_EQ(draft.partner->name, QStringLiteral("Mlekara Sloga D.O.O."));
  EXPECT_EQ(draft.partner->vatNumber, QStringLiteral("330555444"));
  EXPECT_EQ(draft.number, QStringLiteral("77/2026"));
  EXPECT_EQ(draft.date, QDate(2026, 1, 3));
  EXPECT_EQ(draft.termDays(), 15);
  ASSERT_EQ(draft.lines.size(), 3u);
  EXPECT_EQ(draft.lines[0].vatRate, VatRate::reduced);
  EXPECT_EQ(draft.grossTotal, 250.56);
  EXPECT_TRUE(draft.hasContent());
  EXPECT_EQ(draft.used, 1);
  EXPECT_EQ(draft.limit, 3);

  for (int read = 2; read <= 3; ++read) {
    waitFor(reader.read(company, QStringLiteral("f.pdf"), InvoiceKind::purchase, QStringLiteral("application/pdf"),
                        bytes),
            std::chrono::seconds(60));
  }
  std::optional<InvoiceReadException> refused;
  try {
    waitFor(reader.read(company, QStringLiteral("f.pdf"), InvoiceKind::purchase, QStringLiteral("application/pdf"),
                        bytes),
            std::chrono::seconds(60));
  } catch (const InvoiceReadException& error) {
    refused = error;
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->error(), QStringLiteral("quota"));
  EXPECT_EQ(refused->used(), 3);
  EXPECT_EQ(refused->limit(), 3);

  // A user of another firm: the server's own message, shown as it stands.
  std::optional<InvoiceReadException> unreadable;
  try {
    const InvoiceDraft other = waitFor(
        SupabaseInvoiceReader(signedIn(TestBackend::get().newMember(1)))
            .read(q(member.companies.at(0)), QStringLiteral("x.jpg"), InvoiceKind::sale, QStringLiteral("image/jpeg"),
                  bytes),
        std::chrono::seconds(60));
    (void)other;
  } catch (const InvoiceReadException& error) {
    unreadable = error;
  }
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->error(), QStringLiteral("You do not work on this company"));
}

}  // namespace
}  // namespace vt::test
