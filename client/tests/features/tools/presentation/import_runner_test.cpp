#include "features/tools/presentation/import_runner.h"

#include <gtest/gtest.h>

#include <functional>

#include "features/assets/data/assets_repository.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/home/domain/dashboard_figures.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/vat/domain/vat_return.h"
#include "platform/async/first_value.h"
#include "platform/data/local_entity_repository.h"
#include "platform/utils/money_format.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

// Reads each file as an invoice numbered by its name; "quota.jpg" finds the
// month's reads used up.
class NamedReader : public InvoiceReader {
 public:
  Future<InvoiceDraft> read(QString, QString fileName, InvoiceKind, QString, QByteArray) override {
    // Counted before the quota is looked at, so a refused read counts too.
    ++reads;
    if (fileName == QLatin1String("quota.jpg"))
      return Future<InvoiceDraft>::error(std::make_exception_ptr(InvoiceReadException("quota", 50, 50)));
    // The number is the name up to its first dot, so `12.jpg` gives a draft numbered 12.
    return Future<InvoiceDraft>::value(InvoiceDraft{.partner = DraftPartner{.name = "Furnitori"},
                                                    .number = fileName.section('.', 0, 0),
                                                    .grossTotal = 118});
  }
  int reads = 0;
};

QByteArray csv(const QStringList& lines) { return lines.join('\n').toUtf8(); }

// The lines in a Windows code page: ASCII as it is, each other letter by
// the byte `letters` gives it.
QByteArray codePage(const QStringList& lines, const QHash<QChar, char>& letters) {
  QByteArray bytes;
  for (const QChar c : lines.join('\n')) {
    // A letter missing from the table would otherwise become a zero byte without notice and spoil
    // the case.
    EXPECT_TRUE(c.unicode() < 128 || letters.contains(c)) << QString(c).toStdString();
    bytes.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : letters.value(c));
  }
  return bytes;
}

// A local repository whose `failOn`-th write of many rows stores the first
// half of them and then fails, as a server that goes away halfway through.
template <class T, class Base>
class FailingOnWrite : public Base {
 public:
  using Base::Base;
  Future<void> upsertAll(const QList<T>& rows) override {
    // The count starts at 1 with the first write, so the initial `failOn` of 0 never matches and
    // the repository works normally. Of two rows the failing write stores one, which gives the
    // import something to take back.
    if (++writes != failOn) return Base::upsertAll(rows);
    (void)Base::upsertAll(rows.first(rows.size() / 2));
    return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
  }
  int failOn = 0;
  int writes = 0;
};
using BookInvoices = FailingOnWrite<Invoice, LocalInvoicesRepository>;
using BookJournal = FailingOnWrite<JournalEntry, LocalEntityRepository<JournalEntry>>;

class ImportRunnerTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    // Client c2 is outside VAT, c1 and c3 keep the fixture's default.
    Company cashOnly = test::company("c2", "Besa");
    cashOnly.isVatRegistered = false;
    start({test::company("c1", "Drita"), cashOnly, test::company("c3", "Cima")},
          {demoDayProvider.overrideWithValue(std::nullopt),
           invoiceReaderProvider.overrideWithValue(std::static_pointer_cast<InvoiceReader>(reader_)),
           invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(invoices_)),
           journalRepositoryProvider.overrideWithValue(
               std::static_pointer_cast<EntityRepository<JournalEntry>>(journal_))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
  }
  QList<Invoice> invoicesOf(const QString& client) { return waitFor(firstValue(invoices_->watch(client))); }
  // What the client's journal holds on each account: debit less credit.
  QMap<QString, double> ledgerOf(const QString& client) {
    // Each step is rounded to cents, so the sums can be compared exactly with the amounts written
    // in the cases. An account with no lines is absent from the map and reads as 0 through
    // `value`.
    QMap<QString, double> balances;
    for (const JournalEntry& entry : waitFor(firstValue(container->read(journalRepositoryProvider)->watch(client))))
      for (const JournalLine& line : entry.lines)
        balances[line.account] = cents(balances[line.account] + line.debit - line.credit);
    return balances;
  }
  // Runs the files into the client; their results.
  QStringList run(const StagedFiles& files, const QString& client) {
    // The results are collected only after the whole run has ended. A file that got no result
    // gives an empty text, which keeps the list as long as the files.
    waitFor(runImports(*container, files, client, std::make_shared<AppL10nEn>(), {}));
    QStringList results;
    for (const auto& file : files) results << file->result.value_or("");
    return results;
  }

  std::shared_ptr<NamedReader> reader_ = std::make_shared<NamedReader>();
  std::shared_ptr<BookInvoices> invoices_ =
      std::make_shared<BookInvoices>(std::make_shared<const InvoiceCodec>(), QList<Invoice>{});
  std::shared_ptr<BookJournal> journal_ = std::make_shared<BookJournal>(std::make_shared<const JournalEntryCodec>());
};

