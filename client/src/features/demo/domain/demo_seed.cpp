/*
 * Supplies the demonstration companies with their staff, bank accounts, bank lines, payslips and a
 * rent contract. Staff and bank accounts are fixed lists built on the first call and kept; the
 * other lists are built anew on each call from the day passed in. Records point at one another by
 * plain text ids: bank lines name their account and invoice, and payslips are computed from the
 * staff list. An id changed in one list must be changed wherever it is used.
 */
#include "features/demo/domain/demo_seed.h"

#include "features/demo/domain/demo_dates.h"
#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// Shared by the trading company's record and its bank account "ba-rbko", so the two cannot drift
// apart.
const QString kTradeIban = QStringLiteral("XK281501001234567891");

// The flag tells extras priced by the day from those that are not: of the extras listed below,
// only the airport delivery, at 15, is not by the day.
Json rentExtra(const char* name, double price, bool perDay) {
  return Json{{"name", name}, {"price", price}, {"per_day", perDay}};
}

// Each rule carries the same set of keys, whichever kind it is. A discount passes 0 as its daily
// rate and null for both dates; a seasonal rule passes 0 percent and gives a rate and dates
// instead. Each rule is written as active.
Json priceRule(const char* name, const char* kind, int minDays, double percentOff, double dailyRate, const Json& from,
               const Json& to, const char* vehicleClass) {
  return Json{{"name", name},
              {"kind", kind},
              {"min_days", minDays},
              {"from", from},
              {"to", to},
              {"percent_off", percentOff},
              {"daily_rate", dailyRate},
              {"vehicle_class", vehicleClass},
              {"vehicle_id", ""},
              {"active", true}};
}

// The rent-a-car settings of the consulting company, in their stored form.
Json consultingRentSettings(int year) {
  // The discounts have no season, so their two date keys are stored as null rather than left out.
  const Json none = nullptr;
  // The summer rule takes its dates from the year passed in: 2026 gives "2026-06-15" to
  // "2026-09-15". The kilometres a day come from the constant that also sets the limit of each
  // demonstration rental. The deposit of 150 has no such shared constant: it is written again in
  // the rental builder, so change both together.
  return Json{
      {"locations", {"Prishtinë, Aeroporti", "Prishtinë, Qendër", "Prizren"}},
      {"extras",
       {rentExtra("GPS", 3, true), rentExtra("Ulëse fëmije", 2, true), rentExtra("Shofer i dytë", 5, true),
        rentExtra("Sigurim i plotë (kasko)", 8, true), rentExtra("Dorëzim në aeroport", 15, false)}},
      {"rules",
       {priceRule("Zbritje javore 10 %", "discount", 7, 10, 0, none, none, ""),
        priceRule("Zbritje mujore 25 %", "discount", 28, 25, 0, none, none, ""),
        priceRule("Vera", "seasonal", 1, 0, 65, QDate(year, 6, 15).toString(Qt::ISODate).toStdString(),
                  QDate(year, 9, 15).toString(Qt::ISODate).toStdString(), "SUV")}},
      {"classes", {"Ekonomike", "Kompakte", "Mesatare", "SUV", "Premium", "Furgon", "Kamper"}},
      {"default_deposit", 150.0},
      {"km_per_day", demoKmPerDay},
  };
}

// Text goes through fromUtf8 so that letters such as "ë" would survive in a name or position.
// Fields not named here keep the defaults of Employee.
Employee employee(const char* id, const QString& companyId, const char* name, const char* personalNumber,
                  const char* position, double grossSalary) {
  return Employee{.id = QString::fromUtf8(id),
                  .companyId = companyId,
                  .name = QString::fromUtf8(name),
                  .personalNumber = QString::fromUtf8(personalNumber),
                  .position = QString::fromUtf8(position),
                  .grossSalary = grossSalary};
}

