/*
 * Runs ComplianceChecks::run on small hand-built books and compares the findings as text. Each
 * table case starts from clean(), a company with no breach, lets its arrange function change the
 * inputs, and compares the complete list, so an extra finding fails a case as surely as a missing
 * one. The builders share the fixed clock kNow, which makes every date limit exact. Two separate
 * tests cover empty inputs and the order of a long mixed list. When a rule is added, existing
 * cases may need more data to stay silent on it.
 */
#include "features/compliance/domain/compliance_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace vt::test {
namespace {

// Indexed by the numeric value of the issue kind, so the order must follow the enum exactly. A
// kind inserted in the enum but not here would shift the names after it or read past the end.
const char* const kKindNames[] = {
    "vatOnUnregistered",  "vatThreshold",        "invoiceMissingBuyerId",    "companyMissingIds",
    "inputVatNoVatNumber", "reverseChargeMissing", "belowMinimumWage",        "payrollNotPosted",
    "rentWithholdingMissing", "depreciationPending", "duplicateSupplierInvoice", "invoiceNumberGap",
    "unbalancedEntry",    "invoiceInFuture",     "cashOver500",              "representationOverCap",
    "weaponSaleReport",   "expiredBatch",        "presumptiveOverThreshold", "nonResidentWithholding",
    "rentalOverdue",      "vehicleMileage",      "taxInstalmentOverdue",     "presumptiveCorporation"};
const char* const kSeverityNames[] = {"E", "W", "I"};

// One finding on one line: kind, severity, detail, then the amount or count
// when there is one.
QString line(const ComplianceIssue& issue) {
  // Amount and count are left out by different tests: an amount of zero is still printed as 0.00
  // because it is optional, while a count of zero is not printed.
  QString text = QString::fromLatin1(kKindNames[static_cast<int>(issue.kind)]) + ' ' +
                 kSeverityNames[static_cast<int>(issue.severity)];
  if (!issue.detail.isEmpty()) text += " [" + issue.detail + ']';
  if (issue.amount) text += ' ' + QString::number(*issue.amount, 'f', 2);
  if (issue.count) text += " #" + QString::number(issue.count);
  return text;
}

QStringList lines(const QList<ComplianceIssue>& issues) {
  QStringList out;
  for (const ComplianceIssue& issue : issues) out << line(issue);
  return out;
}

// One finding per line in a single string, so a failed comparison shows which lines differ.
std::string shown(const QStringList& found) { return found.join('\n').toStdString(); }

// A company with every number, on the real regime, and a clock in March.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));
// Must stay below kNow. Globals in one source file are initialised from top to bottom, and kCases
// further down uses both.
const QDate kToday = kNow.date();

// VAT registration is left at its default, which the cases below rely on being on: clearing the
// VAT number alone is enough for a finding.
ComplianceInputs clean() {
  return ComplianceInputs{.company = Company{.id = "c1",
                                             .name = "Dardania SH.P.K.",
                                             .nui = "810000001",
                                             .fiscalNumber = "600000001",
                                             .vatNumber = "330000001"}};
}

// With a quantity of 1 the net amount equals the unit price, so amounts in the expected text can
// be worked out from this one number.
InvoiceLine lineOf(double net, VatRate rate = VatRate::zero, const QString& account = {}) {
  return InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = rate, .account = account};
}

Invoice invoice(InvoiceKind kind, const QString& number, const QDate& date, std::vector<InvoiceLine> lines,
                const QString& partnerId = {}) {
  // The id is the number, so two invoices built with the same number count as the same document.
  return Invoice{.id = number,
                 .companyId = "c1",
                 .kind = kind,
                 .number = number,
                 .partnerId = partnerId,
                 .partnerName = partnerId.isEmpty() ? QString() : "P-" + partnerId,
                 .date = date,
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines)};
}

Invoice sale(const QString& number, const QDate& date = kToday, std::vector<InvoiceLine> lines = {lineOf(100)},
             const QString& partnerId = {}) {
  return invoice(InvoiceKind::sale, number, date, std::move(lines), partnerId);
}

