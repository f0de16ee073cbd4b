#include "features/tools/presentation/import_runner.h"

#include <gtest/gtest.h>

#include "features/bank/data/bank_accounts_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/first_value.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

// Reads each file as an invoice numbered by its name; "quota.jpg" finds the
// month's reads used up.
class NamedReader : public InvoiceReader {
 public:
  Future<InvoiceDraft> read(QString, QString fileName, InvoiceKind, QString, QByteArray) override {
    ++reads;
    if (fileName == QLatin1String("quota.jpg"))
      return Future<InvoiceDraft>::error(std::make_exception_ptr(InvoiceReadException("quota", 50, 50)));
    return Future<InvoiceDraft>::value(InvoiceDraft{.partner = DraftPartner{.name = "Furnitori"},
                                                    .number = fileName.section('.', 0, 0),
                                                    .grossTotal = 118});
  }
  int reads = 0;
};

QByteArray csv(const QStringList& lines) { return lines.join('\n').toUtf8(); }

class ImportRunnerTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    Company cashOnly = test::company("c2", "Besa");
    cashOnly.isVatRegistered = false;
    start({test::company("c1", "Drita"), cashOnly, test::company("c3", "Cima")},
          {demoDayProvider.overrideWithValue(std::nullopt),
           invoiceReaderProvider.overrideWithValue(std::static_pointer_cast<InvoiceReader>(reader_))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
  }
  // Runs the files into the client; their results.
  QStringList run(const StagedFiles& files, const QString& client) {
    waitFor(runImports(*container, files, client, std::make_shared<AppL10nEn>(), {}));
    QStringList results;
    for (const auto& file : files) results << file->result.value_or("");
    return results;
  }

  std::shared_ptr<NamedReader> reader_ = std::make_shared<NamedReader>();
};

TEST_F(ImportRunnerTest, ListsImportedTwiceAddNothingTheSecondTime) {
  const QByteArray items = csv({"Emri;Kodi;Çmimi", "Kafe;K1;2,50", "Sheqer;S1;1,20", "Kafe;K1;2,50"});
  const QByteArray partners = csv({"Emri;NUI", "Furnitori SHPK;811111111", "Blerësi;811111112"});
  EXPECT_EQ(run({stageFile("artikujt.csv", items), stageFile("partneret.csv", partners)}, "c1"),
            (QStringList{"2 rows imported, 1 already on file skipped", "2 rows imported"}));
  EXPECT_EQ(run({stageFile("artikujt.csv", items), stageFile("partneret.csv", partners)}, "c1"),
            (QStringList{"0 rows imported, 3 already on file skipped", "0 rows imported, 2 already on file skipped"}));
  EXPECT_EQ(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c1"))).size(), 2);
  EXPECT_EQ(waitFor(firstValue(container->read(partnersRepositoryProvider)->watch("c1"))).size(), 2);
  EXPECT_TRUE(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c3"))).isEmpty());
}

TEST_F(ImportRunnerTest, EachFileKeepsItsOwnOutcome) {
  auto done = stageFile("artikujt.csv", csv({"Emri;Kodi", "Kafe;K1"}));
  done->done = true;
  done->result = "kept";
  auto pdfAsItems = stageFile("fatura.pdf", "%PDF-1.7");
  pdfAsItems->kind = ImportKind::items;
  auto big = stageFile("big.jpg", QByteArray(kMaxReadBytes + 1, 'x'));
  const StagedFiles files{done,
                          stageFile("12.jpg", "a"),
                          pdfAsItems,
                          big,
                          stageFile("ekstrakti.csv", csv({"Data;Përshkrimi;Debit;Kredit", "01.03.2025;x;1;0"})),
                          stageFile("diçka.csv", "a;b"),
                          stageFile("13.png", "b"),
                          stageFile("quota.jpg", "c")};
  EXPECT_EQ(run(files, "c3"),
            (QStringList{"kept",
                         "Read: Furnitori 12. Open the draft to check and save.",
                         "The file could not be read. It holds no table.",
                         "The file could not be read. It is larger than 4 MB, the most a document read takes.",
                         "The file could not be read. The client has no bank account yet; add one under Bank & cash.",
                         "The file could not be read. Type not recognised: pick it",
                         "Read: Furnitori 13. Open the draft to check and save.",
                         "This month's 50 document reads are used up. The quota renews on the 1st."}));
  QList<bool> dones;
  for (const auto& file : files) dones << file->done;
  EXPECT_EQ(dones, (QList<bool>{true, true, false, false, false, false, true, false}));
  EXPECT_EQ(reader_->reads, 3) << "the large photo is never sent";
  const std::optional<PendingDraftValue> pending = container->read(pendingDraftProvider);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->draft.number, "13") << "the last invoice read is the draft";
  EXPECT_EQ(pending->companyId, "c3");
  EXPECT_TRUE(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c3"))).isEmpty());
}

TEST_F(ImportRunnerTest, ABookRunTwiceSkipsWhatIsOnFile) {
  const QByteArray book = csv({"Data;Numri i faturës;Emri i shitësit;Gjithsej",
                               "03.02.2025;F-1;Alfa;118,00", "04.02.2025;F-2;Alfa;59,00"});
  auto first = stageFile("LBL_2025.csv", book);
  ASSERT_EQ(first->kind, ImportKind::purchaseBook);
  const QString once = run({first}, "c2").front();
  EXPECT_TRUE(first->done) << once.toStdString();
  EXPECT_TRUE(once.startsWith("2 invoices from the book, 1 new partner, ")) << once.toStdString();
  const QList<Invoice> stored = waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch("c2")));
  ASSERT_EQ(stored.size(), 2);
  for (const Invoice& invoice : stored) EXPECT_EQ(invoice.vat(), 0) << "a client outside VAT reads without VAT";

  const QString twice = run({stageFile("LBL_2025.csv", book)}, "c2").front();
  EXPECT_TRUE(twice.startsWith("0 invoices from the book, 0 new partners, 2 lines skipped")) << twice.toStdString();
}

}  // namespace
}  // namespace vt