// The sign of the amount gives the direction: 979.40 came in, -12.00 went out as an account fee.
// Leaving out the last argument gives a line that is matched to no invoice.
BankTransaction bankLine(const char* id, const QString& companyId, const char* accountId, const QDate& date,
                         double amount, const char* description, const char* counterparty,
                         std::optional<QString> matchedInvoiceId = std::nullopt) {
  return BankTransaction{.id = QString::fromUtf8(id),
                         .companyId = companyId,
                         .bankAccountId = QString::fromUtf8(accountId),
                         .date = date,
                         .amount = amount,
                         .description = QString::fromUtf8(description),
                         .counterparty = QString::fromUtf8(counterparty),
                         .matchedInvoiceId = std::move(matchedInvoiceId)};
}

}  // namespace

// The list is built once, on the first call, and callers share it by reference. The payslips loop
// over it, so an employee added here also gets two payslips, under the company named in this row.
const QList<Employee>& DemoSeed::employees() {
  static const QList<Employee> list{
      employee("e1", demoTradeId, "Ana Shembulli", "1000000001", "Menaxhere shitjesh", 850),
      employee("e2", demoTradeId, "Bardh Shembulli", "1000000002", "Shofer", 480),
      employee("e3", demoTradeId, "Dea Shembulli", "1000000003", "Magazinere", 400),
      employee("e4", demoConsultingId, "Fatmir Shembulli", "1000000004", "Konsulent", 1200),
  };
  return list;
}

// The ledger account depends on the kind of account, not on the company: both bank accounts use
// the bank code, one in each company, and the till uses the cash code. The till leaves its bank
// name and IBAN at their defaults. The ids are what the bank lines below refer to.
const QList<BankAccount>& DemoSeed::bankAccounts() {
  static const QList<BankAccount> list{
      BankAccount{.id = QStringLiteral("ba-rbko"),
                  .companyId = demoTradeId,
                  .name = QStringLiteral("Raiffeisen · llogaria rrjedhëse"),
                  .bankName = QStringLiteral("Raiffeisen Bank Kosovo"),
                  .iban = kTradeIban,
                  .isCash = false,
                  .ledgerAccount = accounts::kBank,
                  .openingBalance = 4200},
      BankAccount{.id = QStringLiteral("ba-cash"),
                  .companyId = demoTradeId,
                  .name = QStringLiteral("Arka"),
                  .isCash = true,
                  .ledgerAccount = accounts::kCash,
                  .openingBalance = 350},
      BankAccount{.id = QStringLiteral("ba-dc"),
                  .companyId = demoConsultingId,
                  .name = QStringLiteral("TEB · llogaria rrjedhëse"),
                  .bankName = QStringLiteral("TEB"),
                  .iban = QStringLiteral("XK982001000987654321"),
                  .isCash = false,
                  .ledgerAccount = accounts::kBank,
                  .openingBalance = 1800},
  };
  return list;
}

// The ids are the shared constants by which the other records name their company. The day passed
// in matters only for the year of the seasonal price rule in the rental settings. The consulting
// company is not registered for VAT, so its VAT number is left unset.
QList<Company> DemoSeed::companies(const QDate& today) {
  return {
      Company{.id = demoTradeId,
              .firmId = demoFirmId,
              .name = QStringLiteral("Demo Trade SH.P.K."),
              .nui = QStringLiteral("811234567"),
              .fiscalNumber = QStringLiteral("601234567"),
              .vatNumber = QStringLiteral("330123456"),
              .isVatRegistered = true,
              .address = QStringLiteral("Rr. Shembulli 12"),
              .city = QStringLiteral("Prishtinë"),
              .email = QStringLiteral("info@demo-trade.example"),
              .bankName = QStringLiteral("Raiffeisen Bank Kosovo"),
              .iban = kTradeIban,
              .invoicePrefix = QStringLiteral("F-"),
              .legalForm = QStringLiteral("SH.P.K."),
              .fiscalYearStartMonth = 1,
              .modules = {CompanyModule::accounting}},
      Company{.id = demoConsultingId,
              .firmId = demoFirmId,
              .name = QStringLiteral("Demo Consulting"),
              .nui = QStringLiteral("811765432"),
              .fiscalNumber = QStringLiteral("601765432"),
              .isVatRegistered = false,
              .address = QStringLiteral("Rr. Shembulli 44"),
              .city = QStringLiteral("Prizren"),
              .invoicePrefix = QStringLiteral("DC-"),
              .legalForm = QStringLiteral("B.I."),
              .fiscalYearStartMonth = 1,
              .rentalSettings = consultingRentSettings(today.year()),
              // Its fleet and rentals are reached through the rent-a-car module.
              .modules = {CompanyModule::accounting, CompanyModule::rent}},
  };
}