// The supplier's number is set apart from our own: findings print "SUP-1" when it is there and
// fall back to "1" when a case clears it.
Invoice purchase(const QString& number, std::vector<InvoiceLine> lines, const QString& partnerId = "s1",
                 const QDate& date = kToday) {
  Invoice bought = invoice(InvoiceKind::purchase, number, date, std::move(lines), partnerId);
  bought.supplierNumber = "SUP-" + number;
  return bought;
}

// Has all its numbers and a domestic country, so no partner rule fires until a case removes
// something.
Partner partner(const QString& id, const QString& country = "Kosovë") {
  return Partner{.id = id, .name = "P-" + id, .nui = "1", .fiscalNumber = "2", .vatNumber = "3", .country = country};
}

// Takes the invoice by value and returns the changed copy, so calls can be nested inside a list.
Invoice withCash(Invoice paid, double amount) {
  paid.payments.push_back(Payment{.date = kToday, .amount = amount, .method = "cash"});
  return paid;
}

// Bought on 1 March, so no finished month awaits depreciation on 10 March and only the vehicle
// rules can speak.
FixedAsset car(const QString& name, std::optional<int> odometer, const QString& plate = "01-123-AB") {
  return FixedAsset{.id = name,
                    .name = name,
                    .purchaseDate = QDate(2026, 3, 1),
                    .cost = 20000,
                    .usefulLifeYears = 5,
                    .category = AssetCategory::vehicles,
                    .plate = plate,
                    .odometer = odometer};
}

// The clock comes last with a default, so only cases about time limits need to name one.
struct Case {
  const char* name;
  std::function<void(ComplianceInputs&)> arrange;
  QStringList expected;
  QDateTime now = kNow;
};

class ComplianceRuleTest : public testing::TestWithParam<Case> {};

TEST_P(ComplianceRuleTest, FindsExactlyTheBreach) {
  ComplianceInputs inputs = clean();
  GetParam().arrange(inputs);
  // The order of findings is compared too. The case name is added because the numbered test names
  // do not tell which entry failed.
  EXPECT_EQ(shown(lines(ComplianceChecks::run(inputs, GetParam().now))), shown(GetParam().expected))
      << GetParam().name;
}

// Clears the number as well as the flag, so the company is off the register in both respects.
void unregistered(ComplianceInputs& in) {
  in.company.isVatRegistered = false;
  in.company.vatNumber.clear();
}

