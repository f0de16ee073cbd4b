#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/companies/domain/company.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/fiscal/domain/fiscal_request.h"
#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/partners/domain/partner.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "features/payroll/domain/payslip.h"
#include "features/pos/domain/pos_cashier.h"
#include "features/rent/domain/rent.h"
#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// The firm of the local backend's demonstration user; both demonstration
// companies belong to it.
inline const QString demoFirmId = QStringLiteral("user-demo");
// The identifiers of its two companies.
inline const QString demoTradeId = QStringLiteral("co-trade");
inline const QString demoConsultingId = QStringLiteral("co-consulting");
// The kilometres a day that the consulting company's rentals include.
inline constexpr int demoKmPerDay = 300;

// The demonstration data the local backend starts from: two companies of the
// demonstration firm, "co-trade" and "co-consulting", with their records.
// Dated lists are built from `today`, the local day they are built on, so the
// data always looks current (last month's invoices, this month's bank lines).
// Pure: nothing here reads the clock.
struct DemoSeed {
  // Fixed lists, built once.
  static const QList<Employee>& employees();
  static const QList<BankAccount>& bankAccounts();
  // Six of "co-trade" ("p-grup" … "p-qira"), then "p-dc1" and "p-dc2" of
  // "co-consulting".
  static const QList<Partner>& partners();
  // The café menu and the goods and services of "co-trade" ("i-cafe-0" …
  // "i-cafe-13", "i-1" … "i-3"), then "i-4" and "i-5" of "co-consulting",
  // then the point of sale's starter menu of "co-trade" ("i-menu-2" …, named
  // by menu position).
  static const QList<Item>& items();
  // The starter menu's items.
  static QList<Item> menuItems();
  // The goods a till adds to the items: none.
  static QList<Item> tillGoods(const QDate& today);

  static QList<Company> companies(const QDate& today);
  // Five sales and five purchases of "co-trade", then two sales of
  // "co-consulting", all issued; paid ones carry one bank payment each.
  static QList<Invoice> invoices(const QDate& today);
  // The invoices, their payments and each company's two months of payroll
  // posted with the default accounts, and one opening entry per bank account;
  // by date, numbered 1, 2, … over both companies.
  static QList<JournalEntry> journal(const QDate& today);
  static QList<BankTransaction> bankTransactions(const QDate& today);
  // The rent-a-car fleet of "co-consulting", one vehicle of it sold.
  static QList<FixedAsset> fleet(const QDate& today);
  // The fleet, then three other assets.
  static QList<FixedAsset> assets(const QDate& today);
  // Two months back and last month, for every employee, posted.
  static QList<Payslip> payslips(const QDate& today);
  static QList<RentContract> rents(const QDate& today);
  // The active test till of "co-trade", "fd-co-trade".
  static const QList<FiscalDevice>& fiscalDevices();
  // One fiscalized sale coupon of that till for the invoice "s4".
  static const QList<FiscalCoupon>& fiscalCoupons();
  // Three cashiers of co-trade's till, one linked to an employee, one off.
  static const QList<PosCashier>& posCashiers();
  // Fiscalisation requests of "co-consulting", which has no till yet: a unit
  // request rejected three weeks ago, the unit request filed again two days
  // ago, and a till request of yesterday; all pending but the first.
  static QList<FiscalRequest> fiscalRequests(const QDate& today);

  // "lv-1", last month's approved annual leave of "e1", and "lv-2", next
  // month's pending sick leave of "e2", both of "co-trade".
  static QList<LeaveRequest> leaves(const QDate& today);

  // "atk-1" of "co-trade", signed three months back with its instalment
  // schedule; the down payment and the first two instalments paid.
  static QList<TaxAgreement> taxAgreements(const QDate& today);

  // Six rentals of the fleet of "co-consulting", "rent-1" … "rent-6": two
  // out (one due back yesterday, one today), two reserved, two closed.
  static QList<VehicleRental> rentals(const QDate& today);
};

}  // namespace vt
