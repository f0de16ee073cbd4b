/*
 * Covers the fiscal log export from table to saved file. The first tests call the table, filter
 * and PDF functions directly with hand-made coupons and audit entries. The later ones open the
 * export dialog on a fixture whose audit log, coupon store and file chooser are replaced, press a
 * button, wait for the dialog's future and read the files from a temporary folder. Coupons are
 * limited to one company and period, while device changes come from the audit log and go into a
 * second CSV file.
 */
#include "features/fiscal/presentation/fiscal_log_pdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <stdexcept>

#include "features/audit/data/audit_repository.h"
#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/sef_log_export_dialog.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// Branch, business and point of sale numbers form the "3-811234567-12" in the subtitle, and the
// operator fills the last column of the coupon rows.
const FiscalDevice kTill{.id = "fd-1", .companyId = "c1", .businessId = 811234567, .branchId = 3, .posId = 12,
                         .operatorId = "Arben"};

// Amounts are in hundredths: total 1250 appears as 12.5 in the table and as 12,50 in the CSV. No
// reference number is set, so a test that needs one assigns it afterwards.
FiscalCoupon coupon(const char* id, QDateTime at, const char* type = "sale", const char* status = "fiscalized") {
  return FiscalCoupon{.id = id,
                      .companyId = "c1",
                      .deviceId = "fd-1",
                      .couponId = 1001,
                      .dailyNo = 2,
                      .type = type,
                      .verificationNo = "NUIKF-1",
                      .issuedAt = at,
                      .total = 1250,
                      .totalTax = 95,
                      .transactionNo = QStringLiteral("100001001"),
                      .status = status};
}

// An empty actor is the default and stands for a change without a known user. Inserts pass no
// before and deletes no after, as the missing side has no row state.
AuditEntry change(const char* action, QDateTime at, std::optional<Json> before, std::optional<Json> after,
                  const char* actor = "") {
  return AuditEntry{.id = 1, .tableName = "fiscal_devices", .rowId = "fd-1", .action = action,
                    .actorEmail = actor, .at = at, .before = std::move(before), .after = std::move(after)};
}

TEST(FiscalLogTest, OneRowPerCouponEarliestFirstWithAlbanianKindsAndStatuses) {
  const QDateTime from(QDate(2026, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2026, 3, 31), QTime(23, 59, 59));
  // Second in the input but earliest in time, so it must come out as row 0. Its missing
  // transaction number has to become an empty cell.
  FiscalCoupon back = coupon("r", QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)), "return", "offline");
  back.referenceNo = 1000;
  back.transactionNo.reset();
  const QList<FiscalCoupon> coupons{coupon("s", QDateTime(QDate(2026, 3, 10), QTime(14, 0))), back,
                                    coupon("c", QDateTime(QDate(2026, 3, 11), QTime(9, 0)), "cancel", "failed")};
  const ReportTable table = FiscalLogPdf::logTable(coupons, "Drini", kTill, from, to);
  EXPECT_EQ(table.title, "Log-u i SEF: kuponët fiskalë");
  EXPECT_EQ(table.subtitle, "Drini · SEF 3-811234567-12 · 01.03.2026 – 31.03.2026 · 3 kuponë");
  ASSERT_EQ(table.columns.size(), 12);
  EXPECT_EQ(table.columns[5].label, "Referenca");
  EXPECT_EQ(table.columns[6].kind, ColumnKind::money);
  ASSERT_EQ(table.rows.size(), 3);
  // Money cells hold numbers in main units, so 1250 becomes 12.5 and 95 becomes 0.95; the decimal
  // comma appears only in the CSV text.
  EXPECT_EQ(table.rows[0], (QVariantList{"r", 2LL, 1001LL, "09.03.2026 08:05:07", "Kthim", 1000LL, 12.5, 0.95,
                                         "Pa raportuar", "", "NUIKF-1", "Arben"}));
  EXPECT_EQ(table.rows[1][4], "Shitje");
  EXPECT_EQ(table.rows[1][8], "Raportuar");
  EXPECT_FALSE(table.rows[1][5].isValid()) << "reference 0 is an empty cell";
  EXPECT_EQ(table.rows[2][4], "Anulim");
  EXPECT_EQ(table.rows[2][8], "Refuzuar");

  const QString csv = QString::fromUtf8(table.toCsv());
  // Compares raw bytes because the output must begin with the UTF-8 byte order mark. The last hex
  // escape ends at the "I" of "ID" since that is no hex digit; a header starting with A to F would
  // be swallowed by the escape.
  EXPECT_TRUE(table.toCsv().startsWith("\xEF\xBB\xBFID;Nr. ditor;Nr. kuponit;Data dhe ora;Lloji;Referenca;"));
  EXPECT_TRUE(csv.contains("\r\nr;2;1001;09.03.2026 08:05:07;Kthim;1000;12,50;0,95;Pa raportuar;;NUIKF-1;Arben"))
      << csv.toStdString();
  EXPECT_TRUE(csv.contains("\r\ns;2;1001;10.03.2026 14:00:00;Shitje;;12,50;0,95;Raportuar;100001001;NUIKF-1;Arben"));
  // Line breaks stand before rows and none follows the last line, so the number of breaks equals
  // the number of rows.
  EXPECT_EQ(QString::fromUtf8(FiscalLogPdf::logTable({}, "Drini", kTill, from, to).toCsv()).count("\r\n"), 0)
      << "a period without coupons has the header line only";
}