// An invoice link is separate from the text of a line: "bt6" names an invoice in its description
// yet carries no link, while "bt4" is a part payment of 800 and is linked to "s3". The links are
// ids of invoices, not their printed numbers.
QList<BankTransaction> DemoSeed::bankTransactions(const QDate& today) {
  using demo::monthDay;
  return {
      bankLine("bt1", demoTradeId, "ba-rbko", monthDay(today, -2, 16), 979.40, "Pagesë F-2026-041", "DEMO GRUP",
               QStringLiteral("s1")),
      bankLine("bt2", demoTradeId, "ba-rbko", monthDay(today, -2, 11), -1486.80, "DV-7781", "DEMO FURNITOR",
               QStringLiteral("b1")),
      bankLine("bt3", demoTradeId, "ba-rbko", monthDay(today, -1, 2), -12.00, "Provizion mirëmbajtje llogarie",
               "RAIFFEISEN"),
      bankLine("bt4", demoTradeId, "ba-rbko", monthDay(today, -1, 18), 800.00, "Pagesë e pjesshme F-2026-043",
               "DEMO GRUP", QStringLiteral("s3")),
      bankLine("bt5", demoTradeId, "ba-rbko", monthDay(today, 0, 4), -450.00, "Qira depo", "AGRON SHEMBULLI"),
      bankLine("bt6", demoTradeId, "ba-rbko", monthDay(today, 0, 6), 604.80, "F-2026-042", "DEMO MARKET"),
      bankLine("bt7", demoConsultingId, "ba-dc", monthDay(today, 0, 2), 960.00, "DC-2026-007", "DEMO MEDIA",
               QStringLiteral("s6")),
  };
}

// Goes month by month, the older first, and through the whole staff within each month, so four
// employees give eight payslips. The year is read from the month's own date, not from today,
// because in January both months belong to the year before.
QList<Payslip> DemoSeed::payslips(const QDate& today) {
  QList<Payslip> list;
  for (int monthsBack : {2, 1}) {
    const QDate month = demo::firstOf(today, -monthsBack);
    for (const Employee& each : employees()) {
      // Mind the order of the arguments: the id takes the year before the month, while compute
      // takes the month before the year. All are plain numbers, so a swap might well go unnoticed.
      Payslip payslip = Payslip::compute(each, Payslip::idFor(each.id, month.year(), month.month()),
                                         month.month(), month.year());
      // Must come before the append, which copies the payslip into the list; a later change would
      // touch only the local copy.
      payslip.isPosted = true;
      list.append(payslip);
    }
  }
  return list;
}

// The contract starts on 1 January of the current year and counts as posted through two months
// back, so in June it is posted through April. Its id "rent-1" is also that of a vehicle rental,
// but the two are records of different types and belong to different companies.
QList<RentContract> DemoSeed::rents(const QDate& today) {
  return {RentContract{.id = QStringLiteral("rent-1"),
                       .companyId = demoTradeId,
                       .partnerId = QStringLiteral("p-qira"),
                       .partnerName = QStringLiteral("Agron Shembulli (qiradhënës)"),
                       .monthlyRent = 450,
                       .startsOn = QDate(today.year(), 1, 1),
                       .description = QStringLiteral("Lokali, Rr. Shembulli 12"),
                       .withholds = true,
                       .account = accounts::kRent,
                       .postedThrough = demo::firstOf(today, -2),
                       .isActive = true}};
}

}  // namespace vt