// Expected texts follow line(): name, severity letter, [detail], amount, #count. Many cases sit on
// both sides of a limit, so a change from "over" to "at least" makes one of them fail.
const Case kCases[] = {
    // Company-level numbers; an empty VAT number alone is fine off the VAT register.
    {"ids complete", [](ComplianceInputs&) {}, {}},
    {"no nui", [](ComplianceInputs& in) { in.company.nui.clear(); }, {"companyMissingIds W"}},
    {"VAT-registered without a VAT number", [](ComplianceInputs& in) { in.company.vatNumber.clear(); },
     {"companyMissingIds W"}},
    {"unregistered without a VAT number", unregistered, {}},

    // VAT on unregistered companies and the registration threshold.
    {"unregistered sale with VAT",
     [](ComplianceInputs& in) {
       // Only F-1 carries VAT: 18 % of 100 is 18.00. The zero-rated F-2 is allowed.
       unregistered(in);
       in.invoices = {sale("F-1", kToday, {lineOf(100, VatRate::standard)}),
                      sale("F-2", kToday, {lineOf(100, VatRate::zero)})};
     },
     {"vatOnUnregistered E [F-1] 18.00"}},
    {"unregistered over 30,000 within a year",
     [](ComplianceInputs& in) {
       // The window reaches back to the same day a year ago: 10 March 2025 counts, 9 March does
       // not. 20000 + 10000.01 gives 30000.01, one cent over, and the 99999 of F-0 stays out.
       unregistered(in);
       in.invoices = {sale("F-1", QDate(2025, 3, 10), {lineOf(20000)}), sale("F-2", kToday, {lineOf(10000.01)}),
                      sale("F-0", QDate(2025, 3, 9), {lineOf(99999)})};
     },
     {"vatThreshold E 30000.01"}},
    {"registered companies never get the VAT rules",
     [](ComplianceInputs& in) {
       in.invoices = {sale("F-1", kToday, {lineOf(40000, VatRate::standard)})};
     },
     {}},

    // Buyer numbers and dates of sales; drafts and cancelled sales are not read.
    {"business buyer without numbers",
     [](ComplianceInputs& in) {
       // The bare partner keeps its VAT number, yet is still reported: that number does not
       // replace the other two. The same gaps are accepted for a private person.
       Partner bare = partner("b1");
       bare.nui.clear();
       bare.fiscalNumber.clear();
       Partner person = bare;
       person.id = "b2";
       person.isIndividual = true;
       in.partners = {bare, person};
       Invoice draft = sale("F-3", kToday, {lineOf(1)}, "b1");
       draft.status = InvoiceStatus::draft;
       in.invoices = {sale("F-1", kToday, {lineOf(1)}, "b1"), sale("F-2", kToday, {lineOf(1)}, "b2"), draft};
     },
     {"invoiceMissingBuyerId W [F-1 · P-b1]"}},
    {"tomorrow is not the future, the day after is",
     [](ComplianceInputs& in) {
       // Different letters put the two sales in separate number series, so no gap is reported
       // beside the date.
       in.invoices = {sale("A1", kToday.addDays(1)), sale("B1", kToday.addDays(2))};
     },
     {"invoiceInFuture W [B1]"}},
    {"tomorrow seen at midnight",
     [](ComplianceInputs& in) { in.invoices = {sale("A1", kToday.addDays(1)), sale("B1", kToday.addDays(2))}; },
     {"invoiceInFuture W [B1]"}, QDateTime(kToday, QTime(0, 0))},

    // Purchases: input VAT, reverse charge, rent, services from abroad.
    {"input VAT from a supplier without a VAT number",
     [](ComplianceInputs& in) {
       // Both purchases carry 18.00 of VAT from the same supplier, but the reverse-charge one is
       // skipped, so only SUP-1 is named.
       Partner noVat = partner("s1");
       noVat.vatNumber.clear();
       in.partners = {noVat};
       Invoice reverse = purchase("2", {lineOf(100, VatRate::standard)});
       reverse.reverseCharge = true;
       in.invoices = {purchase("1", {lineOf(100, VatRate::standard)}), reverse};
     },
     {"inputVatNoVatNumber W [SUP-1 · P-s1] 18.00"}},
    {"foreign supplier with VAT lines, and services from abroad",
     [](ComplianceInputs& in) {
       // Country text is trimmed before it is judged: " Germany " is foreign, while "XK" and an
       // empty country count as domestic. That is why the 5700 purchase from s3 gives no finding.
       // For s1 the withholding is 5 % of the net 1000, so 50.00.
       in.partners = {partner("s1", " Germany "), partner("s2", "XK"), partner("s3", "")};
       Invoice services = purchase("1", {lineOf(1000, VatRate::reduced, "5700")});
       services.supplierNumber.clear();
       in.invoices = {services, purchase("2", {lineOf(100, VatRate::standard)}, "s2"),
                      purchase("3", {lineOf(100, VatRate::standard, "5700")}, "s3")};
     },
     {"reverseChargeMissing W [1 · P-s1]", "nonResidentWithholding I [1 · P-s1] 50.00"}},
    {"rent to a private person without a contract",
     [](ComplianceInputs& in) {
       // 9 % of 333.33 is 29.9997, printed as 30.00. The second landlord is covered by a contract
       // even though that contract is no longer active.
       Partner landlord = partner("l1");
       landlord.isIndividual = true;
       Partner covered = landlord;
       covered.id = "l2";
       in.partners = {landlord, covered};
       in.rents = {RentContract{.id = "r", .partnerId = "l2", .isActive = false}};
       in.invoices = {purchase("1", {lineOf(333.33, VatRate::zero, "5300")}, "l1"),
                      purchase("2", {lineOf(500, VatRate::zero, "5300")}, "l2")};
     },
     {"rentWithholdingMissing E [P-l1] 30.00"}},

    // Cash payments above 300 between businesses.
    {"cash 300.00 and 300.01, a private person, a partner not in the list",
     [](ComplianceInputs& in) {
       // Exactly 300 passes and 300.01 does not. The 900 paid by bank is not added to the cash on
       // the same purchase, and a buyer absent from the partner list is treated as a business,
       // named from the invoice itself.
       Partner person = partner("p");
       person.isIndividual = true;
       in.partners = {partner("b"), person};
       Invoice bought = withCash(purchase("4", {lineOf(500)}, "b"), 300.01);
       bought.payments.push_back(Payment{.amount = 900, .method = "bank"});
       in.invoices = {withCash(sale("F-1", kToday, {lineOf(500)}, "b"), 300),
                      withCash(sale("F-2", kToday, {lineOf(500)}, "b"), 300.01), bought,
                      withCash(sale("F-3", kToday, {lineOf(500)}, "p"), 400),
                      withCash(sale("F-4", kToday, {lineOf(500)}, "gone"), 400)};
     },
     {"cashOver500 W [F-2 · P-b] 300.01", "cashOver500 W [SUP-4 · P-b] 300.01", "cashOver500 W [F-4 · P-gone] 400.00"}},

    // Firearm sales are reported within five days.
    {"firearm sales at 0, -1, 5 and 6 days",
     [](ComplianceInputs& in) {
       // The detail ends with the last reporting day, the sale date plus five: A1 of 11 March
       // gives 16.03, C1 of 5 March gives 10.03, which is today and still listed. D1 is past its
       // last day and drops out. B1, two days ahead, is reported only as a future invoice. E1 has
       // no serial, so it is not taken for a firearm.
       in.company.sector = "weapons";
       const auto gun = [](const QString& number, int daysAgo) {
         InvoiceLine line = lineOf(800);
         line.serial = "SN-" + number;
         return sale(number, kToday.addDays(-daysAgo), {line}, "b");
       };
       in.invoices = {gun("A1", -1), gun("B1", -2), gun("C1", 5), gun("D1", 6), sale("E1", kToday, {lineOf(5)}, "b")};
     },
     {"invoiceInFuture W [B1]", "weaponSaleReport W [A1 · P-b · 16.03.2026]", "weaponSaleReport W [C1 · P-b · 10.03.2026]"}},
    {"firearm rule only for weapons dealers",
     [](ComplianceInputs& in) {
       // The serial alone is not enough: the company's sector is not set to weapons here.
       InvoiceLine line = lineOf(800);
       line.serial = "SN";
       in.invoices = {sale("A1", kToday, {line})};
     },
     {}},

    // Pharmacy batches past their expiry.
    {"expired batches in a pharmacy",
     [](ComplianceInputs& in) {
       // A batch expiring today is still good. The count is of lines, not invoices: two expired
       // lines on one purchase give #2.
       in.company.sector = "pharmacy";
       InvoiceLine expired = lineOf(10);
       expired.expiryDate = kToday.addDays(-1);
       InvoiceLine good = lineOf(10);
       good.expiryDate = kToday;
       in.invoices = {purchase("1", {expired, good, expired})};
     },
     {"expiredBatch W #2"}},

    // Rent-a-car: overdue contracts and worn cars.
    {"overdue rental and odometer 200,000 / 200,001",
     [](ComplianceInputs& in) {
       // The plate is shown only when the rental's car is found, so QV-2 with the unknown asset
       // "x" ends after the name. One minute past the due time is already overdue. Of the cars
       // only Octavia is over the limit; the sold one and the one without a reading are ignored.
       in.company.sector = "rentacar";
       FixedAsset sold = car("Golf", 300000);
       sold.id = "sold";
       sold.isDisposed = true;
       in.assets = {car("Passat", 200000), car("Octavia", 200001, ""), sold, car("Clio", std::nullopt)};
       in.rentals = {VehicleRental{.number = "QV-1", .assetId = "Passat", .partnerName = "Arta",
                                   .dueAt = kNow.addSecs(-60), .status = RentalStatus::open},
                     VehicleRental{.number = "QV-2", .assetId = "x", .partnerName = "Besa",
                                   .dueAt = kNow.addSecs(-60), .status = RentalStatus::open},
                     VehicleRental{.number = "QV-3", .partnerName = "Cena", .dueAt = kNow.addSecs(60),
                                   .status = RentalStatus::open},
                     VehicleRental{.number = "QV-4", .partnerName = "Dua", .dueAt = kNow.addSecs(-60),
                                   .status = RentalStatus::closed}};
     },
     {"rentalOverdue W [QV-1 · Arta · 01-123-AB]", "rentalOverdue W [QV-2 · Besa]", "vehicleMileage W [Octavia] #200001"}},

    // Tax agreements: a broken one contributes nothing.
    {"overdue instalments of agreements not broken",
     [](ComplianceInputs& in) {
       // The detail is the instalment number over the agreement's months, here 1/2. The one due
       // today is not overdue yet.
       TaxAgreement active{.id = "a", .taxKind = "TVSH", .months = 2};
       active.instalments = {Instalment{.n = 1, .due = kToday.addDays(-1), .amount = 100},
                             Instalment{.n = 2, .due = kToday, .amount = 100}};
       // Copied after the instalments are filled in, so the variants differ from the active
       // agreement only in the payment or the status.
       TaxAgreement paid = active;
       paid.instalments[0].paidOn = kToday;
       TaxAgreement broken = active;
       broken.status = AgreementStatus::broken;
       in.agreements = {active, paid, broken};
     },
     {"taxInstalmentOverdue E [1/2 (TVSH)] 100.00"}},

    // Representation: 1 % of this year's sales.
    {"representation over 1 % of this year's sales",
     [](ComplianceInputs& in) {
       // The cap is 1 % of 10000, so 100, and 100.50 spent is 0.50 over. The 900 of 31 December
       // belongs to last year and is not added.
       in.invoices = {sale("F-1", QDate(2026, 1, 1), {lineOf(10000)}),
                      purchase("1", {lineOf(100.5, VatRate::zero, "5750")}),
                      purchase("2", {lineOf(900, VatRate::zero, "5750")}, "s1", QDate(2025, 12, 31))};
     },
     {"representationOverCap W [2026] 0.50"}},
    {"representation at the cap, or with no sales this year",
     [](ComplianceInputs& in) {
       // With no sales this year the rule stays silent, rather than treating the cap as zero and
       // reporting all 500.
       in.invoices = {sale("F-1", QDate(2025, 12, 31), {lineOf(10000)}),
                      purchase("1", {lineOf(500, VatRate::zero, "5750")})};
     },
     {}},

    // Presumptive regimes.
    {"a corporation on a presumptive regime in VAT",
     [](ComplianceInputs& in) {
       // One sale breaks two rules: the legal form may not use this regime, and turnover is a cent
       // above 50,000. The error is listed before the warning.
       in.company.taxRegime = TaxRegime::presumptiveTrade;
       in.invoices = {sale("F-1", kToday, {lineOf(50000.01)})};
     },
     {"presumptiveCorporation E [SH.P.K.] 50000.01", "presumptiveOverThreshold W [2026] 50000.01"}},
    {"an automatic B.I. over 50,000 is presumptive but no corporation",
     [](ComplianceInputs& in) {
       // No regime is chosen here; the legal form alone makes the company presumptive.
       in.company.legalForm = "B.I.";
       in.invoices = {sale("F-1", kToday, {lineOf(60000)})};
     },
     {"presumptiveOverThreshold W [2026] 60000.00"}},
    {"an unregistered corporation under 30,000 on a presumptive regime",
     [](ComplianceInputs& in) {
       // Exactly 30,000 is still within the limit, so neither the regime rule nor the VAT
       // threshold fires.
       unregistered(in);
       in.company.taxRegime = TaxRegime::presumptiveServices;
       in.invoices = {sale("F-1", kToday, {lineOf(30000)})};
     },
     {}},

    // Supplier invoices booked twice.
    {"supplier numbers differing by case and spaces",
     [](ComplianceInputs& in) {
       // Numbers are compared without case and outer spaces, but printed as typed, hence the
       // spaces in "[ AB-7  · P-s1]". The first booking is not reported, only the later b and c.
       // sameId repeats the id of a, so it is the same invoice, and s2 may use the number
       // independently.
       Invoice a = purchase("1", {lineOf(1)});
       a.supplierNumber = "ab-7";
       Invoice b = purchase("2", {lineOf(1)});
       b.supplierNumber = " AB-7 ";
       Invoice c = purchase("3", {lineOf(1)});
       c.supplierNumber = "Ab-7";
       Invoice sameId = a;
       Invoice other = purchase("4", {lineOf(1)}, "s2");
       other.supplierNumber = "ab-7";
       in.invoices = {a, b, sameId, c, other};
     },
     {"duplicateSupplierInvoice E [ AB-7  · P-s1]", "duplicateSupplierInvoice E [Ab-7 · P-s1]"}},

    // Gaps in the numbering of sales.
    {"series 1, 2, 3, 10 and a second prefix",
     [](ComplianceInputs& in) {
       // Each prefix is its own series. Between 3 and 10 six numbers are missing, but only the
       // first five are listed, while #6 gives the full count. The repeated F-2025-002 changes
       // nothing, and a number without digits at its end is skipped.
       in.invoices = {sale("1"), sale("2"), sale("3"), sale("10"), sale("F-2025-001"), sale("F-2025-002"),
                      sale("F-2025-005"), sale("F-2025-002"), sale("PA-NO-NUMBER")};
     },
     {"invoiceNumberGap W [004, 005, 006, 007, 008] #6", "invoiceNumberGap W [F-2025-003, 004] #2"}},
    {"one imported number far off the series",
     [](ComplianceInputs& in) {
       // From 1 to 99999999999 there are 99999999997 numbers missing, which does not fit in 32
       // bits. The 19-digit number is left out of the series; otherwise the count would be far
       // larger.
       in.invoices = {sale("F-1"), sale("F-99999999999"), sale("F-1234567890123456789")};
     },
     {"invoiceNumberGap W [F-002, 003, 004, 005, 006] #99999999997"}},

    // Wages and payroll.
    {"wage below the minimum in force",
     [](ComplianceInputs& in) {
       // 425 itself is enough. A salary of zero and an inactive employee are both passed over.
       in.employees = {Employee{.name = "Arbër", .grossSalary = 424.99}, Employee{.name = "Blerta", .grossSalary = 425},
                       Employee{.name = "Dita", .grossSalary = 0},
                       Employee{.name = "Gent", .grossSalary = 100, .isActive = false}};
       // February's payslip keeps the payroll rule quiet, so only the wage finding remains.
       in.payslips = {Payslip{.year = 2026, .month = 2}};
     },
     {"belowMinimumWage E [Arbër] 424.99"}},
    {"payroll missing on the 15th",
     [](ComplianceInputs& in) { in.employees = {Employee{.name = "A", .grossSalary = 500}}; },
     {"payrollNotPosted W [02/2026]"}, QDateTime(QDate(2026, 3, 15), QTime(23, 59))},
    {"payroll missing on the 16th",
     [](ComplianceInputs& in) { in.employees = {Employee{.name = "A", .grossSalary = 500}}; },
     {"payrollNotPosted E [02/2026]"}, QDateTime(QDate(2026, 3, 16), QTime(0, 0))},
    {"payroll in January looks at December",
     [](ComplianceInputs& in) {
       // Last month is December of the year before. One payslip has the right month and the other
       // the right year, so a check of only one of them would wrongly find payroll done.
       in.employees = {Employee{.name = "A", .grossSalary = 500}};
       in.payslips = {Payslip{.year = 2026, .month = 12}, Payslip{.year = 2025, .month = 1}};
     },
     {"payrollNotPosted W [12/2025]"}, QDateTime(QDate(2026, 1, 5), QTime(9, 0))},
    {"payroll run for last month",
     [](ComplianceInputs& in) {
       in.employees = {Employee{.name = "A", .grossSalary = 500}};
       in.payslips = {Payslip{.year = 2026, .month = 2}};
     },
     {}},

    // Depreciation not posted.
    {"assets with months of depreciation to post",
     [](ComplianceInputs& in) {
       // February is the last finished month. a, b and e still have it to post, which gives #3; c
       // is posted through February. Bought on 1 February, e already counts for that month, while
       // f, bought on the 2nd, does not.
       const auto asset = [](const QString& id, QDate bought, std::optional<QDate> through) {
         return FixedAsset{.id = id, .purchaseDate = bought, .cost = 1200, .usefulLifeYears = 5,
                           .depreciatedThrough = through};
       };
       FixedAsset disposed = asset("d", QDate(2025, 1, 1), std::nullopt);
       disposed.isDisposed = true;
       in.assets = {asset("a", QDate(2025, 1, 1), std::nullopt), asset("b", QDate(2025, 1, 1), QDate(2026, 1, 1)),
                    asset("c", QDate(2025, 1, 1), QDate(2026, 2, 1)), asset("e", QDate(2026, 2, 1), std::nullopt),
                    asset("f", QDate(2026, 2, 2), std::nullopt), disposed};
     },
     {"depreciationPending I #3"}},

    // Unbalanced journal entries.
    {"unbalanced entry",
     [](ComplianceInputs& in) {
       // Debit and credit differ by about 0.50 in the first entry. In the second they differ by
       // 0.004, less than a cent, which passes as balanced.
       in.journal = {JournalEntry{.description = "Off", .lines = {JournalLine{.account = "1", .debit = 100.004},
                                                                  JournalLine{.account = "2", .credit = 99.5}}},
                     JournalEntry{.description = "Even", .lines = {JournalLine{.account = "1", .debit = 10},
                                                                   JournalLine{.account = "2", .credit = 10.004}}}};
     },
     {"unbalancedEntry E [Off] 0.50"}},
};

