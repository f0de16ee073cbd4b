#include "features/declarations/domain/declaration_builder.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using Boxes = QList<std::pair<QString, double>>;

Company company(const char* id = "c1") {
  Company c;
  c.id = id;
  c.name = QStringLiteral("Ëmbëlsira SH.P.K.");
  return c;
}

Employee employee(const char* companyId, bool active = true) {
  Employee e;
  e.companyId = companyId;
  e.isActive = active;
  return e;
}

Payslip payslip(const char* companyId, int year, int month) {
  return Payslip{.companyId = companyId,
                 .year = year,
                 .month = month,
                 .gross = 500,
                 .bonus = 20,
                 .pensionEmployee = 26,
                 .pensionEmployer = 26,
                 .incomeTax = 12.34};
}

Invoice sale(QDate date, double price, InvoiceStatus status = InvoiceStatus::issued, const char* companyId = "c1") {
  return Invoice{.companyId = companyId,
                 .kind = InvoiceKind::sale,
                 .date = date,
                 .status = status,
                 .lines = {InvoiceLine{.description = "x", .quantity = 1, .unitPrice = price, .vatRate = VatRate::exempt}}};
}

DeclarationBuilder::Input input(DeclarationType type, int year, int month) {
  return {.company = company(), .type = type, .year = year, .month = month};
}

TEST(DeclarationBuilderTest, WagesFromPayslipsOrTheActiveEmployees) {
  DeclarationBuilder::Input in = input(DeclarationType::wm, 2025, 3);
  in.employees = {employee("c1"), employee("c1"), employee("c1"), employee("c1", false), employee("other")};
  const Declaration none = DeclarationBuilder::build(in);
  EXPECT_EQ(none.period, "2025-03");
  EXPECT_EQ(none.id, "c1:WM:2025-03");
  EXPECT_EQ(none.boxes.first(), std::make_pair(QString::fromUtf8("Numri i punëtorëve"), 3.0));
  EXPECT_EQ(none.total, 0.0);
  EXPECT_EQ(none.status, DeclarationStatus::draft);
  EXPECT_FALSE(none.submittedAt.has_value());

  for (int i = 0; i < 5; ++i) in.payslips.append(payslip("c1", 2025, 3));
  in.payslips.append(payslip("c1", 2025, 4));
  in.payslips.append(payslip("other", 2025, 3));
  const Declaration paid = DeclarationBuilder::build(in);
  EXPECT_EQ(paid.boxes, (Boxes{{QString::fromUtf8("Numri i punëtorëve"), 5},
                               {"Pagat bruto", 2600},
                               {QString::fromUtf8("Kontributi i punëtorit (5 %)"), 130},
                               {QString::fromUtf8("Kontributi i punëdhënësit (5 %)"), 130},
                               {QString::fromUtf8("Tatimi në paga"), 61.7},
                               {QString::fromUtf8("Totali për pagesë"), 321.7}}));
  EXPECT_DOUBLE_EQ(paid.total, 321.7);

  in.zeroWages = true;
  in.employees = {employee("c1"), employee("c1")};
  EXPECT_EQ(DeclarationBuilder::build(in).boxes, (Boxes{{QString::fromUtf8("Numri i punëtorëve"), 2},
                                                         {"Pagat bruto", 0},
                                                         {QString::fromUtf8("Totali për pagesë"), 0}}));
  in.zero = true;  // over zero wages too
  const Declaration zero = DeclarationBuilder::build(in);
  EXPECT_EQ(zero.boxes, (Boxes{{QString::fromUtf8("Deklaratë me zero"), 0}}));
  EXPECT_EQ(zero.total, 0.0);
}

TEST(DeclarationBuilderTest, RentWithholdingCountsOnlyCoveringWithholdingLeases) {
  DeclarationBuilder::Input in = input(DeclarationType::wr, 2025, 6);
  const RentContract lease{.companyId = "c1", .monthlyRent = 1000, .startsOn = QDate(2025, 1, 1)};
  RentContract business = lease;
  business.withholds = false;
  RentContract inactive = lease;
  inactive.isActive = false;
  RentContract later = lease;
  later.startsOn = QDate(2025, 7, 1);
  RentContract ended = lease;
  ended.endsOn = QDate(2025, 5, 31);
  in.rents = {lease, business, inactive, later, ended};
  const Declaration wr = DeclarationBuilder::build(in);
  EXPECT_EQ(wr.boxes, (Boxes{{"Qiraja bruto", 1000}, {QString::fromUtf8("Tatimi në burim (9 %)"), 90}}));
  EXPECT_DOUBLE_EQ(wr.total, 90.0);
}

TEST(DeclarationBuilderTest, VatCreditHasNoTotal) {
  DeclarationBuilder::Input in = input(DeclarationType::tv, 2025, 3);
  in.invoices = {Invoice{.companyId = "c1",
                         .kind = InvoiceKind::purchase,
                         .date = QDate(2025, 3, 4),
                         .status = InvoiceStatus::issued,
                         .lines = {InvoiceLine{.description = "x", .quantity = 1, .unitPrice = 100}}}};
  const Declaration tv = DeclarationBuilder::build(in);
  ASSERT_EQ(tv.boxes.size(), 11);
  EXPECT_EQ(tv.boxes.last(), std::make_pair(QString::fromUtf8("TVSH për pagesë / (kredi)"), -18.0));
  EXPECT_EQ(tv.total, 0.0);
}

