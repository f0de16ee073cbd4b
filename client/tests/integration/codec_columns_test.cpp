/*
 * Checks that what a codec writes to the hosted database comes back as the same entity. A table of
 * cases pairs each codec with a function that builds sample entities, and roundTrip turns such a
 * pair into a CodecCase whose template types are hidden behind one function signature. The fixture
 * signs in once and hands the same client and home ids to the cases, which upsert a sample, select
 * it by id, decode the row and compare. Samples are built when a case runs, not when the table is
 * built, because the firm and company ids are known only after the sign-in.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "features/assets/data/fixed_asset_codec.h"
#include "features/bank/data/bank_codecs.h"
#include "features/companies/domain/company.h"
#include "features/deadlines/data/tax_agreement_codec.h"
#include "features/documents/data/documents_codec.h"
#include "features/firm/data/firm_codecs.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/items/data/items_codec.h"
#include "features/pos/data/pos_cashier_codec.h"
#include "features/partners/data/partners_codec.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/rent/data/rent_codec.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/reports/data/statement_form_codec.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/entity_codec.h"
#include "platform/data/rest_error.h"
#include "platform/utils/id.h"

namespace vt::test {
namespace {

// Companies are no per-company entity table, but their rows go to and from
// the server the same way.
class CompanyRowCodec : public EntityCodec<Company> {
 public:
  QString table() const override { return QStringLiteral("companies"); }
  QString id(const Company& company) const override { return company.id; }
  // A company row belongs to itself, so its own id doubles as the company id that EntityCodec asks
  // for.
  QString companyId(const Company& company) const override { return company.id; }
  Json toRow(const Company& company) const override { return company.toRow(); }
  Company fromRow(const Json& row) const override { return Company::fromRow(row); }
};

// Where samples are written: the test member's firm and company.
struct Home {
  // Used by the rows that belong to a firm, which here are companies and statement forms; the
  // other samples carry companyId instead.
  QString firmId;
  QString companyId;
};

// Entities written in turn under one id: the first fills every column, the
// later ones overwrite them (with nulls where the entity has none).
template <class T>
using Samples = std::function<std::vector<T>(const Home&)>;

// Mends what the table fills in itself on the entity read back.
template <class T>
using ServerFilled = std::function<void(T& read)>;

// One parameter of the suite. The std::function hides the codec and entity types, so cases for
// unrelated entities fit in one vector. The table name serves both as the printed form of the
// parameter and as the suffix of the test name.
struct CodecCase {
  std::string table;
  std::function<void(HostedClient& client, const Home& home)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodecCase. Without it the parameter would be shown as a dump of its bytes.
void PrintTo(const CodecCase& tested, std::ostream* out) { *out << tested.table; }

// Each sample row goes in through the plain upsert, which refuses a column
// the table lacks, and must read back as the sample.
template <class Codec>
using EntityOf = std::decay_t<decltype(std::declval<Codec>().fromRow(Json()))>;

// Codec has to be named by the caller, and the entity type follows from what its fromRow returns.
// Because nothing else is deduced, a plain function such as bankAccounts converts to the
// std::function parameter by itself. Leave serverFilled out when the row must come back exactly as
// sent.
template <class Codec>
CodecCase roundTrip(Samples<EntityOf<Codec>> samples, ServerFilled<EntityOf<Codec>> serverFilled = nullptr) {
  using T = EntityOf<Codec>;
  // The lambda copies samples and serverFilled because it is kept in a static table and runs long
  // after roundTrip has returned. Only the table name is worked out here; no sample is built and
  // no request is made until check is called.
  return {Codec().table().toStdString(), [samples, serverFilled](HostedClient& client, const Home& home) {
            const Codec codec;
            for (const T& sample : samples(home)) {
              const Json row = codec.toRow(sample);
              try {
                // Waiting after each write keeps the samples in order. Samples that share an id
                // rely on this: the second must land on the row the first has already filled, and
                // each select must see its own sample and not the next one.
                waitFor(client.upsert(codec.table(), row));
              } catch (const RestError& error) {
                // A refused write is reported with the row that caused it and the loop moves on,
                // so one run shows the failures of later samples too. The continue matters:
                // reading after a failed write would compare against the row of an earlier sample
                // with the same id.
                ADD_FAILURE() << "writing " << row.dump() << ": " << error.what();
                continue;
              }
              // The row is fetched anew instead of trusting the write to have stored what was
              // sent. That brings in whatever the column types and the server do to a value, such
              // as rounding, reformatting or filling in.
              RestQuery query(codec.table());
              query.eq("id", codec.id(sample));
              const Json rows = waitFor(client.select(query)).toJson();
              // This guards rows[0] below. Inside the lambda ASSERT_EQ returns from the lambda, so
              // a missing or doubled row ends the case and its remaining samples are not tried.
              ASSERT_EQ(rows.size(), 1u) << rows.dump();
              T read = codec.fromRow(rows[0]);
              // An empty std::function tests false, so the nullptr default skips this step. It has
              // to come before the comparison, which would otherwise fail on values the sample
              // never had.
              if (serverFilled) serverFilled(read);
              // The entities are compared, not the JSON, because a stored row may hold extra
              // columns or spell a number differently and still mean the same. The message prints
              // the row sent, the entity read back encoded again, and the raw row, which shows
              // whether the writing or the reading side changed the value.
              EXPECT_TRUE(read == sample) << "wrote   " << row.dump() << "\nread as " << codec.toRow(read).dump()
                                          << "\nfrom    " << rows[0].dump();
            }
          }};
}

// The first account uses every bank field, the second is a cash box that leaves bank name, IBAN
// and ledger account at their defaults, so these must be cleared on the stored row. Neither
// 1234.56 nor -0.1 has an exact binary form, which exposes digits lost on the way through JSON and
// the column.
std::vector<BankAccount> bankAccounts(const Home& home) {
  const BankAccount account{.id = newId(),
                            .companyId = home.companyId,
                            .name = "Llogaria kryesore",
                            .bankName = "Banka Kombëtare Tregtare (BKT)",
                            .iban = "XK051212012345678906",
                            .isCash = false,
                            .ledgerAccount = "1101",
                            .openingBalance = 1234.56};
  return {account,
          {.id = account.id, .companyId = home.companyId, .name = "Arka", .isCash = true, .openingBalance = -0.1}};
}

// Covers a leap day, a negative amount, escaped quotes and non-ASCII letters in one line. The
// second sample keeps only the account, date and amount, so the matched invoice, matched account
// and journal entry must all be emptied again; a codec that left unset fields out of the row would
// keep the old match.
std::vector<BankTransaction> bankTransactions(const Home& home) {
  const BankTransaction line{.id = newId(),
                             .companyId = home.companyId,
                             .bankAccountId = newId(),
                             .date = QDate(2024, 2, 29),
                             .amount = -98765.43,
                             .description = "Pagesa e qirasë \"shkurt\"",
                             .counterparty = "Drita SH.P.K.",
                             .reference = "REF/2024/02",
                             .matchedInvoiceId = "inv-17",
                             .matchedAccount = "4010",
                             .journalEntryId = "je-5"};
  return {line,
          {.id = line.id,
           .companyId = home.companyId,
           .bankAccountId = line.bankAccountId,
           .date = QDate(2023, 12, 31),
           .amount = 0.01}};
}

// Neither movement sets createdAt, since the table supplies it; takeCreatedAt deals with that on
// the way back. The second one leaves out kind too, so the default kind must replace "out" on the
// stored row.
std::vector<CashMovement> cashMovements(const Home& home) {
  const CashMovement movement{.id = newId(),
                              .companyId = home.companyId,
                              .date = QDate(2024, 12, 31),
                              .kind = "out",
                              .amount = 1234567,
                              .description = "Blerje materiali",
                              .cashier = "Arta"};
  return {movement, {.id = movement.id, .companyId = home.companyId, .date = QDate(2025, 1, 1), .amount = 1}};
}

// Checks the stamp and then removes it, so that the rest of the movement can be compared with a
// sample that has none.
void takeCreatedAt(CashMovement& read) {
  // The table stamps a movement when it is entered.
  const QDateTime now = QDateTime::currentDateTime();
  // secsTo(now) is the age of the stamp in seconds: a row entered 5 seconds ago gives 5, and a
  // server clock 20 seconds ahead gives -20, which still passes. A time zone mix-up of one hour
  // gives 3600 or -3600 and fails. An absent stamp stops at the first operand, before it is
  // dereferenced. EXPECT rather than ASSERT lets the reset below run either way.
  EXPECT_TRUE(read.createdAt && read.createdAt->secsTo(now) >= -60 && read.createdAt->secsTo(now) < 600);
  read.createdAt.reset();
}

// The full lease is inactive and has a last posted month between its start and its end. The short
// one leaves out partner, end date and posting, so it also shows that an open-ended lease which
// was never posted can be stored.
std::vector<RentContract> rentContracts(const Home& home) {
  const RentContract lease{.id = newId(),
                           .companyId = home.companyId,
                           .partnerId = newId(),
                           .partnerName = "Agim Krasniqi",
                           .monthlyRent = 450.5,
                           .startsOn = QDate(2024, 1, 15),
                           .endsOn = QDate(2025, 1, 14),
                           .description = "Lokali në rrugën \"Nëna Terezë\"",
                           .withholds = false,
                           .account = "5310",
                           .postedThrough = QDate(2024, 6, 1),
                           .isActive = false};
  // A lease of its own: a stored last posted month never moves back.
  return {lease, {.id = newId(), .companyId = home.companyId, .monthlyRent = 300, .startsOn = QDate(2024, 2, 1)}};
}

// The invoice carries nested lists, so lines and payments are checked along with the columns. One
// line fills every field, including expiry date, batch and serial; the other has a negative
// quantity and little else, so defaults inside a list element must survive as well.
std::vector<Invoice> invoices(const Home& home) {
  Invoice invoice{.id = newId(),
                  .companyId = home.companyId,
                  .kind = InvoiceKind::purchase,
                  .number = "IMP-2026-001",
                  .supplierNumber = "S/44",
                  .partnerId = newId(),
                  .partnerName = "Drita SH.P.K.",
                  .date = QDate(2024, 2, 29),
                  .dueDate = QDate(2024, 3, 30),
                  .status = InvoiceStatus::issued,
                  .lines = {{.id = newId(),
                             .itemId = newId(),
                             .description = "Paracetamol \"500\"",
                             .quantity = 3,
                             .unit = "kuti",
                             .unitPrice = 2.35,
                             .discountPercent = 10,
                             .vatRate = VatRate::reduced,
                             .account = "7010",
                             .expiryDate = QDate(2027, 5, 31),
                             .batch = "LOT-7",
                             .serial = "SN-1",
                             .category = "barna"},
                            {.id = newId(), .quantity = -1.5, .unitPrice = 10, .vatRate = VatRate::exempt}},
                  .payments = {{.id = newId(), .date = QDate(2024, 3, 1), .amount = 1.5, .method = "cash",
                                .bankAccountId = newId(), .reference = "REF/1"}},
                  .note = "Faleminderit",
                  .intro = "POROSI",
                  .currency = "USD",
                  .reverseCharge = true,
                  .agentId = newId(),
                  .agentName = "Arta",
                  .shiftId = newId(),
                  .cashier = "Besa",
                  .returnOf = newId(),
                  .docType = DocType::purchaseImport};
  // extra holds free-form JSON that must pass through untouched. The null under "a" tells a key
  // that holds null from a key that is missing, and the array 2, 1 would show any sorting.
  invoice.extra = Json::parse(R"({"zeta": 1, "alpha": {"b": [2, 1], "a": null}, "created_by": "u1"})");
  // Reuses the id, so the two lines and one payment of the first sample must give way to empty
  // lists. The kind is left at its default while docType moves from an import purchase to a local
  // sale, which shows that both are stored separately.
  return {invoice,
          {.id = invoice.id,
           .companyId = home.companyId,
           .number = "F-1",
           .date = QDate(2025, 1, 1),
           .dueDate = QDate(2025, 1, 1),
           .docType = DocType::saleLocal}};
}

// Same window as takeCreatedAt: at most a minute ahead of the local clock and less than ten
// minutes old. Neither invoice sample sets createdAt, so it has to be cleared before the two can
// be equal.
void takeInvoiceCreatedAt(Invoice& read) {
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_TRUE(read.createdAt && read.createdAt->secsTo(now) >= -60 && read.createdAt->secsTo(now) < 600);
  read.createdAt.reset();
}

// paymentTermDays is 0 on purpose of the check: a real zero must come back as zero and not be
// taken for a missing value. The three samples write customer, supplier and the default kind in
// turn over one row, and the later two also empty the contact and identity fields.
std::vector<Partner> partners(const Home& home) {
  const Partner buyer{.id = newId(),
                      .companyId = home.companyId,
                      .name = "Arben \"Beni\" Gashi",
                      .kind = PartnerKind::customer,
                      .nui = "810111222",
                      .fiscalNumber = "600111222",
                      .vatNumber = "330111222",
                      .address = "Rr. Nëna Terezë 5",
                      .city = "Pejë",
                      .country = "Shqipëri",
                      .email = "arben@example.com",
                      .phone = "+383 44 111 222",
                      .paymentTermDays = 0,
                      .isIndividual = true,
                      .isArchived = true,
                      .idNumber = "1234567890",
                      .licenseNumber = "L-77",
                      .documentNote = "Letërnjoftim"};
  return {buyer,
          {.id = buyer.id, .companyId = home.companyId, .name = "Drita", .kind = PartnerKind::supplier},
          {.id = buyer.id, .companyId = home.companyId, .name = "Drita"}};
}

// The numbers probe the precision of the columns: a price with four decimals, a negative
// fractional stock, a barcode quantity of 0.5, and a stock of 1234567.125. The last is exact in
// binary, so a difference there comes from storage; a column with two decimals could not hold it.
// The second sample is a service without barcodes, so the list of two must become empty.
std::vector<Item> items(const Home& home) {
  const Item sixPack{.id = newId(),
                     .companyId = home.companyId,
                     .name = "Ujë \"Rugove\" 0,5 L",
                     .code = "3800123456789",
                     .unit = "shishe",
                     .salePrice = 0.4237,
                     .purchasePrice = 0.21,
                     .vatRate = VatRate::reduced,
                     .tracksStock = true,
                     .stock = -2.5,
                     .revenueAccount = "7010",
                     .expenseAccount = "5010",
                     .isArchived = true,
                     .category = "Pije freskuese",
                     .station = "bar",
                     .barcodes = {{.code = "3800123456796", .qty = 6}, {.code = "3800123456703", .qty = 0.5}},
                     .atkUnit = "LTR",
                     .atkCategory = "PJ"};
  return {sixPack,
          {.id = sixPack.id,
           .companyId = home.companyId,
           .name = "Konsulencë",
           .vatRate = VatRate::exempt,
           .isService = true,
           .stock = 1234567.125}};
}

// odometer and seats hold the largest and smallest 32-bit int, so a narrower column would refuse
// or change them. The smallest is written as -2147483647 - 1 because 2147483648 by itself does not
// fit in an int. A useful life of 0 years must stay 0 and not turn into a default.
std::vector<FixedAsset> fixedAssets(const Home& home) {
  const FixedAsset car{.id = newId(),
                       .companyId = home.companyId,
                       .name = "Golf 7 \"TDI\"",
                       .purchaseDate = QDate(2024, 2, 29),
                       .cost = 18500.5,
                       .usefulLifeYears = 0,
                       .category = AssetCategory::vehicles,
                       .account = "0340",
                       .residualValue = 2000.25,
                       .depreciatedThrough = QDate(2025, 11, 1),
                       .accumulated = 7425.1,
                       .isDisposed = true,
                       .plate = "01-123-AB",
                       .vin = "WVWZZZAUZGW000001",
                       .odometer = 2147483647,
                       .soldOn = QDate(2025, 12, 31),
                       .soldPrice = 9999.99,
                       .soldTo = "Drita SH.P.K.",
                       .note = "Shënim",
                       .vehicleClass = "compact",
                       .dailyRate = 35.5,
                       .fuelType = "diesel",
                       .gearbox = "manual",
                       .seats = -2147483647 - 1,
                       .serviceUntil = QDate(2026, 1, 10),
                       .serviceNote = "Ndërrimi i vajit"};
  // A plain asset written over the sold car: plate, sale, service and rental fields must all
  // return to unset, though the row held values for them a moment before.
  return {car, {.id = car.id, .companyId = home.companyId, .name = "Tavolinë", .purchaseDate = QDate(2023, 1, 1)}};
}

// One row of each of four types, with different fields in use. sumOf repeats 1 and includes -1 and
// 7 in a form of only four rows, so the list must be kept as given, without removing duplicates,
// sorting or checking it against the rows.
std::vector<FirmStatementForm> statementForms(const Home& home) {
  const StatementForm form{
      .id = newId(),
      .base = "bs",
      .name = "Bilanci \"im\"",
      .rows = {{.type = FormRowType::section, .caption = "Pasuritë"},
               {.type = FormRowType::line, .caption = "Paraja", .source = "bsCash", .subtract = true, .factor = 0.5},
               {.type = FormRowType::subtotal, .caption = "", .sumOf = {1, 1, -1, 7}},
               {.type = FormRowType::space}}};
  // The entity pairs the form with its firm. The second form has an empty name and no rows, so an
  // empty text and an empty list have to be stored as such.
  return {{home.firmId, form}, {home.firmId, {.id = form.id, .base = "is", .name = ""}}};
}

// Adds a further company to the member's firm instead of changing the one the other samples are
// filed under; home.companyId is not touched. Besides plain columns it fills nested values: the
// invoice design, the declaration defaults, the units with their activities, and the module list.
std::vector<Company> companies(const Home& home) {
  Company company{.id = newId(),
                  .firmId = home.firmId,
                  .name = "Farmacia Drita",
                  .nui = "811234567",
                  .fiscalNumber = "600123456",
                  .vatNumber = "330123456",
                  .isVatRegistered = false,
                  .address = "Rr. Agim Ramadani 12",
                  .city = "Prishtinë",
                  .email = "info@drita.example",
                  .phone = "+383 44 123 456",
                  .bankName = "TEB Bank",
                  .iban = "XK051212012345678906",
                  .invoicePrefix = "FD-",
                  .legalForm = "B.I.",
                  .fiscalYearStartMonth = 4,
                  .logoBase64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAX+XDSwAAAABJRU5ErkJggg==",
                  .invoiceDesign = {.layout = "band",
                                    .accent = 0xFF112233,
                                    .showLogo = false,
                                    .logoSize = 60.5,
                                    .showSender = true,
                                    .showSignatures = false,
                                    .ink = 0xFF000000},
                  .invoiceFooter = "Faleminderit!",
                  .stampBase64 = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEElEQVR4nGNgYGD4D8UQBgAd9AP9yOH2qAAAAABJRU5ErkJggg==",
                  .declarationDefaults = {.zero = true, .voluntary = true},
                  .isArchived = true,
                  .sector = "pharmacy",
                  .tradeName = "Drita",
                  .representative = "Drita Berisha",
                  .taxRegime = TaxRegime::presumptiveTrade,
                  .fiscalizationCode = "FC-1",
                  .allowNegativeStock = true,
                  .units = {{.name = "Dyqani 1",
                             .city = "Prizren",
                             .address = "Sheshi",
                             .number = "01",
                             .activities = {"retail", "pharmacy"}}},
                  .modules = {CompanyModule::accounting, CompanyModule::pos, CompanyModule::rent}};
  // A document whose key order is part of it.
  company.rentalSettings = Json::parse(R"({"zeta": 1, "alpha": {"b": [2, 1], "a": null}, "mid": "x"})");
  // Only id, firm and name remain, so logo, stamp, design, units, modules and rental settings must
  // fall back to what a fresh Company holds.
  return {company, {.id = company.id, .firmId = home.firmId, .name = "Farmacia Drita"}};
}

// The server keeps PIN digests out of the rows it sends, so the samples carry
// none (PINs: server/tests/fiscal_test.cpp).
std::vector<PosCashier> posCashiers(const Home& home) {
  const PosCashier linked{.id = newId(), .companyId = home.companyId, .name = "Besa Krasniqi",
                          .employeeId = "emp-1", .isActive = false};
  // Not even a name is given here, so an unset name must be accepted, and the link to the employee
  // must be cleared.
  return {linked, {.id = linked.id, .companyId = home.companyId}};
}

// The working hours contain an en dash and several texts have Albanian letters, so the text must
// travel as UTF-8 unharmed. The second employee has no dates at all: start, end and signing date
// must become null, not some earliest date.
std::vector<Employee> employees(const Home& home) {
  const Employee ana{.id = newId(),
                     .companyId = home.companyId,
                     .name = "Ana \"Ani\" Krasniqi",
                     .personalNumber = "1234567890",
                     .position = "Shitëse",
                     .grossSalary = 850.01,
                     .startDate = QDate(2024, 2, 29),
                     .endDate = QDate(2025, 2, 28),
                     .iban = "XK051212012345678906",
                     .isPrimaryEmployer = false,
                     .isActive = false,
                     .address = "Rr. Nëna Terezë 5",
                     .contractKind = ContractKind::fixed,
                     .probation = "3 muaj",
                     .weeklyHours = 20,
                     .workHours = "09:00–13:00",
                     .breakMinutes = 15,
                     .annualLeaveDays = 24,
                     .contractSignedOn = QDate(2024, 2, 28),
                     .contractPlace = "Pejë",
                     .employmentType = EmploymentType::partTime};
  return {ana, {.id = ana.id, .companyId = home.companyId, .name = "Ana"}};
}

// The figures are no worked payroll: 850.01 + 10.5 - 1.25 - 42.5 - 58.55 gives 758.21, while net
// says 748.95. Each amount must therefore come back as written, and a codec that recomputed net
// would fail. Months 12 and 1 are both ends of the range.
std::vector<Payslip> payslips(const Home& home) {
  const Payslip slip{.id = newId(),
                     .companyId = home.companyId,
                     .employeeId = newId(),
                     .employeeName = "Ana Krasniqi",
                     .year = 2024,
                     .month = 12,
                     .gross = 850.01,
                     .bonus = 10.5,
                     .deductions = 1.25,
                     .pensionEmployee = 42.5,
                     .pensionEmployer = 42.5,
                     .incomeTax = 58.55,
                     .net = 748.95,
                     .isPosted = true};
  return {slip, {.id = slip.id, .companyId = home.companyId, .employeeId = slip.employeeId, .year = 2025, .month = 1}};
}

// The leave crosses a year: 30 December to 3 January, both included, makes the 5 days. QDateTime
// built from a date and a time is local time, so the codec has to carry it to the server and back
// without shifting it, and the 250 milliseconds must not be cut off. The second request is a
// single day, with from equal to to, and has no decision date.
std::vector<LeaveRequest> leaveRequests(const Home& home) {
  const LeaveRequest leave{.id = newId(),
                           .companyId = home.companyId,
                           .employeeId = newId(),
                           .employeeName = "Ana Krasniqi",
                           .kind = LeaveKind::bereavement,
                           .from = QDate(2024, 12, 30),
                           .to = QDate(2025, 1, 3),
                           .days = 5,
                           .status = LeaveStatus::modified,
                           .note = "Arsyeja \"familjare\"",
                           .decisionNote = "Miratuar",
                           .requestedOn = QDateTime(QDate(2024, 12, 20), QTime(9, 30, 15, 250)),
                           .decidedOn = QDateTime(QDate(2024, 12, 21), QTime(14, 0))};
  return {leave,
          {.id = leave.id,
           .companyId = home.companyId,
           .employeeId = leave.employeeId,
           .from = QDate(2025, 3, 3),
           .to = QDate(2025, 3, 3),
           .days = 1,
           .requestedOn = QDateTime(QDate(2025, 3, 1), QTime(8, 0))}};
}

// The id is built from company, type and period. The second sample keeps that id with another type
// and a yearly period, so the id must be stored as given and not built again from the new values.
// The boxes include a negative and a zero, and total is their sum: 10.5 - 2 + 0 = 8.5. createdAt
// has no server-filled handling here and must come back as sent.
std::vector<Declaration> declarations(const Home& home) {
  const Declaration declaration{.id = Declaration::idFor(home.companyId, DeclarationType::tv, "2025-03"),
                                .companyId = home.companyId,
                                .companyName = "Drita SH.P.K.",
                                .type = DeclarationType::tv,
                                .period = "2025-03",
                                .boxes = {{"Z", 10.5}, {"A", -2}, {"M", 0}},
                                .total = 8.5,
                                .status = DeclarationStatus::submitted,
                                .note = "Dorëzuar \"me vonesë\"",
                                .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 15, 30, 125)),
                                .submittedAt = QDateTime(QDate(2025, 4, 10), QTime(16, 0))};
  return {declaration,
          {.id = declaration.id,
           .companyId = home.companyId,
           .type = DeclarationType::pd,
           .period = "2025",
           .createdAt = QDateTime(QDate(2026, 1, 5), QTime(8, 0))}};
}

// The cells mix text, a number and an empty one, and the two rows differ in length (2 and 4
// cells), so the table must not be squared off and an empty cell must not become text or zero.
// rowsCount is 1 for two rows because only the second carries data.
std::vector<AtkBook> atkBooks(const Home& home) {
  const AtkBook book{.id = AtkBook::idFor(home.companyId, BookKind::purchases, "2025-T1"),
                     .companyId = home.companyId,
                     .companyName = "Drita",
                     .kind = BookKind::purchases,
                     .period = "2025-T1",
                     .rows = {{BookCell{QString("Nr")}, BookCell{QString("Data")}},
                              {BookCell{1.0}, BookCell{}, BookCell{QString("x")}, BookCell{1234.56}}},
                     .rowsCount = 1,
                     .total = 1234.56,
                     .source = "upload",
                     .vat = false,
                     .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
  return {book,
          {.id = book.id, .companyId = home.companyId, .period = "2025-03", .createdAt = book.createdAt}};
}

// All four done flags are set first and left out of the second sample, so a flag that was missing
// from the written row would show up as still true. updatedAt is the client's value and is
// expected back unchanged.
std::vector<PeriodClosing> periodClosings(const Home& home) {
  const PeriodClosing closing{.id = newId(),
                              .companyId = home.companyId,
                              .period = "2025-03",
                              .stage = ClosingStage::review,
                              .booksDone = true,
                              .vatDone = true,
                              .payrollDone = true,
                              .submittedDone = true,
                              .note = "Mungon banka",
                              .updatedAt = QDateTime(QDate(2025, 4, 3), QTime(10, 0))};
  return {closing,
          {.id = closing.id, .companyId = home.companyId, .period = "2025-04", .updatedAt = closing.updatedAt}};
}

std::vector<TaxAgreement> taxAgreements(const Home& home) {
  TaxAgreement agreement{.id = newId(),
                         .companyId = home.companyId,
                         .number = "MP-2025-7",
                         .taxKind = "TVSH",
                         .signedOn = QDate(2025, 3, 10),
                         .total = 6000,
                         .downPercent = 20,
                         .months = 12,
                         .firstDue = QDate(2025, 4, 15),
                         .status = AgreementStatus::done,
                         .note = "Shënim"};
  // The figures repeat total, downPercent and months from above, so change them together. By those
  // terms 20 percent of 6000 is 1200 down, which leaves 4800 over 12 months.
  agreement.instalments = TaxAgreement::schedule(6000, 20, 12, agreement.firstDue, agreement.signedOn);
  // Marks the first instalment as paid on the signing day, so the stored list holds both paid and
  // unpaid entries. This needs a schedule that is not empty.
  agreement.instalments[0].paidOn = QDate(2025, 3, 10);
  // The second agreement has no instalments, so the whole schedule of the first must disappear
  // from the row.
  return {agreement,
          {.id = agreement.id,
           .companyId = home.companyId,
           .signedOn = QDate(2024, 2, 29),
           .months = 1,
           .firstDue = QDate(2024, 3, 31)}};
}

// One line per codec.
std::vector<VehicleRental> vehicleRentals(const Home& home) {
  // In Central European time 01:30 is half an hour before the clocks jump from 02:00 to 03:00.
  // addDays keeps the time of day, so dueAt is 01:30 on 2 April, 71 real hours later. A codec that
  // applied one fixed offset to both times would be an hour off on one of them.
  const QDateTime picked(QDate(2025, 3, 30), QTime(1, 30));  // the night the clocks move
  const VehicleRental full{.id = newId(), .companyId = home.companyId, .number = "QV-2025-00013",
                           .assetId = newId(), .partnerId = newId(), .partnerName = "Arben \"Beni\" Gashi",
                           .idNumber = "1234567890", .driverLicense = "B-998", .phone = "+383 44 123 456",
                           .pickedAt = picked, .dueAt = picked.addDays(3), .returnedAt = picked.addDays(2).addSecs(61),
                           .dailyRate = 33.33, .deposit = 200, .extras = 20, .extrasNote = "Karburant",
                           .kmOut = 54000, .kmIn = 56000, .kmLimit = 10000000, .fuelOut = "4/4", .fuelIn = "1/2",
                           .pickupPlace = "Prishtinë", .returnPlace = "Aeroport", .conditionOut = "Pa dëmtime",
                           .conditionIn = "Gërvishtje", .abroadAllowed = true, .status = RentalStatus::closed,
                           .paymentMethod = "card", .invoiceId = newId(), .note = "Shënim",
                           .discountPercent = 12.5, .discountNote = "Javore",
                           .extrasItems = {{"Child seat · 5 × 3,00 €", 15}, {"GPS", 5.55}},
                           .secondDriver = "Drita"};
  // A reservation under an id of its own, so it is a fresh insert and not an overwrite of the
  // closed rental. It lasts 60 seconds and has no return time, customer or mileage.
  return {full, {.id = newId(), .companyId = home.companyId, .assetId = newId(), .pickedAt = picked,
                 .dueAt = picked.addSecs(60), .status = RentalStatus::reserved}};
}

std::vector<BusinessDocument> documents(const Home& home) {
  // Taken first because the storage path contains the id: path and row have to name the same
  // document.
  const QString id = newId();
  // The size of 5000000000 bytes is above 4294967295, the largest unsigned 32-bit value, so it
  // needs 64 bits in the entity, in the JSON and in the column.
  const BusinessDocument full{.id = id, .companyId = home.companyId, .folder = "blerje", .name = "Faturë 1.pdf",
                              .path = documentPath(home.companyId, "blerje", id, "Faturë 1.pdf"), .size = 5000000000,
                              .mime = "application/pdf", .note = "Shënim", .linkedInvoiceId = newId(),
                              .uploadedBy = newId(), .uploadedByName = "Arta",
                              .createdAt = QDateTime(QDate(2025, 3, 30), QTime(1, 30, 15, 250))};
  return {full, {.id = newId(), .companyId = home.companyId, .createdAt = full.createdAt}};
}

std::vector<DocumentFolder> documentFolders(const Home& home) {
  // A single sample with every listed field set; nothing is overwritten here.
  return {{.id = newId(), .companyId = home.companyId, .key = "kontrata-2024", .title = "Kontrata 2024", .sort = 106}};
}

// Built once, on the first call, and kept for the life of the program. To cover another codec,
// write a function that returns its samples and add a line here; pass a second function only for
// values the table sets by itself, as cash movements and invoices do.
const std::vector<CodecCase>& codecCases() {
  static const std::vector<CodecCase> cases = {
      roundTrip<BankAccountCodec>(bankAccounts),
      roundTrip<BankTransactionCodec>(bankTransactions),
      roundTrip<CashMovementCodec>(cashMovements, takeCreatedAt),
      roundTrip<RentContractCodec>(rentContracts),
      roundTrip<InvoiceCodec>(invoices, takeInvoiceCreatedAt),
      roundTrip<PartnerCodec>(partners),
      roundTrip<ItemCodec>(items),
      roundTrip<FixedAssetCodec>(fixedAssets),
      roundTrip<EmployeeCodec>(employees),
      roundTrip<PayslipCodec>(payslips),
      roundTrip<LeaveCodec>(leaveRequests),
      roundTrip<CompanyRowCodec>(companies),
      roundTrip<PosCashierCodec>(posCashiers),
      roundTrip<DeclarationCodec>(declarations),
      roundTrip<AtkBookCodec>(atkBooks),
      roundTrip<PeriodClosingCodec>(periodClosings),
      roundTrip<TaxAgreementCodec>(taxAgreements),
      roundTrip<VehicleRentalCodec>(vehicleRentals),
      roundTrip<BusinessDocumentCodec>(documents),
      roundTrip<DocumentFolderCodec>(documentFolders),
      roundTrip<StatementFormCodec>(statementForms),
  };
  return cases;
}

// Suite-level state is shared by all cases, so signing in happens once and not once per codec. The
// cases stay apart because each writes to its own table.
class CodecColumns : public ::testing::TestWithParam<CodecCase> {
 protected:
  static void SetUpTestSuite() {
    // The first company of this member is the home of the samples, so they are written with the
    // rights of an ordinary signed-in member.
    const Member& member = accounts().ownerA;
    home_ = {q(member.firmId), q(member.companies[0])};
    client_ = signedIn(member);
  }
  // Lets go of the client while the test program is still running; left in the static member, it
  // would last until static objects are destroyed at exit.
  static void TearDownTestSuite() { client_.reset(); }

  static inline Home home_;
  static inline std::shared_ptr<HostedClient> client_;
};

TEST_P(CodecColumns, EveryColumnACodecWritesExistsAndReadsBack) { GetParam().check(*client_, home_); }

// The table name becomes the end of the test name, so one codec can be picked with a filter.
// GoogleTest wants these names unique and made of letters, digits and underscores, so two cases
// for one table would clash.
INSTANTIATE_TEST_SUITE_P(Codecs, CodecColumns, ::testing::ValuesIn(codecCases()),
                         [](const ::testing::TestParamInfo<CodecCase>& tested) { return tested.param.table; });

}  // namespace
}  // namespace vt::test
