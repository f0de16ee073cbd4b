/*
 * Checks the text of the employment contract and of the leave papers that are built from a
 * company, an employee and, for leave, a request. The builders return pages of blocks, and the
 * tests read these through texts() or block by block. Missing data shows up as a blank line to
 * fill in, as a substitute value or as an omitted line, depending on the field. The contract's
 * wording also changes with its term, and the leave pages change once a decision is made.
 */
#include "features/payroll/domain/hr_document.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

Company company() {
  return Company{.id = "c1", .name = "Drita SH.P.K.", .nui = "811234567", .city = "Pejë", .representative = "Arta"};
}

// The signing date is exactly ten years after the start date, which puts the employee right on the
// boundary where a tenth year of service counts.
Employee worker() {
  return Employee{.id = "e1",
                  .companyId = "c1",
                  .name = "Ana Krasniqi",
                  .grossSalary = 850,
                  .startDate = QDate(2014, 3, 1),
                  .annualLeaveDays = 20,
                  .contractSignedOn = QDate(2024, 3, 1)};
}

// Matches a whole text of the document, not a part of one. Checks for a phrase inside a longer
// paragraph, or for its absence, join the texts first and search the result.
bool has(const HrDocument& document, const QString& text) { return document.texts().contains(text); }

}  // namespace

TEST(HrDocument, TheContractFollowsTheTermOfTheContract) {
  const QDateTime now(QDate(2025, 1, 1), QTime(9, 0));
  const HrDocument indefinite = employmentContract(company(), worker(), now);
  EXPECT_EQ(indefinite.pages.size(), 2);
  EXPECT_TRUE(has(indefinite, "KONTRATË PUNE PËR KOHË TË PA CAKTUAR"));
  // No probation is set on the employee, so the line stays with a blank to be filled in by hand.
  EXPECT_TRUE(has(indefinite, "Puna provuese: ________"));
  EXPECT_FALSE(indefinite.texts().join('\n').contains("Data e përfundimit"));
  EXPECT_TRUE(has(indefinite, "Paga bruto: 850,00 euro në muaj"));
  // Ten full years of service at the signing date: 20 + 2 days.
  EXPECT_TRUE(has(indefinite, "Pushimi vjetor: 22 ditë pune (së paku 4 javë, Neni 32)"));
  // The court is the one of the company's city; the second contract below has no city and gets
  // Prishtinë.
  EXPECT_TRUE(indefinite.texts().join('\n').contains("Gjykatës Themelore në Pejë."));
  EXPECT_TRUE(indefinite.texts().join('\n').contains("tridhjetë (30) ditësh para datës"));

  // The second contract starts from a copy of the same employee and company and then takes fields
  // away, to show what replaces each of them.
  Employee fixedTerm = worker();
  fixedTerm.contractKind = ContractKind::fixed;
  fixedTerm.endDate = QDate(2025, 2, 28);
  fixedTerm.contractSignedOn.reset();
  fixedTerm.startDate.reset();
  Company bare = company();
  bare.city.clear();
  bare.nui.clear();
  // With the first number empty, the fiscal number takes its place on the registration line.
  bare.fiscalNumber = "601234567";
  bare.representative.clear();
  const HrDocument fixed = employmentContract(bare, fixedTerm, now);
  EXPECT_TRUE(has(fixed, "KONTRATË PUNE PËR KOHË TË CAKTUAR"));
  EXPECT_TRUE(has(fixed, "Data e përfundimit: 28.02.2025"));
  EXPECT_TRUE(has(fixed, "Nr. i regjistrimit të biznesit: 601234567"));
  // Without a representative the employer line ends after the company name, with no dangling
  // separator.
  EXPECT_TRUE(has(fixed, "Punëdhënësi: Drita SH.P.K."));
  EXPECT_TRUE(has(fixed, "Data e nënshkrimit të Kontratës: ________"));
  EXPECT_TRUE(has(fixed, "Vendi i nënshkrimit të Kontratës: ________"));
  EXPECT_TRUE(fixed.texts().join('\n').contains("Gjykatës Themelore në Prishtinë."));
  // A fixed term names fifteen days where the indefinite contract above names thirty.
  EXPECT_TRUE(fixed.texts().join('\n').contains("pesëmbëdhjetë (15) ditësh"));
}

TEST(HrDocument, TheLeavePagesShowTheRequestAndItsDecision) {
  const Employee ana = worker();
  LeaveRequest request = LeaveRequest::create("l1", "c1", ana, QDate(2025, 3, 3), QDate(2025, 3, 7),
                                              LeaveKind::parental, {}, QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
  const HrDocument pending = leaveDocument(company(), ana, request);
  // The loop below reads the second page by index, so the test must stop here if there aren't two.
  ASSERT_EQ(pending.pages.size(), 2);
  EXPECT_TRUE(pending.framed);
  EXPECT_TRUE(has(pending, "Pushim: pushim prindëror i kërkuar nga i/e punësuari/a Ana Krasniqi, 03.03.2025 deri "
                           "07.03.2025 · 5 ditë pune."));
  EXPECT_TRUE(has(pending, "Data: ________"));
  // A request without a note has no reason line at all, while the undecided date above is printed
  // as a blank.
  EXPECT_FALSE(pending.texts().join('\n').contains("Arsyeja"));
  // Until a decision is made, no option on the second page may be ticked, or the printed form
  // would show an outcome nobody gave.
  for (const HrBlock& block : pending.pages[1]) {
    if (block.kind == HrBlock::Kind::option) {
      EXPECT_FALSE(block.chosen) << block.text.toStdString();
    }
  }

  request.note = "Lindja";
  // The decision yields a new request and leaves the old one as it was. The note is set beforehand
  // so that the decided copy carries it, and the empty dates mean that no other days are put
  // forward.
  const LeaveRequest rejected = request.decided(LeaveStatus::rejected, {}, {}, "Periudhë e ngarkuar",
                                                QDateTime(QDate(2025, 3, 2), QTime(10, 0)));
  const HrDocument decided = leaveDocument(company(), ana, rejected);
  EXPECT_TRUE(has(decided, "Arsyeja: Lindja"));
  EXPECT_TRUE(has(decided, "Vërejtje: Periudhë e ngarkuar"));
  EXPECT_TRUE(has(decided, "Data: 02.03.2025"));
}

TEST(HrDocument, FileNamesCannotLeaveTheirFolder) {
  // Spaces are replaced one by one, so two spaces give two hyphens.
  EXPECT_EQ(contractFileName("Ana  Krasniqi"), QStringLiteral("Kontrata-Ana--Krasniqi.pdf"));
  EXPECT_EQ(leaveFileName("Ana Krasniqi"), QStringLiteral("Pushimi-Ana-Krasniqi.pdf"));
  // An employee's name is free text, so neither kind of path separator may reach the file name.
  // The fixed prefix also keeps ".." from standing alone as a name.
  for (const QString& name : {QStringLiteral("../../etc/passwd"), QStringLiteral("a\\b/c"), QStringLiteral("..")}) {
    const QString file = contractFileName(name);
    EXPECT_FALSE(file.contains(u'/')) << file.toStdString();
    EXPECT_FALSE(file.contains(u'\\')) << file.toStdString();
    EXPECT_TRUE(file.startsWith(QStringLiteral("Kontrata-"))) << file.toStdString();
  }
}

}  // namespace vt