INSTANTIATE_TEST_SUITE_P(EveryRule, ComplianceRuleTest, testing::ValuesIn(kCases));

// No list has content, so just the company can be at fault. The regime finding is given even with
// a turnover of 0.00.
TEST(ComplianceChecksTest, EmptyListsCanOnlyFindTheCompanyItself) {
  ComplianceInputs inputs;
  inputs.company.legalForm = "SH.P.K.";
  inputs.company.taxRegime = TaxRegime::presumptiveTrade;
  EXPECT_EQ(lines(ComplianceChecks::run(inputs, kNow)),
            (QStringList{"presumptiveCorporation E [SH.P.K.] 0.00", "companyMissingIds W"}));
}

TEST(ComplianceChecksTest, ErrorsComeFirstAndEachSeverityKeepsTheRulesOrder) {
  // Invoices 9 and 1 leave 2 to 8 missing, so #7, and the later date of number 1 gives the future
  // warning.
  ComplianceInputs inputs = clean();
  inputs.company.nui.clear();
  inputs.assets = {FixedAsset{.id = "a", .purchaseDate = QDate(2025, 1, 1), .cost = 100, .usefulLifeYears = 1}};
  inputs.employees = {Employee{.name = "Low", .grossSalary = 1}};
  inputs.invoices = {sale("9"), sale("1", kToday.addDays(3))};
  for (int i = 0; i < 40; ++i)
    inputs.journal << JournalEntry{.description = QString::number(i),
                                   .lines = {JournalLine{.account = "1", .debit = 1}}};
  const QStringList found = lines(ComplianceChecks::run(inputs, kNow));
  // 41 errors (one wage, 40 entries), four warnings and one note. This must be an ASSERT, because
  // the lines below index into the list.
  ASSERT_EQ(found.size(), 46);
  // Entry 0 comes first and entry 39 last among the errors, so the sort by severity must keep the
  // original order of equal items, and the list must not be cut short.
  EXPECT_EQ(found.mid(0, 2), (QStringList{"belowMinimumWage E [Low] 1.00", "unbalancedEntry E [0] 1.00"}));
  EXPECT_EQ(found[40], "unbalancedEntry E [39] 1.00");
  EXPECT_EQ(found.mid(41), (QStringList{"companyMissingIds W", "invoiceInFuture W [1]",
                                         "invoiceNumberGap W [002, 003, 004, 005, 006] #7",
                                         "payrollNotPosted W [02/2026]", "depreciationPending I #1"}));
}

}  // namespace
}  // namespace vt::test