TEST_F(ImportRunnerTest, ListsImportedTwiceAddNothingTheSecondTime) {
  // The last row repeats the first item, so a duplicate within the file is tested as well as one
  // already stored.
  const QByteArray items = csv({"Emri;Kodi;Çmimi", "Kafe;K1;2,50", "Sheqer;S1;1,20", "Kafe;K1;2,50"});
  const QByteArray partners = csv({"Emri;NUI", "Furnitori SHPK;811111111", "Blerësi;811111112"});
  EXPECT_EQ(run({stageFile("artikujt.csv", items), stageFile("partneret.csv", partners)}, "c1"),
            (QStringList{"2 rows imported, 1 already on file skipped", "2 rows imported"}));
  // Now all three item rows are on file: the two stored before and the repeated one.
  EXPECT_EQ(run({stageFile("artikujt.csv", items), stageFile("partneret.csv", partners)}, "c1"),
            (QStringList{"0 rows imported, 3 already on file skipped", "0 rows imported, 2 already on file skipped"}));
  EXPECT_EQ(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c1"))).size(), 2);
  EXPECT_EQ(waitFor(firstValue(container->read(partnersRepositoryProvider)->watch("c1"))).size(), 2);
  // What is on file is kept per client: the runs into c1 leave c3 without items.
  EXPECT_TRUE(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c3"))).isEmpty());
}

TEST_F(ImportRunnerTest, EachFileKeepsItsOwnOutcome) {
  auto done = stageFile("artikujt.csv", csv({"Emri;Kodi", "Kafe;K1"}));
  // A file marked done before the run must be passed over: its result stays and its item is not
  // imported.
  done->done = true;
  done->result = "kept";
  auto pdfAsItems = stageFile("fatura.pdf", "%PDF-1.7");
  // The kind is forced, so the run meets bytes that hold no table where it needs one.
  pdfAsItems->kind = ImportKind::items;
  // One byte over the limit is enough to be refused.
  auto big = stageFile("big.jpg", QByteArray(kMaxReadBytes + 1, 'x'));
  const StagedFiles files{done,
                          stageFile("12.jpg", "a"),
                          pdfAsItems,
                          big,
                          stageFile("ekstrakti.csv", csv({"Data;Përshkrimi;Debit;Kredit", "01.03.2025;x;1;0"})),
                          stageFile("diçka.csv", "a;b"),
                          stageFile("13.png", "b"),
                          stageFile("quota.jpg", "c")};
  // The files fail for different reasons, and those after a failure are still run: 13.png is read
  // although four files before it failed.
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
  // The reads are 12.jpg, 13.png and quota.jpg.
  EXPECT_EQ(reader_->reads, 3) << "the large photo is never sent";
  const std::optional<PendingDraftValue> pending = container->read(pendingDraftProvider);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->draft.number, "13") << "the last invoice read is the draft";
  EXPECT_EQ(pending->companyId, "c3");
  // This also shows that the file marked done was not imported after all, and that the PDF taken
  // as items stored nothing.
  EXPECT_TRUE(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c3"))).isEmpty());
}

TEST_F(ImportRunnerTest, ABookRunTwiceSkipsWhatIsOnFile) {
  // Both lines name the same supplier, so two invoices bring only one new partner.
  const QByteArray book = csv({"Data;Numri i faturës;Emri i shitësit;Gjithsej",
                               "03.02.2025;F-1;Alfa;118,00", "04.02.2025;F-2;Alfa;59,00"});
  auto first = stageFile("LBL_2025.csv", book);
  // The kind comes from the name; the run depends on it, so a wrong guess ends the test here.
  ASSERT_EQ(first->kind, ImportKind::purchaseBook);
  const QString once = run({first}, "c2").front();
  EXPECT_TRUE(first->done) << once.toStdString();
  EXPECT_TRUE(once.startsWith("2 invoices from the book, 1 new partner, ")) << once.toStdString();
  const QList<Invoice> stored = waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch("c2")));
  ASSERT_EQ(stored.size(), 2);
  // The 118.00 and 59.00 are taken as they stand, with no VAT drawn out of them.
  for (const Invoice& invoice : stored) EXPECT_EQ(invoice.vat(), 0) << "a client outside VAT reads without VAT";

  // A newly staged file is used, because the first one is marked done and would not run again.
  const QString twice = run({stageFile("LBL_2025.csv", book)}, "c2").front();
  EXPECT_TRUE(twice.startsWith("0 invoices from the book, 0 new partners, 2 lines skipped")) << twice.toStdString();
}

