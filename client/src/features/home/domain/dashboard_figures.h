#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>
#include <optional>

#include "features/compliance/domain/compliance_checks.h"
#include "features/deadlines/domain/deadline.h"
#include "features/declarations/domain/declaration.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/home/domain/month_change.h"
#include "features/items/domain/item.h"
#include "features/ledger/domain/balances.h"

namespace vt {

// What the dashboard reads: the book check's inputs and the rest of the
// company's lists, each its last delivered list (empty before the first).
struct DashboardInputs {
  ComplianceInputs books{};
  Balances balances{};
  QList<FiscalCoupon> coupons{};
  QList<Item> items{};
  // The firm's declarations: other companies' ones are passed over.
  QList<Declaration> declarations{};
  bool ownerView = false;
  // From the client profile: only till sales, and the active tills.
  bool sefOnly = false;
  int fiscalTills = 0;
};

// Revenue and expenses of one month of the chart.
struct MonthFigures {
  QDate month{};
  double revenue = 0;
  double expenses = 0;

  bool operator==(const MonthFigures&) const = default;
};

// Everything the dashboard shows about one company, worked out from its
// inputs and one reading of the clock.
struct DashboardFigures {
  // The company's nature.
  bool accounting = false;
  bool vatRegistered = false;
  bool corporate = false;
  bool pharmacy = false;
  bool ownerView = false;
  bool sefOnly = false;
  int fiscalTills = 0;
  bool payroll = false;
  bool rent = false;

  // The book check; notes are not counted.
  QList<ComplianceIssue> issues{};
  int errors = 0;
  int warnings = 0;
  int problems() const { return errors + warnings; }

  // Last month's VAT return.
  double vatPayable = 0;
  QString vatPeriod{};
  bool vatSubmitted = false;

  int couponsToday = 0;
  std::optional<QTime> lastCoupon{};

  double revenue = 0;
  double expenses = 0;
  double result = 0;
  MonthChange revenueChange{};
  MonthChange expensesChange{};
  MonthChange resultChange{};

  // What the ledger holds from the documents and their payments
  // (Invoice::ledgerOutstanding).
  double receivables = 0;
  int openSales = 0;
  double payables = 0;
  int openPurchases = 0;
  // Overdue sales invoices, like the receivables they stand for.
  int overdueSales = 0;

  // The four next deadlines, earliest first.
  QList<Deadline> deadlines{};
  // The six newest invoices of any kind and status.
  QList<Invoice> recentInvoices{};

  double stockValue = 0;
  int trackedItems = 0;
  int outOfStock = 0;

  int invoicesThisMonth = 0;

  // The six months up to this one, oldest first.
  QList<MonthFigures> months{};
};

DashboardFigures dashboardFigures(const DashboardInputs& inputs, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace vt
