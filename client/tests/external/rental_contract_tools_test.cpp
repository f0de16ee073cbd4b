// Reads the rental contract as other programs do: fonts and text with the
// poppler tools (pdffonts, pdftotext, pdfinfo).

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "features/rentacar/presentation/rental_contract_pdf.h"

namespace vt {

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class RentalContractTools : public ::testing::Test {
 protected:
  // The contract's text as pdftotext reads it, its lines joined by blanks.
  QString textOf(const Company& company, const VehicleRental& rental) {
    path_ = folder_.filePath(QStringLiteral("kontrata-%1.pdf").arg(++written_));
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RentalContractPdf::build(company, rental, car_));
    file.close();
    return run("pdftotext", {path_, "-"}).simplified();
  }
  int pages() const { return QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {path_})).captured(1).toInt(); }

  QTemporaryDir folder_;
  QString path_;
  int written_ = 0;
  const Company vatCompany_{.id = "c1", .name = "Qira Veturash SH.P.K.", .nui = "811234567",
                            .vatNumber = "330123456", .isVatRegistered = true, .city = "Prishtinë"};
  const FixedAsset car_{.id = "car1", .companyId = "c1", .name = "VW Golf", .category = AssetCategory::vehicles,
                        .plate = "01-111-KS", .vin = "WVW1"};
  // 3 planned days at 40 € with 10 % off and a 15 € extra.
  const VehicleRental rental_{.id = "r1", .companyId = "c1", .number = "QV-2025-00013", .assetId = "car1",
                              .partnerName = "Arben Gashi", .pickedAt = QDateTime(QDate(2025, 7, 1), QTime(10, 0)),
                              .dueAt = QDateTime(QDate(2025, 7, 4), QTime(10, 0)), .dailyRate = 40,
                              .status = RentalStatus::open, .discountPercent = 10,
                              .extrasItems = {{"Ulëse për fëmijë", 15}}};
};

}  // namespace

TEST_F(RentalContractTools, EmbedsInterAndPricesTheContractedDays) {
  const QString text = textOf(vatCompany_, rental_);
  const QStringList fonts = run("pdffonts", {path_}).split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    EXPECT_EQ(columns[columns.size() - 5], "yes") << font.toStdString();
    EXPECT_TRUE(columns[0].contains("Inter")) << font.toStdString();
  }
  for (const char* expected : {"3 × 40,00 € = 120,00 €", "10 % = −12,00 €", "Ulëse për fëmijë = 15,00 €",
                               "123,00 €", "(TVSH 18 % e përfshirë)", "Kilometrazhi nuk është i kufizuar.",
                               "Qira Veturash SH.P.K.", "Faqe 1/"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("PROCESVERBALI")) << "an open rental has no return protocol";
}

TEST_F(RentalContractTools, TheReturnProtocolCountsTheDaysUsed) {
  VehicleRental closed = rental_;
  closed.status = RentalStatus::closed;
  closed.returnedAt = QDateTime(QDate(2025, 7, 6), QTime(9, 0));  // 5 days used against 3 contracted
  closed.kmOut = 10000;
  closed.kmIn = 10450;
  closed.kmLimit = 300;
  closed.discountPercent = 12.4;
  Company outsideVat = vatCompany_;
  outsideVat.isVatRegistered = false;
  const QString text = textOf(outsideVat, closed);
  for (const char* expected : {"Ditët e kontraktuara 3", "12 % = −", "Kilometrazhi i lejuar: 300 km",
                               "PROCESVERBALI I KTHIMIT", "10450 km (450 km të kaluara)", "Ditët e shfrytëzuara 5",
                               "5 × 40,00 € = 200,00 €"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("TVSH 18 %")) << "no VAT remark outside VAT";

  // A reading below the handover's has no distance.
  closed.kmIn = 9000;
  EXPECT_FALSE(textOf(outsideVat, closed).contains("km të kaluara"));
}

TEST_F(RentalContractTools, ALongNoteRunsOverPagesInFull) {
  VehicleRental noted = rental_;
  QString note;
  for (int i = 0; note.size() < 100000; ++i) note += QStringLiteral("Rreshti %1 i shënimit. ").arg(i);
  noted.note = note;
  const QString text = textOf(vatCompany_, noted);
  const int count = pages();
  EXPECT_GT(count, 2);
  EXPECT_TRUE(text.contains(QStringLiteral("Faqe %1/%1").arg(count))) << count;
  const QString last = QStringLiteral("Rreshti %1 i shënimit.").arg(note.count(QStringLiteral("Rreshti")) - 1);
  EXPECT_TRUE(text.contains(last)) << last.toStdString();
}

}  // namespace vt
