/*
 * Checks that the program can load rows whose amounts and dates lie far outside what its tables
 * now accept. The test first writes such rows straight into the database with triggers switched
 * off, then starts a signed-in program, selects the company and waits until all its lists have
 * settled. It then looks up each row by an id derived from the company's and compares the fields
 * most likely to break in reading. Last, it writes a lease back through the repository to show
 * that unchanged old values pass while a changed one is refused. The rows must be stored before
 * the lists are opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "db/connection.h"
#include "features/assets/data/assets_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/data/cash_movements_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/documents/data/documents_repository.h"
#include "features/firm/data/firm_lists.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/rent/data/rent_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// The row of `list` with `id`; null when the list has none.
template <class List>
auto* rowOf(const List& list, const QString& id) {
  // The result points into the list and is no copy of the row.
  for (const auto& row : list)
    if (row.id == id) return &row;
  // A plain nullptr would give the function a second return type, which deduction does not allow,
  // so null is cast to the row's pointer type. The expression inside decltype is never evaluated,
  // so an empty list does no harm.
  return static_cast<decltype(&*list.begin())>(nullptr);
}

// Rows stored before the tables bounded their amounts and days (written here
// past the tables' triggers, as they stood then): a rental, its car and an
// extra of 1e308, a lease of 1e308 a month from the year 294000 that ends
// "infinity", a declaration of 1e308 with boxes that are no numbers, and
// days and times of "infinity", of the year 294000 and before Christ in the
// journal, the bank and the till, payroll, tax agreements, invoices, books,
// closings, documents and assets. Every list the program shows them in loads
// whole and holds the row: no list stops at it.
TEST(RowsStoredBeforeTheBounds, LoadInTheirListsAsStored) {
  const Member& member = accounts().ownerA;
  auto client = signedIn(member);
  const QString company = newCompany(*client, member.firmId);
  // The one parameter of each statement. Row ids are this text plus a suffix such as "-car", so
  // they cannot meet the rows of another run's company.
  const std::string id = company.toStdString();
  {
    // The block closes this direct connection before the program starts reading.
    vts::db::Connection database(TestBackend::get().conninfo());
    // In the replica role PostgreSQL skips ordinary triggers, among them those that enforce
    // foreign keys, for this session only. Check constraints would still apply.
    database.execScript("set session_replication_role = replica");
    database.exec("insert into public.fixed_assets (id, company_id, name, purchase_date, category, daily_rate)"
                  " values ($1 || '-car', $1, 'Golf', '2024-03-15', 'vehicles', 1e308)",
                  {id});
    // 1e308 still fits a double, whose largest value is about 1.8e308, but twice that does not. A
    // sum over the rate, the deposit and the extra would overflow to infinity.
    database.exec("insert into public.vehicle_rentals (id, company_id, asset_id, partner_name, picked_at, due_at,"
                  " daily_rate, deposit, extras_items, status) values ($1 || '-rental', $1, $1 || '-car', 'Arben',"
                  " '2025-07-01T08:00:00Z', '2025-07-04T08:00:00Z', 1e308, 1e308,"
                  " '[{\"name\": \"Ski\", \"amount\": 1e308}]', 'closed')",
                  {id});
    // The year 294000 lies just below the last year a PostgreSQL timestamp can hold, 294276, so
    // the same far year serves for days and for times.
    database.exec("insert into public.rent_contracts (id, company_id, partner_name, monthly_rent, starts_on, ends_on)"
                  " values ($1 || '-lease', $1, 'Agron', 1e308, '294000-01-01', 'infinity')",
                  {id});
    // The boxes hold a number, a number written as text and an array, to cover three ways a stored
    // box may look.
    database.exec("insert into public.declarations (id, company_id, type, period, boxes, total)"
                  " values ($1 || '-declaration', $1, 'TV', '2025-03',"
                  " '{\"TVSH 18 %\": 1e308, \"Shitjet\": \"1e308\", \"Blerjet\": [1]}', 1e308)",
                  {id});
    // Each statement takes only the company id. The bank line names an account that is not stored
    // here, and the cash amount is 2^53 + 1, the first whole number a double cannot hold exactly;
    // neither value is compared below. The periods "mars" are text that is no year and month.
    for (const char* statement : {
             "insert into public.journal_entries (id, company_id, date, source, number, lines) values"
             " ($1 || '-je-endless', $1, 'infinity', 'manual', 1, '[]'),"
             " ($1 || '-je-far', $1, '294000-01-01', 'manual', 2, '[]')",
             "insert into public.bank_transactions (id, company_id, bank_account_id, date, amount)"
             " values ($1 || '-line', $1, $1 || '-bank', '294000-01-01', 1e308)",
             "insert into public.cash_movements (id, company_id, date, kind, amount, created_at)"
             " values ($1 || '-cash', $1, 'infinity', 'in', 9007199254740993, '294000-01-01T08:00:00Z')",
             "insert into public.employees (id, company_id, name, gross_salary, start_date, end_date,"
             " contract_signed_on) values ($1 || '-employee', $1, 'Besa', 1e308, 'infinity', '294000-01-01',"
             " '0044-03-15 BC')",
             "insert into public.payslips (id, company_id, employee_id, year, month, net)"
             " values ($1 || '-payslip', $1, $1 || '-employee', 294000, 12, 1e308)",
             "insert into public.leave_requests (id, company_id, employee_id, from_date, to_date, days,"
             " requested_on, decided_on) values ($1 || '-leave', $1, $1 || '-employee', '-infinity', 'infinity', 2,"
             " 'infinity', '294000-01-01T08:00:00Z')",
             "insert into public.tax_agreements (id, company_id, signed_on, first_due, total, instalments)"
             " values ($1 || '-agreement', $1, 'infinity', '294000-01-01', 1e308,"
             " '[{\"n\": 1, \"due\": \"294000-02-01\", \"amount\": 1e308, \"paid_on\": \"infinity\"}]')",
             "insert into public.invoices (id, company_id, kind, number, date, gross, created_at)"
             " values ($1 || '-invoice', $1, 'sale', 'F-1', '2025-03-01', 1e308, 'infinity')",
             "insert into public.atk_books (id, company_id, kind, period, total, created_at)"
             " values ($1 || '-book', $1, 'sales', 'mars', 1e308, 'infinity')",
             "insert into public.period_closings (id, company_id, period, updated_at)"
             " values ($1 || '-closing', $1, 'mars', '294000-01-01T08:00:00Z')",
             "insert into public.documents (id, company_id, folder, name, path, size, created_at)"
             " values ($1 || '-document', $1, 'blerje', 'a.txt', $1 || '/blerje/' || $1 || '-document-a.txt', 3,"
             " '294000-01-01T08:00:00Z')",
             "insert into public.fixed_assets (id, company_id, name, purchase_date, category, cost)"
             " values ($1 || '-asset', $1, 'Zyra', 'infinity', 'buildings', 1e308)",
         })
      database.exec(statement, {id});
    // Triggers fire again from here on for this session.
    database.execScript("set session_replication_role = origin");
  }

  TemporaryPreferences preferences;
  // The program signs in with the same client that created the company, and the preferences are
  // declared first so that they outlive the container.
  ProviderContainer container(memberOverrides(member, client, preferences.store()));
  std::vector<Subscription> listening;
  listening.push_back(container.listen(companiesStreamProvider, {}));
  // Waits for the company itself and not just for a loaded list, because it is selected next.
  ASSERT_TRUE(runEventsUntil([&] {
    const auto* companies = container.read(companiesStreamProvider).valueOrNull();
    return companies && rowOf(*companies, company) != nullptr;
  }));
  waitFor(container.notifier(selectedCompanyIdProvider).select(company));
  // The subscriptions are kept to the end of the test so that the lists stay live while their rows
  // are checked.
  listening.push_back(container.listen(rentalsStreamProvider, {}));
  listening.push_back(container.listen(assetsStreamProvider, {}));
  listening.push_back(container.listen(rentsStreamProvider, {}));
  listening.push_back(container.listen(firmDeclarationsProvider, {}));
  listening.push_back(container.listen(journalStreamProvider, {}));
  listening.push_back(container.listen(bankTransactionsStreamProvider, {}));
  listening.push_back(container.listen(cashMovementsStreamProvider, {}));
  listening.push_back(container.listen(employeesStreamProvider, {}));
  listening.push_back(container.listen(payslipsStreamProvider, {}));
  listening.push_back(container.listen(leavesStreamProvider, {}));
  listening.push_back(container.listen(taxAgreementsStreamProvider, {}));
  listening.push_back(container.listen(invoicesStreamProvider, {}));
  listening.push_back(container.listen(documentsStreamProvider, {}));
  listening.push_back(container.listen(firmBooksProvider, {}));
  listening.push_back(container.listen(firmClosingsProvider, {}));
  // An error counts as settled too. A list that stops at a bad row then ends the wait at once, and
  // the test fails where that list is read instead of running into the deadline.
  const auto settled = [&](const auto& provider) {
    const auto& value = container.read(provider);
    return value.hasValue() || value.hasError();
  };
  ASSERT_TRUE(runEventsUntil([&] {
    return settled(rentalsStreamProvider) && settled(assetsStreamProvider) && settled(rentsStreamProvider) &&
           settled(firmDeclarationsProvider) && settled(journalStreamProvider) &&
           settled(bankTransactionsStreamProvider) && settled(cashMovementsStreamProvider) &&
           settled(employeesStreamProvider) && settled(payslipsStreamProvider) && settled(leavesStreamProvider) &&
           settled(taxAgreementsStreamProvider) && settled(invoicesStreamProvider) &&
           settled(documentsStreamProvider) && settled(firmBooksProvider) && settled(firmClosingsProvider);
  }));

  // From here on each lookup is asserted before the row is used, since a missing row gives null.
  const auto* rental = rowOf(container.read(rentalsStreamProvider).requireValue(), company + "-rental");
  ASSERT_NE(rental, nullptr);
  // Exact equality is intended: the amount has to come through storage and parsing as the very
  // same double.
  EXPECT_EQ(rental->dailyRate, 1e308);
  EXPECT_EQ(rental->deposit, 1e308);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(rental->extrasItems.size(), 1);
  EXPECT_EQ(rental->extrasItems[0].amount, 1e308);
  const auto* car = rowOf(container.read(assetsStreamProvider).requireValue(), company + "-car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->dailyRate, 1e308);
  const auto* lease = rowOf(container.read(rentsStreamProvider).requireValue(), company + "-lease");
  ASSERT_NE(lease, nullptr);
  EXPECT_EQ(lease->monthlyRent, 1e308);
  EXPECT_EQ(lease->startsOn, QDate(294000, 1, 1));
  // The end is optional, so "infinity" becomes no value at all and the lease reads as open-ended.
  EXPECT_FALSE(lease->endsOn.has_value()) << "an end that never comes";
  const auto* declaration =
      rowOf(container.read(firmDeclarationsProvider).requireValue(), company + "-declaration");
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(declaration->total, 1e308);
  // A number in text is read as that number, and the array reads as 0 without dropping its box.
  // The extra parentheses keep the macro from splitting its argument at the commas.
  EXPECT_EQ(declaration->boxes, (QList<std::pair<QString, double>>{{"TVSH 18 %", 1e308}, {"Shitjet", 1e308},
                                                                    {"Blerjet", 0}}));

  // "infinity" reads as no day (an invalid QDate where a day is required).
  const auto& journal = container.read(journalStreamProvider).requireValue();
  // The two entries differ only in how far their day reaches: the endless one loses its day, the
  // far one keeps it exactly.
  ASSERT_NE(rowOf(journal, company + "-je-endless"), nullptr);
  EXPECT_FALSE(rowOf(journal, company + "-je-endless")->date.isValid());
  ASSERT_NE(rowOf(journal, company + "-je-far"), nullptr);
  EXPECT_EQ(rowOf(journal, company + "-je-far")->date, QDate(294000, 1, 1));
  const auto* line = rowOf(container.read(bankTransactionsStreamProvider).requireValue(), company + "-line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->date, QDate(294000, 1, 1));
  const auto* cash = rowOf(container.read(cashMovementsStreamProvider).requireValue(), company + "-cash");
  ASSERT_NE(cash, nullptr);
  EXPECT_FALSE(cash->date.isValid());
  // Only the year is compared. 08:00 UTC on 1 January stays in the year 294000 in local time too,
  // down to 8 hours behind UTC.
  EXPECT_EQ(cash->createdAt->date().year(), 294000);
  const auto* employee = rowOf(container.read(employeesStreamProvider).requireValue(), company + "-employee");
  ASSERT_NE(employee, nullptr);
  // The two ends are read independently: a start of "infinity" is dropped while the far end day is
  // kept.
  EXPECT_FALSE(employee->startDate.has_value());
  EXPECT_EQ(employee->endDate, QDate(294000, 1, 1));
  // QDate has no year 0 and counts 1 BC as -1, so 44 BC is the year -44.
  EXPECT_EQ(employee->contractSignedOn, QDate(-44, 3, 15));
  // For the payslip it is enough that the row is there; its year of 294000 and its net pay are not
  // compared.
  EXPECT_NE(rowOf(container.read(payslipsStreamProvider).requireValue(), company + "-payslip"), nullptr);
  const auto* leave = rowOf(container.read(leavesStreamProvider).requireValue(), company + "-leave");
  ASSERT_NE(leave, nullptr);
  // The start was stored as "-infinity", which reads as an invalid day just as "infinity" does.
  EXPECT_FALSE(leave->from.isValid());
  EXPECT_EQ(leave->decidedOn->date().year(), 294000);
  const auto* agreement = rowOf(container.read(taxAgreementsStreamProvider).requireValue(), company + "-agreement");
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->firstDue, QDate(294000, 1, 1));
  // The instalments come from a JSON column, so their days take a different way in than the
  // columns do. A payment day of "infinity" reads as none, which leaves the instalment without a
  // payment day.
  ASSERT_EQ(agreement->instalments.size(), 1);
  EXPECT_EQ(agreement->instalments[0].due, QDate(294000, 2, 1));
  EXPECT_FALSE(agreement->instalments[0].paidOn.has_value());
  const auto* invoice = rowOf(container.read(invoicesStreamProvider).requireValue(), company + "-invoice");
  ASSERT_NE(invoice, nullptr);
  // An invoice's creation time is optional and simply goes missing, while the document below
  // always carries one.
  EXPECT_FALSE(invoice->createdAt.has_value());
  const auto* document = rowOf(container.read(documentsStreamProvider).requireValue(), company + "-document");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->createdAt.date().year(), 294000);
  EXPECT_NE(rowOf(container.read(firmBooksProvider).requireValue(), company + "-book"), nullptr);
  const auto* closing = rowOf(container.read(firmClosingsProvider).requireValue(), company + "-closing");
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->updatedAt->date().year(), 294000);
  // This row shares its list with the car above, so one load has to cope with both the huge rate
  // and the endless purchase day.
  const auto* asset = rowOf(container.read(assetsStreamProvider).requireValue(), company + "-asset");
  ASSERT_NE(asset, nullptr);
  EXPECT_FALSE(asset->purchaseDate.isValid());

  // Written back as they read, the old values are taken; a new value past the
  // bounds is refused naming the column.
  const auto refused = [&](const std::function<Future<void>()>& write) {
    // Gives the message a write failed with, or an empty string when it went through. The write is
    // started inside the try, so an error thrown before its future exists is caught as well.
    try {
      waitFor(write());
    } catch (const std::exception& error) {
      return QString::fromUtf8(error.what());
    }
    return QString();
  };
  // This goes through the program's own connection, where the triggers are in force, so the stored
  // 1e308 passes only because it is unchanged.
  EXPECT_EQ(refused([&] { return container.read(rentRepositoryProvider)->upsert(*lease); }), QString());
  RentContract raised = *lease;
  // 1e307 is ten times smaller than the stored rent and still refused: a changed value has to meet
  // the bound itself, however large the old one was.
  raised.monthlyRent = 1e307;
  // The table's name with the dot is matched because the message names the column as table and
  // column.
  EXPECT_TRUE(refused([&] { return container.read(rentRepositoryProvider)->upsert(raised); })
                  .contains(QStringLiteral("rent_contracts.")));
}

}  // namespace
}  // namespace vt::test