// A book's rows are posted as typed invoices are: the VAT return, the
// dashboard and every document's gross agree with the client's ledger, and
// a total with VAT in it keeps its cents.
TEST_F(ImportRunnerTest, ImportedBooksArePostedAndAgreeWithTheLedger) {
  const struct {
    const char* what;
    QString name;
    QStringList lines;
    QString client;
    // The gross of each document in the order of the book's rows, which is the order the
    // repository must give them back in.
    QList<double> grosses;
    // Debit less credit of the accounts the documents post to.
    QMap<QString, double> ledger;
  } cases[] = {
      {"a sales book of totals with VAT",
       "libri-i-shitjes-2025-02.csv",
       {"Data;Numri i faturës;Emri i blerësit;Gjithsej", "03.02.2025;S-1;Alfa;120,00", "04.02.2025;S-2;Beta;118,00",
        "05.02.2025;S-3;Alfa;0,01"},
       "c1",
       {120, 118, 0.01},
       {{"1200", 238.01}, {"2100", -36.3}, {"7000", -201.71}}},
      {"a purchase book by rate",
       "libri-i-blerjes-2025-02.csv",
       {"Data;Numri i faturës;Emri i shitësit;Blerjet 18%;Blerjet 8%", "10.02.2025;B77;Gama;100,00;50,00",
        "11.02.2025;B78;Gama;33,33;"},
       "c3",
       {172, 39.33},
       {{"1400", 28}, {"2000", -211.33}, {"5900", 183.33}}},
      {"a purchase book of totals for a client outside VAT",
       "LBL_2025.csv",
       {"Data;Numri i faturës;Emri i shitësit;Gjithsej", "03.02.2025;F-1;Alfa;118,00", "04.02.2025;F-2;Alfa;59,00"},
       "c2",
       {118, 59},
       {{"2000", -177}, {"5900", 177}}},
  };
  // In the sales book 120 + 118 + 0.01 makes 238.01 owed, split into 201.71 of sales and 36.30 of
  // VAT. In the purchase book 100 at 18 % and 50 at 8 % give 118 + 54 = 172, and 33.33 at 18 %
  // gives 39.33; the VAT is 18 + 4 + 6 = 28. Outside VAT the whole 177 is cost.
  for (const auto& c : cases) {
    const auto file = stageFile(c.name, csv(c.lines));
    run({file}, c.client);
    ASSERT_TRUE(file->done) << c.what << ": " << file->result.value_or("").toStdString();
    const QList<Invoice> invoices = invoicesOf(c.client);
    QList<double> grosses;
    for (const Invoice& invoice : invoices) grosses << invoice.gross();
    EXPECT_EQ(grosses, c.grosses) << c.what;

    const QMap<QString, double> ledger = ledgerOf(c.client);
    // The whole map is compared, so a posting to an account not listed fails as well.
    EXPECT_EQ(ledger, c.ledger) << c.what;
    // The rows are all dated in February 2025, so this one month covers the whole journal.
    const VatReturn vat = VatReturn::forMonth(invoices, QDate(2025, 2, 1));
    // The ledger holds debit less credit, so VAT owed, sales and payables stand there as negative
    // numbers and are turned round for the comparison. A sales book has no purchase accounts and
    // the other way about; those compare as 0 with 0.
    EXPECT_DOUBLE_EQ(vat.outputVat, -ledger.value("2100")) << c.what;
    EXPECT_DOUBLE_EQ(cents(vat.salesStandard + vat.salesReduced + vat.salesExempt), -ledger.value("7000")) << c.what;
    EXPECT_DOUBLE_EQ(vat.inputVat, ledger.value("1400")) << c.what;
    EXPECT_DOUBLE_EQ(cents(vat.purchasesStandard + vat.purchasesReduced + vat.purchasesExempt), ledger.value("5900"))
        << c.what;
    DashboardInputs in;
    in.books.company = test::company(c.client, "Klienti");
    in.books.invoices = invoices;
    // Nothing has been paid yet, so the dashboard's open amounts must equal the full balances of
    // the partner accounts.
    const DashboardFigures figures = dashboardFigures(in, QDateTime(QDate(2025, 2, 28), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(figures.receivables, ledger.value("1200")) << c.what;
    EXPECT_DOUBLE_EQ(figures.payables, -ledger.value("2000")) << c.what;
  }
}

// A book run that fails while writing takes back what it wrote: no
// document, entry or partner of it stays, and the file corrected (a number
// fixed) and run again leaves exactly the entries of its documents.
TEST_F(ImportRunnerTest, ABookRunThatFailsTakesBackWhatItWrote) {
  const struct {
    const char* what;
    QString client;
    bool entries;  // the journal's write fails, else the documents'
  } cases[] = {
      {"the documents' write", "c1", false},
      {"the entries' write", "c2", true},
  };
  for (const auto& c : cases) {
    QStringList lines{"Data;Numri i faturës;Emri i blerësit;Gjithsej", "03.02.2025;S-1;Alfa;120,00",
                      "04.02.2025;S-2;Beta;118,00"};
    // The repositories live through both cases and go on counting, so the counts start again
    // before each one; otherwise the first write of the second case would not be number 1.
    invoices_->writes = journal_->writes = 0;
    (c.entries ? journal_->failOn : invoices_->failOn) = 1;
    const QString failed = run({stageFile("libri-i-shitjes.csv", csv(lines))}, c.client).front();
    // Switched off before the file is run again, so that the second run meets working
    // repositories.
    invoices_->failOn = journal_->failOn = 0;
    // The message of the exception thrown by the repository ends up in the file's result.
    EXPECT_EQ(failed, "The file could not be read. the server is offline") << c.what;
    // The failing write had stored one of the two documents, so an empty list means that it was
    // removed again.
    EXPECT_TRUE(invoicesOf(c.client).isEmpty()) << c.what;
    EXPECT_TRUE(waitFor(firstValue(journal_->watch(c.client))).isEmpty()) << c.what;
    EXPECT_EQ(ledgerOf(c.client).value("1200"), 0.0) << c.what;
    // The partners are written through a repository that doesn't fail, and still have to be gone
    // after the failed run.
    EXPECT_TRUE(waitFor(firstValue(container->read(partnersRepositoryProvider)->watch(c.client))).isEmpty()) << c.what;

    // S-2 becomes T-2. An entry left from the failed run under the old number would then belong to
    // no document and show up in the comparison below.
    lines.last().replace(QStringLiteral(";S-"), QStringLiteral(";T-"));  // the number fixed
    const auto corrected = stageFile("libri-i-shitjes.csv", csv(lines));
    run({corrected}, c.client);
    ASSERT_TRUE(corrected->done) << c.what << ": " << corrected->result.value_or("").toStdString();
    QStringList posted;
    for (const JournalEntry& entry : waitFor(firstValue(journal_->watch(c.client)))) posted << entry.id;
    posted.sort();
    QStringList documents;
    double owed = 0;
    for (const Invoice& invoice : invoicesOf(c.client)) {
      // An entry's id is the document's id behind a fixed prefix, so the two lists match only if
      // each document has its own entry and no other entry exists.
      documents << QStringLiteral("je-inv-") + invoice.id;
      owed = cents(owed + invoice.gross());
    }
    // Both lists are sorted, as the order of storing is not what is compared.
    documents.sort();
    EXPECT_EQ(documents.size(), 2) << c.what;
    EXPECT_EQ(posted, documents) << c.what;
    // 120 + 118, so the corrected book is counted once and not on top of the first try.
    EXPECT_EQ(owed, 238.0) << c.what;
    EXPECT_EQ(ledgerOf(c.client).value("1200"), owed) << c.what;
  }
}

// A book imported again after its documents were worked on leaves them as
// they are: a row whose document is on file, by its number or by the
// identifier the row makes, is skipped and counted, so the payment recorded
// since stays and what the documents owe is what the ledger holds.
TEST_F(ImportRunnerTest, ABookImportedAgainLeavesWhatWasDoneSince) {
  // The first change leaves the number F-7 and alters the supplier; the second alters the number,
  // so that only the identifier made from the row can still find the document.
  const struct {
    const char* what;
    QString client;
    QString name;
    QStringList lines;
    // What was done to the document since it was imported.
    std::function<void(Invoice&)> change;
    QString method;
    // The partners' account and its sign: what the documents owe is
    // sign × (debit less credit).
    QString account;
    // A purchase leaves a credit on its account, which is negative as debit less credit, so -1
    // makes it the amount owed; a sale leaves a debit and needs no change.
    double sign;
  } cases[] = {
      {"a purchase whose supplier was corrected",
       "c1",
       "LBL_2025.csv",
       {"Data;Numri i faturës;Emri i shitësit;Gjithsej", "03.02.2025;F-7;Beta;118,00"},
       [](Invoice& invoice) {
         invoice.partnerId = "p-beta-trade";
         invoice.partnerName = "Beta Trade SH.P.K.";
       },
       "bank",
       "2000",
       -1},
      {"a sale renumbered and paid in cash",
       "c3",
       "libri-i-shitjes.csv",
       {"Data;Numri i faturës;Emri i blerësit;Gjithsej", "03.02.2025;1;Alfa;118,00"},
       [](Invoice& invoice) { invoice.number = "S-1/2025"; },
       "cash",
       "1200",
       1},
  };
  // Both subscriptions are held to the end of the test, so the two providers stay listened to
  // while the controller's reference is in use across the cases.
  const Subscription holding = container->listen(invoicesControllerProvider, {});
  const Subscription mapping = container->listen(accountMappingProvider, {});
  InvoicesController& controller = container->notifier(invoicesControllerProvider);
  for (const auto& c : cases) {
    // The controller is used on this client's document below, so the selection follows the case.
    waitFor(container->notifier(selectedCompanyIdProvider).select(c.client));
    const auto first = stageFile(c.name, csv(c.lines));
    run({first}, c.client);
    ASSERT_TRUE(first->done) << c.what << ": " << first->result.value_or("").toStdString();
    ASSERT_EQ(invoicesOf(c.client).size(), 1) << c.what;
    Invoice worked = invoicesOf(c.client).front();
    c.change(worked);
    ASSERT_TRUE(waitFor(controller.save(worked))) << c.what;
    // The document is read again after saving, so the payment is recorded on the version now
    // stored. 118 settles it in full.
    ASSERT_TRUE(waitFor(controller.recordPayment(invoicesOf(c.client).front(), 118, QDate(2025, 2, 10), c.method,
                                                 std::nullopt, QString())))
        << c.what;
    // Taken after the change and the payment, as the state the second import has to leave alone.
    const Invoice before = invoicesOf(c.client).front();

    const QString again = run({stageFile(c.name, csv(c.lines))}, c.client).front();
    EXPECT_TRUE(again.startsWith("0 invoices from the book, 0 new partners, 1 line skipped")) << again.toStdString();
    const QList<Invoice> after = invoicesOf(c.client);
    ASSERT_EQ(after.size(), 1) << c.what;
    EXPECT_EQ(after.front().number, before.number) << c.what;
    EXPECT_EQ(after.front().partnerName, before.partnerName) << c.what;
    // A document written anew from the book's row would have lost its payment.
    EXPECT_EQ(after.front().payments.size(), 1) << c.what;
    double paid = 0;
    for (const Payment& payment : after.front().payments) paid = cents(paid + payment.amount);
    const double owed = cents(after.front().gross() - paid);
    EXPECT_EQ(owed, 0.0) << c.what;
    // Import and payment cancel out on the partners' account. A second posting of the row would
    // leave 118 here while the document still shows nothing owed.
    EXPECT_EQ(cents(c.sign * ledgerOf(c.client).value(c.account)), owed) << c.what;
  }
}

TEST_F(ImportRunnerTest, StatementsInWindowsCodePagesKeepTheirLettersAndNameTheirRowsLeftOut) {
  // A statement needs a bank account to go into; without one the run refuses the file. The results
  // name this one, RBKO.
  waitFor(container->read(bankAccountsRepositoryProvider)
              ->upsert({.id = "ba1", .companyId = "c1", .name = "RBKO", .ledgerAccount = "1100"}));
  // Only letters used in the cases are listed; `codePage` fails the test on one that is missing.
  const QHash<QChar, char> windows1250{{u'ë', '\xEB'}, {u'č', '\xE8'}, {u'Đ', '\xD0'}, {u'đ', '\xF0'},
                                       {u'Š', '\x8A'}, {u'ž', '\x9E'}, {u'ć', '\xE6'}};
  const QHash<QChar, char> windows1252{{u'ë', '\xEB'}, {u'è', '\xE8'}, {u'é', '\xE9'}, {u'ç', '\xE7'}};
  const struct {
    QString name;
    QByteArray bytes;
    QString result;
    QStringList leftOut;
  } cases[] = {
      {"ekstrakti-1250.csv",
       codePage({"Data;Përshkrimi;Shuma", "04.03.2025;Pagesë ček;-12,50", "05.03.2025;Uplata Đorđe Šaržić;1.234,56"},
                windows1250),
       "Statement imported into RBKO: 2 rows imported",
       {}},
      {"ekstrakti-1252.csv",
       codePage({"Data;Përshkrimi;Shuma", "06.03.2025;Café Crème;7,10", "07.03.2025;Provizion;abc",
                 "08.03.2025;Garçon;1.500"},
                windows1252),
       "Statement imported into RBKO: 1 row imported, 2 rows left out",
       {"Row 3: \"abc\" in \"Shuma\" is not a number",
        "Row 4: \"1.500\" in \"Shuma\" may be thousands or decimals; write thousands without a separator (1500), "
        "decimals with two digits (1,50)"}},
  };
  for (const auto& c : cases) {
    const auto file = stageFile(c.name, c.bytes);
    // The kind rests on the file being decoded and its headings read, so it is checked before the
    // import.
    ASSERT_EQ(file->kind, ImportKind::bankStatement) << c.name.toStdString();
    // 1.234,56 holds both separators and can only be 1234.56, while 1.500 could be 1500 or 1.5 and
    // is left out.
    EXPECT_EQ(run({file}, "c1"), QStringList{c.result});
    EXPECT_EQ(file->leftOut, c.leftOut) << c.name.toStdString();
  }
  // Keyed by description, which is different on each line, so one look covers the letters and the
  // amounts of both files.
  QMap<QString, double> stored;
  for (const BankTransaction& line : waitFor(firstValue(container->read(bankTransactionsRepositoryProvider)->watch("c1"))))
    stored.insert(line.description, line.amount);
  // Three lines in all: two from the first file and the one good line of the second.
  EXPECT_EQ(stored, (QMap<QString, double>{{"Pagesë ček", -12.5}, {"Uplata Đorđe Šaržić", 1234.56}, {"Café Crème", 7.1}}));
}

TEST_F(ImportRunnerTest, EveryListNamesEachRowItLeavesOut) {
  // Row numbers are those of the file: the heading is row 1, and the blank line in the item list
  // counts as row 3 without being reported, so the bad price stands in row 4.
  const struct {
    QString name;
    QStringList lines;
    ImportKind kind;
    QString result;
    QStringList leftOut;
  } cases[] = {
      {"artikujt.csv",
       {"Emri;Kodi;Çmimi;Stoku", "Kafe;K1;2,50;10", "", "Sheqer;S1;abc;5", "Çaj;C1;1.500;3", ";K9;1;1"},
       ImportKind::items,
       "1 row imported, 3 rows left out",
       {"Row 4: \"abc\" in \"Çmimi\" is not a number",
        "Row 5: \"1.500\" in \"Çmimi\" may be thousands or decimals; write thousands without a separator (1500), "
        "decimals with two digits (1,50)",
        "Row 6: \"Emri\" is empty"}},
      {"partneret.csv",
       {"Emri;NUI", "Furnitori SHPK;811111111", ";811111112"},
       ImportKind::partners,
       "1 row imported, 1 row left out",
       {"Row 3: \"Emri\" is empty"}},
      {"punetoret.csv",
       {"Emri;Paga bruto;Data e fillimit", "Arta;600,00;31.02.2024", "Besim;;01.01.2024", "Drin;700,00;01.03.2024"},
       ImportKind::employees,
       "1 row imported, 2 rows left out",
       {"Row 2: \"31.02.2024\" in \"Data e fillimit\" is not a date", "Row 3: \"Paga bruto\" is empty"}},
      {"asetet.csv",
       {"Aseti;Data e blerjes;Kosto", "Kompjuter;01.02.2024;800,00", "Printer;30.02.2024;200,00",
        "Tavolinë;01.03.2024;x"},
       ImportKind::assets,
       "1 row imported, 2 rows left out",
       {"Row 3: \"30.02.2024\" in \"Data e blerjes\" is not a date", "Row 4: \"x\" in \"Kosto\" is not a number"}},
  };
  // The cases can share one client because each list goes into a repository of its own.
  for (const auto& c : cases) {
    const auto file = stageFile(c.name, csv(c.lines));
    ASSERT_EQ(file->kind, c.kind) << c.name.toStdString();
    EXPECT_EQ(run({file}, "c1"), QStringList{c.result}) << c.name.toStdString();
    // Rows left out don't make the file fail: it is done once its good rows are stored, and the
    // others are listed.
    EXPECT_TRUE(file->done) << c.name.toStdString();
    EXPECT_EQ(file->leftOut, c.leftOut) << c.name.toStdString();
  }
  EXPECT_EQ(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c1"))).size(), 1);
  EXPECT_EQ(waitFor(firstValue(container->read(partnersRepositoryProvider)->watch("c1"))).size(), 1);
  const QList<Employee> staff = waitFor(firstValue(container->read(employeesRepositoryProvider)->watch("c1")));
  ASSERT_EQ(staff.size(), 1);
  // Of three employees one has an impossible date and one no salary; naming the survivor shows
  // that the right row was kept.
  EXPECT_EQ(staff.front().name, "Drin");
  const QList<FixedAsset> assets = waitFor(firstValue(container->read(assetsRepositoryProvider)->watch("c1")));
  ASSERT_EQ(assets.size(), 1);
  EXPECT_EQ(assets.front().name, "Kompjuter");
}

TEST_F(ImportRunnerTest, AFileTheReaderRefusesIsToldInTheReadersOwnWords) {
  QByteArray huge = "Emri;Kodi\n";
  // The heading comes on top of a full limit of bytes, so the file is just over it.
  huge.append(QByteArray(kCsvMaxBytes, 'a'));
  const auto quote = stageFile("lista.csv", csv({"Emri;Kodi", "Kafe;K1", "\"Sheqer;S1", "Çaj;C1"}));
  quote->kind = ImportKind::items;  // a kind the user chose changes nothing
  const auto large = stageFile("artikujt.csv", huge);
  huge.clear();
  // Both are refused while being staged, before any run.
  EXPECT_TRUE(quote->unreadable && large->unreadable);
  // The run repeats the reader's reason instead of a general one. Row 3 is where the quote opens,
  // though the text goes on to the end of the file.
  EXPECT_EQ(run({quote, large}, "c1"), (QStringList{"The file could not be read. The quote opened in row 3 is never closed.",
                                                    "The file could not be read. The file is larger than 64 MB."}));
  EXPECT_FALSE(quote->done || large->done);
  // The good row before the open quote isn't imported either: a file the reader refuses gives
  // nothing at all.
  EXPECT_TRUE(waitFor(firstValue(container->read(itemsRepositoryProvider)->watch("c1"))).isEmpty());
}

}  // namespace
}  // namespace vt
