/*
 * Derives a client's profile from a company and plain lists of devices, employees, invoices and
 * rent contracts, with no storage involved. The builders below fill in the fields that these tests
 * vary and attach every record to the same company unless told otherwise. One test compares whole
 * trait lists, so order matters as well as content; the other checks the counts and single traits.
 */
#include <gtest/gtest.h>

#include "features/companies/data/client_profile.h"

namespace vt {
namespace {

using T = ClientTrait;

const QString kCompany = QStringLiteral("c1");
const QString kOther = QStringLiteral("c2");

// The defaults describe an issued sale of the tested company, so a case names a status, kind or
// company where it departs from that.
Invoice invoice(const char* number, InvoiceStatus status = InvoiceStatus::issued, InvoiceKind kind = InvoiceKind::sale,
                const QString& company = kCompany) {
  Invoice out;
  out.companyId = company;
  out.number = QString::fromUtf8(number);
  out.status = status;
  out.kind = kind;
  return out;
}

// The status is plain text, and "active" is the one value that these cases expect to count;
// "pending" and "x" do not.
FiscalDevice device(const char* status, const QString& company = kCompany) {
  return {.companyId = company, .status = QString::fromUtf8(status)};
}

Employee employee(bool active, const QString& company = kCompany) {
  Employee out;
  out.companyId = company;
  out.isActive = active;
  return out;
}

RentContract rent(bool active, const QString& company = kCompany) {
  RentContract out;
  out.companyId = company;
  out.isActive = active;
  return out;
}

// Every list is passed unfiltered, so the profile itself must drop records of other companies. The
// expected traits are in display order, for example pharmacy, then till, then VAT.
TEST(ClientProfileTest, TraitsFollowTheCompanysOwnRecords) {
  struct Case {
    const char* label;
    Company company;
    QList<FiscalDevice> devices;
    QList<Employee> employees;
    QList<Invoice> invoices;
    QList<RentContract> rents;
    QList<T> traits;
  };
  const Company plain{.id = kCompany, .isVatRegistered = false};
  const Company vatPharmacy{.id = kCompany, .isVatRegistered = true, .sector = QStringLiteral("pharmacy")};
  // Numbers starting with POS- or KTH- are till sales and returns. POS-1, KTH-2 and 2024-1
  // together give sefTill, because 2024-1 is an ordinary sale. When 2024-1 is a draft it does not
  // count, which leaves sefOnly. A purchase gives neither, yet it is enough to stop the company
  // being empty.
  for (const Case& c : {
           Case{"new company", plain, {}, {}, {}, {}, {T::noVat, T::empty}},
           Case{"only a purchase", plain, {}, {}, {invoice("F-1", InvoiceStatus::issued, InvoiceKind::purchase)}, {},
                {T::noVat}},
           Case{"active till, no sales", plain, {device("active")}, {}, {}, {}, {T::sefOnly, T::noVat}},
           Case{"till and ordinary sales",
                vatPharmacy,
                {},
                {},
                {invoice("POS-1"), invoice("KTH-2"), invoice("2024-1")},
                {},
                {T::pharmacy, T::sefTill, T::vat}},
           Case{"drafts besides till sales",
                plain,
                {},
                {},
                {invoice("POS-1"), invoice("POS-2"), invoice("2024-1", InvoiceStatus::draft)},
                {},
                {T::sefOnly, T::noVat}},
           Case{"only till returns", plain, {}, {}, {invoice("KTH-1")}, {}, {T::sefOnly, T::noVat}},
           Case{"inactive and foreign records count for nothing",
                plain,
                {device("pending"), device("active", kOther)},
                {employee(false), employee(true, kOther)},
                {invoice("POS-1", InvoiceStatus::issued, InvoiceKind::sale, kOther)},
                {rent(false), rent(true, kOther)},
                {T::noVat, T::empty}},
           Case{"staff and rent", plain, {}, {employee(true), employee(true)}, {}, {rent(true)},
                {T::noVat, T::employees, T::rent}},
       }) {
    const ClientProfile profile = ClientProfile::of(c.company, c.devices, c.employees, c.invoices, c.rents);
    EXPECT_EQ(profile.traits, c.traits) << c.label;
  }
}

TEST(ClientProfileTest, CountsActiveStaffAndTills) {
  // Two of the three devices and one of the two employees are active, giving counts of 2 and 1.
  // With tills and no sales, the company is sefOnly.
  const ClientProfile profile = ClientProfile::of({.id = kCompany}, {device("active"), device("active"), device("x")},
                                                  {employee(true), employee(false)}, {}, {});
  EXPECT_EQ(profile.employeeCount, 1);
  EXPECT_EQ(profile.deviceCount, 2);
  EXPECT_TRUE(profile.has(T::sefOnly));
  EXPECT_FALSE(profile.has(T::sefTill));
  const ClientProfile mixed = ClientProfile::of({.id = kCompany}, {}, {}, {invoice("POS-1"), invoice("1")}, {});
  EXPECT_TRUE(mixed.has(T::sefTill));
  EXPECT_FALSE(mixed.has(T::sefOnly));
}

}  // namespace
}  // namespace vt