TEST(DeclarationBuilderTest, PresumptiveTaxOfTheQuarterWithItsMinimum) {
  struct Case {
    double turnover;
    double rate;
    double tax;
    double shownRate;
  };
  for (const Case& c : {Case{300, 0.09, 37.5, 9}, Case{1000, 0.09, 90, 9}, Case{0, 0.09, 37.5, 9},
                        Case{10000, 0.03, 300, 3}}) {
    DeclarationBuilder::Input in = input(DeclarationType::il, 2025, 11);
    in.presumptiveRate = c.rate;
    in.invoices = {sale(QDate(2025, 10, 1), c.turnover)};
    const Declaration il = DeclarationBuilder::build(in);
    EXPECT_EQ(il.period, "2025-T4");
    EXPECT_DOUBLE_EQ(il.boxes.at(0).second, c.turnover);
    EXPECT_DOUBLE_EQ(il.boxes.at(1).second, c.shownRate);
    EXPECT_DOUBLE_EQ(il.total, c.tax) << c.turnover;
  }
  // Only issued sales of the company dated within 1 October to 31 December.
  DeclarationBuilder::Input in = input(DeclarationType::il, 2025, 11);
  in.invoices = {sale(QDate(2025, 10, 1), 100),          sale(QDate(2025, 12, 31), 200),
                 sale(QDate(2025, 9, 30), 400),          sale(QDate(2026, 1, 1), 800),
                 sale(QDate(2025, 11, 1), 1600, InvoiceStatus::draft),
                 sale(QDate(2025, 11, 1), 3200, InvoiceStatus::cancelled),
                 sale(QDate(2025, 11, 1), 6400, InvoiceStatus::issued, "other")};
  EXPECT_DOUBLE_EQ(DeclarationBuilder::build(in).boxes.at(0).second, 300.0);
}

TEST(DeclarationBuilderTest, ProfitFormsFromTheBooks) {
  const auto move = [](QDate date, const char* debit, const char* credit, double amount) {
    return JournalEntry{.companyId = "c1", .date = date, .lines = {debitLine(debit, amount), creditLine(credit, amount)}};
  };
  DeclarationBuilder::Input in = input(DeclarationType::ql, 2025, 5);
  in.balances = Balances({move({2025, 4, 2}, "5300", "1000", 250), move({2025, 1, 2}, "1000", "7000", 900)});
  const Declaration ql = DeclarationBuilder::build(in);
  EXPECT_EQ(ql.period, "2025-T2");
  EXPECT_EQ(ql.boxes, (Boxes{{"Fitimi i tremujorit", -250}, {QString::fromUtf8("Paradhënia (10 %)"), 0}}));
  EXPECT_EQ(ql.total, 0.0);

  in.type = DeclarationType::cd;
  in.balances = Balances({move({2025, 4, 2}, "1000", "7000", 1000), move({2025, 6, 1}, "2300", "1000", 150)});
  const Declaration cd = DeclarationBuilder::build(in);
  EXPECT_EQ(cd.period, "2025");
  EXPECT_EQ(cd.boxes.last(), std::make_pair(QString::fromUtf8("Për pagesë"), -50.0));
  EXPECT_EQ(cd.total, 0.0);
  in.type = DeclarationType::pd;
  const Declaration pd = DeclarationBuilder::build(in);
  EXPECT_EQ(pd.boxes, cd.boxes);
  EXPECT_EQ(pd.id, "c1:PD:2025");

  // Zero over everything, every form.
  for (const DeclarationType type : kDeclarationTypes) {
    in.type = type;
    in.zero = true;
    EXPECT_EQ(DeclarationBuilder::build(in).boxes, (Boxes{{QString::fromUtf8("Deklaratë me zero"), 0}}));
  }
}

// Months 1 to 12 of the years 1900 to 9999 are periods, for every form.
TEST(DeclarationBuilderTest, RefusesAPeriodNoFormHas) {
  struct Case {
    int year;
    int month;
  };
  for (const DeclarationType type : kDeclarationTypes) {
    for (const Case c : {Case{2025, 0}, Case{2025, 13}, Case{0, 3}, Case{1899, 12}, Case{10000, 1}, Case{-2025, 3}}) {
      EXPECT_THROW(DeclarationBuilder::build(input(type, c.year, c.month)), InvalidPeriod)
          << codeOf(type).toStdString() << ' ' << c.year << '-' << c.month;
    }
  }
  EXPECT_EQ(DeclarationBuilder::build(input(DeclarationType::tv, 1900, 1)).period, "1900-01");
  EXPECT_EQ(DeclarationBuilder::build(input(DeclarationType::il, 9999, 12)).period, "9999-T4");
}

TEST(DeclarationBuilderTest, AppliesByVatRegimeEmployeesAndRent) {
  Company sole = company();
  sole.legalForm = "B.I.";
  sole.isVatRegistered = false;
  const Company llc = company();
  EXPECT_TRUE(DeclarationBuilder::applies(DeclarationType::il, sole, false, false));
  EXPECT_TRUE(DeclarationBuilder::applies(DeclarationType::pd, sole, false, false));
  EXPECT_FALSE(DeclarationBuilder::applies(DeclarationType::cd, sole, false, false));
  EXPECT_FALSE(DeclarationBuilder::applies(DeclarationType::il, llc, false, false));
  EXPECT_TRUE(DeclarationBuilder::applies(DeclarationType::ql, llc, false, false));
  EXPECT_FALSE(DeclarationBuilder::applies(DeclarationType::tv, sole, true, true));
  EXPECT_TRUE(DeclarationBuilder::applies(DeclarationType::tv, llc, false, false));
  EXPECT_TRUE(DeclarationBuilder::applies(DeclarationType::wm, sole, true, false));
  EXPECT_FALSE(DeclarationBuilder::applies(DeclarationType::wr, sole, true, false));
}

}  // namespace
}  // namespace vt