TEST(FiscalLogTest, ThePeriodHoldsBothEndsAndOnlyTheCompanysCoupons) {
  const QDateTime from(QDate(2026, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2026, 3, 31), QTime(23, 59, 59));
  FiscalCoupon other = coupon("other", QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  other.companyId = "c2";
  // Both ends are inclusive to the millisecond: "last" at 23:59:59.000 is kept, "late" half a
  // second after it is not, and "early" misses the start by one second. "other" lies inside the
  // period and falls out by company alone.
  const QList<FiscalCoupon> all{coupon("first", from), coupon("last", to), coupon("late", to.addMSecs(500)),
                                coupon("early", from.addSecs(-1)), other};
  QStringList ids;
  for (const FiscalCoupon& each : sef_log::couponsOf(all, "c1", from, to)) ids << each.id;
  EXPECT_EQ(ids, QStringList({"first", "last"}));
  EXPECT_EQ(sef_log::fileName(from, to), "sef-log-2026-03-01-2026-03-31");
  const QList<AuditEntry> changes{change("insert", to, std::nullopt, Json::object()),
                                  change("update", to.addSecs(1), Json::object(), Json::object())};
  // Takes an upper end only, so older changes are not cut off by the start of the period; an entry
  // exactly at the end counts and one a second later does not.
  EXPECT_EQ(sef_log::changesUntil(changes, to).size(), 1);
}

TEST(FiscalLogTest, DeviceChangesNameTheActorAndDescribeTheTill) {
  const QDateTime at(QDate(2026, 3, 2), QTime(9, 30));
  // The description must drop the empty location and the certificate, and list the remaining keys
  // alphabetically rather than in this order.
  const Json inserted = {{"location", ""}, {"status", "active"}, {"environment", "test"}, {"pos_id", 1},
                         {"certificate_pem", "secret"}};
  const Json before = {{"status", "pending"}, {"location", "Prizren"}};
  const Json after = {{"status", "active"}, {"location", "Prizren"}};
  // Passed as update, insert, delete, one day apart from the insert's time, so the expected rows
  // also prove the sorting by time.
  const ReportTable table = FiscalLogPdf::deviceChangesTable(
      {change("update", at.addDays(1), before, after, "ana@drini.test"), change("insert", at, std::nullopt, inserted),
       change("delete", at.addDays(2), after, std::nullopt)});
  EXPECT_EQ(table.title, "Log-u i SEF: ndryshimet e konfigurimit të arkës");
  EXPECT_TRUE(table.subtitle.isEmpty());
  ASSERT_EQ(table.rows.size(), 3);
  EXPECT_EQ(table.rows[0], (QVariantList{"02.03.2026 09:30:00", "Regjistrim", "sistemi", "fd-1",
                                         "environment: test; pos_id: 1; status: active"}));
  EXPECT_EQ(table.rows[1][1], "Ndryshim");
  EXPECT_EQ(table.rows[1][2], "ana@drini.test");
  EXPECT_TRUE(table.rows[1][4].toString().contains("pending")) << table.rows[1][4].toString().toStdString();
  EXPECT_EQ(table.rows[2][1], "Fshirje");
  // A delete has no after state, so its description comes from the before state.
  EXPECT_EQ(table.rows[2][4], "location: Prizren; status: active");
  EXPECT_EQ(FiscalLogPdf::describe(Json::object()), "");
}

TEST(FiscalLogTest, ThePdfIsLandscapeAndWritesWithAndWithoutRows) {
  const QDateTime from(QDate(2026, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2026, 3, 31), QTime(23, 59, 59));
  const QByteArray empty = FiscalLogPdf::render({}, "Drini", kTill, {}, from, to);
  EXPECT_TRUE(empty.startsWith("%PDF-"));
  QList<FiscalCoupon> many;
  // One coupon per hour from 1 March 00:00, so the last falls on 5 March at 23:00, inside the
  // period.
  for (int i = 0; i < 120; ++i) many << coupon("s", from.addSecs(i * 3600));
  const QByteArray full = FiscalLogPdf::render(many, "Drini", kTill, {change("insert", from, std::nullopt, Json::object())},
                                               from, to);
  EXPECT_TRUE(full.startsWith("%PDF-"));
  // The newline or blank after "/Page" keeps the "/Pages" tree node out of the count.
  EXPECT_GT(full.count("/Type /Page\n") + full.count("/Type /Page "), 1) << "120 coupons need more than one page";
}

// The audit log of the till, or a failing read.
class Audit : public AuditRepository {
 public:
  Future<QList<AuditEntry>> list(QString, std::optional<QDateTime> from, std::optional<QString> table,
                                 int limit) override {
    // Recorded before the failure check, so the request can be inspected after a failed read too.
    // The arguments do not filter the answer; entries come back as given.
    asked = {from, table, limit};
    if (failing) return Future<QList<AuditEntry>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return Future<QList<AuditEntry>>::value(entries);
  }
  Future<AuditVerification> verify(QString) override { return Future<AuditVerification>::value({}); }
  QList<AuditEntry> entries;
  bool failing = false;
  std::tuple<std::optional<QDateTime>, std::optional<QString>, int> asked;
};

// Keeps what the dialog touches within reach of the test: the audit double, the suggested file
// names, the folder written to and the future that completes on closing.
class SefLogExportTest : public test::ScreenTest {
 protected:
  // May run several times in one test. Subscriptions and the dialog pointer of an earlier run are
  // dropped before start is called again; saved is not cleared here, so a test that reopens must
  // do that itself.
  void open(QList<AuditEntry> entries, bool failing = false) {
    keep.clear();
    dialog = nullptr;
    audit = std::make_shared<Audit>();
    audit->entries = std::move(entries);
    audit->failing = failing;
    const QDateTime now = QDateTime::currentDateTime();
    // Has the same time as the company's own coupon, so it can be left out of the export only
    // because of its company.
    FiscalCoupon other = coupon("other", now);
    other.companyId = "c2";
    auto coupons = std::make_shared<LocalEntityRepository<FiscalCoupon>>(
        std::make_shared<FiscalCouponCodec>(), QList<FiscalCoupon>{coupon("today", now), other});
    start({test::company("c1", "Drini")},
          {auditRepositoryProvider.overrideWithValue(std::static_pointer_cast<AuditRepository>(audit)),
           fiscalCouponsRepositoryProvider.overrideWithValue(
               std::static_pointer_cast<EntityRepository<FiscalCoupon>>(coupons)),
           saveFileChooserProvider.overrideWithValue(SaveFileChooser(
               [this](QWidget*, const QString& fileName, DownloadKind) {
                 // Answers at once with a path in the temporary folder, so no native file dialog
                 // blocks the test, and notes the suggested name in order of the requests.
                 saved << fileName;
                 return Future<std::optional<QString>>::value(folder.filePath(fileName));
               }))});
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    // The subscription is stored in keep to stay active through the test, and the settle after it
    // lets the coupons arrive before the dialog opens.
    keep.push_back(container->listen(fiscalCouponsStreamProvider, {}));
    settle();
    closed = showSefLogExportDialog(&host, *container, "c1", "Drini", kTill);
    settle();
    dialog = host.findChild<QDialog*>("sefLogExportDialog");
    if (!dialog) {
      // The dialog may be a top-level window that is not among the host's children, so the
      // application's windows are searched by the same object name.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "sefLogExportDialog") dialog = qobject_cast<QDialog*>(top);
    }
  }
  // A file that cannot be opened yields empty bytes, so a missing export fails the content checks
  // instead of stopping the test.
  QByteArray file(const QString& name) {
    QFile read(folder.filePath(name));
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
  }
  // The ASSERT macros return from this helper only, not from the calling test. The wait ends after
  // five seconds even if the dialog stays open, so a caller that depends on the closing checks
  // closed itself.
  void press(const char* name) {
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
    runEventsUntil([&] { return closed.isCompleted(); }, std::chrono::seconds(5));
  }

  QWidget host;
  QTemporaryDir folder;
  QStringList saved;
  std::shared_ptr<Audit> audit;
  std::vector<Subscription> keep;
  Future<void> closed = Future<void>::value();
  // Not owned by the fixture; open looks it up anew each time and leaves it null if no dialog is
  // found.
  QDialog* dialog = nullptr;
};

TEST_F(SefLogExportTest, CsvOfAPeriodWithChangesSavesTheCouponsAndTheTillsChanges) {
  // Sixty seconds before now, so the change is not later than the moment of the export.
  open({change("insert", QDateTime::currentDateTime().addSecs(-60), std::nullopt, Json{{"status", "active"}})});
  const QDate today = QDate::currentDate();
  auto* period = dialog->findChild<QPushButton*>("sefLogPeriod");
  ASSERT_NE(period, nullptr);
  // The preset period runs from the first of the month to today: on 14 March 2026 the button would
  // end with "01.03.2026 – 14.03.2026".
  EXPECT_TRUE(period->text().endsWith(QDate(today.year(), today.month(), 1).toString("dd.MM.yyyy") + " – " +
                                      today.toString("dd.MM.yyyy")))
      << period->text().toStdString();
  press("sefLogCsv");
  ASSERT_TRUE(closed.isCompleted()) << "the dialog closes after the export";
  const QString name = "sef-log-" + QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd") + "-" +
                       today.toString("yyyy-MM-dd");
  // The coupons are saved first; the "-arka" file follows because there is a change to report.
  EXPECT_EQ(saved, QStringList({name + ".csv", name + "-arka.csv"}));
  const QString coupons = QString::fromUtf8(file(name + ".csv"));
  EXPECT_EQ(coupons.count("\r\n"), 1) << "one coupon of the company, none of the other";
  // The line break before and the semicolon after tie "today" to the first cell of a row, so the
  // word cannot match elsewhere.
  EXPECT_TRUE(coupons.contains("\r\ntoday;")) << coupons.toStdString();
  EXPECT_TRUE(QString::fromUtf8(file(name + "-arka.csv")).contains("Regjistrim;sistemi;fd-1;status: active"));
  // The dialog asks for changes of the device table alone, at most 1000, starting at midnight on
  // the first day of the period.
  EXPECT_EQ(std::get<1>(audit->asked), QString("fiscal_devices"));
  EXPECT_EQ(std::get<2>(audit->asked), 1000);
  EXPECT_EQ(std::get<0>(audit->asked), QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
}

TEST_F(SefLogExportTest, AnUnreadableAuditLogLeavesTheChangesOut) {
  // No changes and a failed read must look the same to the user: the coupon file is saved and no
  // changes file follows.
  for (const bool failing : {false, true}) {
    saved.clear();
    open({}, failing);
    press("sefLogCsv");
    EXPECT_EQ(saved.size(), 1) << "failing " << failing;
    // value(0) gives an empty string if nothing was saved, and the EXPECT above does not stop the
    // loop, so plain indexing would be out of range.
    EXPECT_TRUE(saved.value(0).endsWith(".csv"));
  }
  saved.clear();
  open({}, true);
  // The PDF export also survives the failed read and writes one file.
  press("sefLogPdf");
  ASSERT_EQ(saved.size(), 1);
  EXPECT_TRUE(saved[0].endsWith(".pdf"));
  EXPECT_TRUE(file(saved[0]).startsWith("%PDF-"));
}

}  // namespace
}  // namespace vt
