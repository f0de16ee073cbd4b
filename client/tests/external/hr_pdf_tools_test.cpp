// Reads the employment contract and the leave pages as other programs do:
// fonts and text with the poppler tools (pdffonts, pdftotext, pdfinfo).

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "features/payroll/presentation/hr_pdf.h"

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

class HrPdfTools : public ::testing::Test {
 protected:
  QString write(const HrDocument& document, const QString& name) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(hrPdf(document));
    return path;
  }
  static void expectInOrder(const QString& text, const QStringList& inOrder) {
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
      const qsizetype found = text.indexOf(expected, at);
      EXPECT_GE(found, 0) << expected.toStdString() << " after position " << at << "\n" << text.toStdString();
      if (found >= 0) at = found + expected.size();
    }
  }
  static void expectEmbeddedInter(const QString& path) {
    const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
      const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
      ASSERT_GE(columns.size(), 7);
      EXPECT_EQ(columns[columns.size() - 5], "yes") << font.toStdString();
      EXPECT_TRUE(columns[0].contains("Inter")) << font.toStdString();
    }
  }
  static int pages(const QString& path) {
    return QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {path})).captured(1).toInt();
  }

  QTemporaryDir folder_;
  const Company company_{.id = "c1", .name = "Shkëlqimi Çarshia SH.P.K.", .nui = "811234567",
                         .address = "Rr. Nëna Terezë 5", .city = "Pejë", .representative = "Drita Gashi"};
  const Employee employee_{.id = "e1",
                           .companyId = "c1",
                           .name = "Arbëresha Dëshira",
                           .personalNumber = "1234567890",
                           .position = "Shitëse",
                           .grossSalary = 850,
                           .startDate = QDate(2024, 3, 1),
                           .contractSignedOn = QDate(2024, 2, 28)};
};

}  // namespace

// The contract's first part flows over as many pages as it needs; its
// termination, law and signatures always begin a page of their own.
TEST_F(HrPdfTools, ContractEmbedsItsFontsAndReadsInOrder) {
  const QString path = write(employmentContract(company_, employee_, QDateTime(QDate(2025, 1, 1), QTime(9, 0))),
                             "kontrata.pdf");
  expectEmbeddedInter(path);
  const int count = pages(path);
  ASSERT_GE(count, 2);
  expectInOrder(run("pdftotext", {"-enc", "UTF-8", path, "-"}),
                {"Në bazë të nenit 10", "KONTRATË PUNE PËR KOHË TË PA CAKTUAR", "Punëdhënësi",
                 "Shkëlqimi Çarshia SH.P.K.", "Arbëresha Dëshira", "850,00 euro në muaj", "Pushimi vjetor",
                 "Ndërprerja e Kontratës", "Gjykatës Themelore", "Ligji i aplikueshëm",
                 "Kjo kontratë u nënshkrua në 4 kopje autentike", "Drita Gashi", "28.02.2024"});
  bool started = false;
  for (int page = 2; page <= count && !started; ++page) {
    const QString number = QString::number(page);
    started = run("pdftotext", {"-enc", "UTF-8", "-f", number, "-l", number, path, "-"})
                  .startsWith("Ndërprerja e Kontratës");
  }
  EXPECT_TRUE(started);
  EXPECT_TRUE(run("pdfinfo", {"-enc", "UTF-8", path}).contains("Kontrata e punës · Arbëresha Dëshira"));
}

TEST_F(HrPdfTools, LeaveHasTheRequestThenTheDecisionOnTwoPages) {
  const LeaveRequest request =
      LeaveRequest::create("l1", "c1", employee_, QDate(2025, 3, 3), QDate(2025, 3, 14), LeaveKind::annual,
                           "Pushimi veror", QDateTime(QDate(2025, 2, 20), QTime(9, 0)))
          .decided(LeaveStatus::approved, {}, {}, "Në rregull", QDateTime(QDate(2025, 2, 21), QTime(10, 0)));
  const QString path = write(leaveDocument(company_, employee_, request), "pushimi.pdf");
  expectEmbeddedInter(path);
  ASSERT_EQ(pages(path), 2);
  expectInOrder(run("pdftotext", {"-enc", "UTF-8", "-f", "1", "-l", "1", path, "-"}),
                {"KËRKESA PËR PUSHIM", "Shkëlqimi Çarshia SH.P.K.", "Për të punësuarin/ën,", "Arbëresha Dëshira",
                 "1. Pushim vjetor", "5. Pushim pa pagesë", "03.03.2025", "14.03.2025", "Pushimi veror",
                 "(nga i/e punësuari/a)"});
  expectInOrder(run("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", path, "-"}),
                {"VENDIMI PËR PUSHIM", "Për Udhëheqësin,", "Pushim: pushim vjetor i kërkuar nga i/e punësuari/a",
                 "1. Miratohet sipas kërkesës", "3. Refuzohet kërkesa.", "Vërejtje", "Në rregull",
                 "Neni 32 - Pushimi vjetor", "Drita Gashi", "21.02.2025"});
}

}  // namespace vt
