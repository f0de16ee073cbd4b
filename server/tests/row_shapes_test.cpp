/*
 * Checks that the database behind the API refuses rows whose columns have the wrong shape or lie
 * out of bounds, that the error names the column, and that nothing of a refused row is stored.
 * RowShapes builds an acceptable row for a table; a test then replaces one column, writes the row
 * through the API and reads the result back. Two tests also open a direct database connection, to
 * read stored text exactly or to plant a row the API would refuse. The last test sends no rows and
 * inspects the schema itself, so that it covers columns no case lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// Relies on the base fixture for member_, company_ and api_. Ids begin with the member's user id
// and end in a counter or table name, so each case can look for its own row.
class RowShapes : public OneCompanyTest {
 protected:
  // An invoice that is accepted as it stands, with one line and one payment, so a refusal after
  // changing one column can be put down to that change.
  Json invoice(const std::string& id) const {
    return Json{{"id", id},
                {"company_id", company_},
                {"kind", "sale"},
                {"number", "F-2026-001"},
                {"date", "2026-03-01"},
                {"status", "issued"},
                {"doc_type", "saleCash"},
                {"gross", 118},
                {"lines", Json::array({Json{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100},
                                            {"discount_percent", 0}, {"vat_rate", "standard"},
                                            {"expiry", "2027-01-31"}}})},
                {"payments", Json::array({Json{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 118}}})}};
  }
  // Starts from the id and the company and adds what the given table needs to accept the row.
  // Tables without a branch, such as partners or bank_accounts, get the two keys alone. A new
  // table used in a case needs a branch here if those do not suffice, or its row would be refused
  // for another reason than the one under test.
  Json row(const std::string& table, const std::string& id) const {
    Json row{{"id", id}, {"company_id", company_}};
    if (table == "invoices") return invoice(id);
    if (table == "items") row["barcodes"] = Json::array({Json{{"code", "3800000000001"}, {"qty", 6}}});
    if (table == "tax_agreements") {
      row["signed_on"] = "2026-01-10";
      row["first_due"] = "2026-02-10";
      row["instalments"] = Json::array({Json{{"n", 1}, {"due", "2026-02-10"}, {"amount", 50.5}}});
    }
    if (table == "atk_books") {
      row["period"] = "2026-01";
      // A book row is a list of cells, and text, number and null are all accepted as a cell; the
      // refused case further down puts an object in one.
      row["rows"] = Json::array({Json::array({"F-1", 118.0, nullptr})});
    }
    if (table == "period_closings") row["period"] = "2026-01";
    if (table == "journal_entries") {
      row.update(Json{{"date", "2026-03-01"}, {"source", "manual"}, {"number", 1},
                      {"lines", Json::array({Json{{"account", "1100"}, {"debit", 10}},
                                             Json{{"account", "2000"}, {"credit", 10}}})}});
    }
    if (table == "bank_transactions") row.update(Json{{"bank_account_id", "b1"}, {"date", "2026-03-01"}, {"amount", 5}});
    if (table == "cash_movements") row.update(Json{{"date", "2026-03-01"}, {"kind", "in"}, {"amount", 500}});
    if (table == "employees") row.update(Json{{"name", "Besa"}, {"gross_salary", 800}, {"start_date", "2026-01-01"}});
    if (table == "payslips") row.update(Json{{"employee_id", "e1"}, {"year", 2026}, {"month", 2}, {"net", 700}});
    if (table == "leave_requests") {
      row.update(Json{{"employee_id", "e1"}, {"from_date", "2026-03-02"}, {"to_date", "2026-03-03"}, {"days", 2},
                      {"requested_on", "2026-03-01T09:00:00Z"}});
    }
    if (table == "fixed_assets") row.update(Json{{"name", "Golf"}, {"purchase_date", "2026-01-15"}});
    if (table == "declarations") row.update(Json{{"type", "TV"}, {"period", "2026-01"}});
    if (table == "documents") {
      row.update(Json{{"folder", "blerje"}, {"name", "a.txt"}, {"path", company_ + "/blerje/" + id + "-a.txt"},
                      {"size", 3}, {"created_at", "2026-03-01T09:00:00Z"}});
    }
    return row;
  }
  // Asks through the API as the member, so it reports whether the row can be seen there. Refused
  // cases expect false and accepted ones true.
  bool stored(const std::string& table, const std::string& id) const {
    return !api_->get("/rest/v1/" + table + "?select=id&id=eq." + id).json().empty();
  }
};

}  // namespace

// A row the application would refuse to read is refused when written, with
// the column and the place in it, and is not stored; a row of the shape the
// application writes still is.
TEST_F(RowShapes, RowsNoClientCouldReadAreRefusedNamingTheColumn) {
  struct Case {
    const char* table;
    const char* column;
    Json value;
    std::string refusal;
  };
  // Merges the changes into a valid line, replacing a key or adding one such as expiry, and wraps
  // it in a list. With an empty object the line stays valid, which the case with the stray 7 uses
  // as its first element.
  auto line = [](Json changes) {
    Json written{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}};
    written.update(changes);
    return Json::array({written});
  };
  const Json payment{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 100}};
  // A null value removes the key instead of writing null, which is how the cases produce "is
  // missing"; anything else replaces the value.
  auto paymentWith = [&](const char* key, const Json& value) {
    Json changed = payment;
    if (value.is_null()) changed.erase(key);
    else changed[key] = value;
    return Json::array({changed});
  };
  // Places in a list count from 1 in the messages: the 7 after one valid line is lines[2], and the
  // first cell of the first book row is rows[1][1]. Each refusal is the part of the message that
  // must appear, so the allowed values after "is not one of" can change without touching this
  // list.
  const std::vector<Case> cases = {
      {"invoices", "status", "weird", "invoices.status is not one of"},
      {"invoices", "doc_type", "saleMagic", "invoices.doc_type is not one of"},
      {"invoices", "lines", Json::array({Json{{"quantity", 1}}}), "invoices.lines[1].id is missing"},
      {"invoices", "lines", line({{"quantity", "x"}}), "invoices.lines[1].quantity is not a number"},
      {"invoices", "lines", line({{"unit_price", "100"}}), "invoices.lines[1].unit_price is not a number"},
      {"invoices", "lines", line({{"discount_percent", "5%"}}), "invoices.lines[1].discount_percent is not a number"},
      {"invoices", "lines", line({{"vat_rate", "20"}}), "invoices.lines[1].vat_rate is not one of"},
      {"invoices", "lines", line({{"expiry", "someday"}}), "invoices.lines[1].expiry is not a day"},
      {"invoices", "lines", Json::array({line(Json::object())[0], 7}), "invoices.lines[2] is not an object"},
      {"invoices", "lines", Json{{"id", "l1"}}, "invoices.lines is not a list"},
      {"invoices", "payments", paymentWith("id", nullptr), "invoices.payments[1].id is missing"},
      {"invoices", "payments", paymentWith("amount", "100"), "invoices.payments[1].amount is not a number"},
      {"invoices", "payments", paymentWith("date", nullptr), "invoices.payments[1].date is missing"},
      {"invoices", "gross", "NaN", "invoices.gross is not a number"},
      {"invoices", "owed", "NaN", "invoices.owed is not a number"},
      {"invoices", "extra", Json::array(), "invoices.extra is not an object"},
      {"items", "barcodes", Json::array({3800000000001}), "items.barcodes[1] is not an object"},
      {"items", "barcodes", Json::array({Json{{"code", "1"}, {"qty", "6"}}}), "items.barcodes[1].qty is not a number"},
      {"items", "vat_rate", "high", "items.vat_rate is not one of"},
      {"items", "stock", "Infinity", "items.stock is not a number"},
      {"partners", "kind", "friend", "partners.kind is not one of"},
      {"tax_agreements", "instalments", Json::array({Json{{"n", 1}, {"amount", 5}}}),
       "tax_agreements.instalments[1].due is missing"},
      {"tax_agreements", "months", 1e12, "tax_agreements.months is out of range"},
      {"atk_books", "rows", Json::array({Json::array({Json{{"a", 1}}})}), "atk_books.rows[1][1] is not a text or number"},
      {"period_closings", "stage", "done", "period_closings.stage is not one of"},
      {"declarations", "status", "sent", "declarations.status is not one of"},
      {"account_mappings", "mapping", Json::array(), "account_mappings.mapping is not an object"},
  };
  int number = 0;
  for (const Case& c : cases) {
    // The counter gives each case an id of its own, so the check that nothing was stored cannot
    // find the row of another case.
    const std::string id = member_.userId + "-r" + std::to_string(++number);
    Json written = row(c.table, id);
    written[c.column] = c.value;
    auto answer = api_->upsert(c.table, written);
    EXPECT_EQ(answer.status, 400) << c.refusal << ": " << answer.body;
    // 23514 is the PostgreSQL code for a violated check. value() with a default lets an error
    // object without a code fail this expectation instead of throwing and ending the loop.
    EXPECT_EQ(answer.json().value("code", ""), "23514") << c.refusal;
    EXPECT_NE(answer.json().value("message", "").find(c.refusal), std::string::npos) << answer.body;
    EXPECT_FALSE(stored(c.table, id)) << c.refusal;
  }

  // The counterpart of the refusals: the same rows without the changed column must be stored,
  // otherwise the cases above could pass merely because row() builds something unacceptable.
  for (const char* table : {"invoices", "items", "partners", "tax_agreements", "atk_books", "period_closings"}) {
    const std::string id = member_.userId + "-ok-" + table;
    auto answer = api_->upsert(table, row(table, id));
    EXPECT_EQ(answer.status, 201) << table << ": " << answer.body;
    EXPECT_TRUE(stored(table, id)) << table;
  }
  // A change of a stored row is checked too, and through the save procedure.
  const std::string id = member_.userId + "-ok-invoices";
  // Aims at the invoice stored by the loop above, whose status is "issued"; the last read of this
  // invoice expects that value still, so a refused patch must leave the row as it was.
  auto patched = api_->patch("/rest/v1/invoices?id=eq." + id, Json{{"status", "weird"}});
  EXPECT_EQ(patched.status, 400) << patched.body;
  Json saved = invoice(member_.userId + "-saved");
  // Everything but the quantity is valid, so the 400 from the procedure comes from the same kind
  // of line the direct write was refused for.
  saved["lines"] = line({{"quantity", "x"}});
  auto viaSave = api_->rpc("invoice_save", Json{{"p_row", saved}});
  EXPECT_EQ(viaSave.status, 400) << viaSave.body;
  EXPECT_EQ(api_->get("/rest/v1/invoices?select=status&id=eq." + id).json(), Json::array({Json{{"status", "issued"}}}));

  // The server answers others as before.
  const Member other = TestBackend::get().newMember(1);
  EXPECT_EQ(TestBackend::get().api(other).get("/rest/v1/invoices?select=id").status, 200);
}

// Days out of the years 1900 to 9999, amounts past what cents hold, counts
// past an int, boxes that are no numbers and periods the application never
// writes are refused naming the column, and nothing is stored; the bounds
// themselves are taken, and the server still answers everybody.
TEST_F(RowShapes, DaysAmountsAndPeriodsOutOfBoundsAreRefusedNamingTheColumn) {
  // kMost times 100 is 9007199254740992, which is 2 to the power 53, and kPast is one hundredth
  // more. Doubles of this size lie 1/64 apart, so the two literals are still different values and
  // the bound can be tested from both sides.
  const double kMost = 90071992547409.92;
  const double kPast = 90071992547409.93;
  struct Case {
    const char* table;
    const char* column;
    Json value;
    const char* named;
  };
  const Json payment{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 100}};
  // Takes the object by value, so the shared payment, line or instalment stays valid for the next
  // case. The result is a list of one, which is why the expected places read [1].
  const auto one = [](Json object, const char* key, const Json& value) {
    object[key] = value;
    return Json::array({object});
  };
  const Json line{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}};
  const Json instalment{{"n", 1}, {"due", "2026-02-10"}, {"amount", 50.5}};
  // Each entry breaks one bound and names the text the message must contain. Counts past an int,
  // such as 3e9 against a largest int of 2147483647, expect a name joined by an underscore, like
  // fixed_assets_odometer, where the others expect table.column. 9007199254740993 is written as an
  // integer because a double cannot hold it and would round it to the accepted bound. The periods
  // show that the form depends on the table: 2026-T1 is refused for period_closings, while
  // atk_books takes 9999-T4.
  const std::vector<Case> refused = {
      {"journal_entries", "date", "infinity", "journal_entries.date"},
      {"journal_entries", "date", "294000-01-01", "journal_entries.date"},
      {"bank_transactions", "date", "1899-12-31", "bank_transactions.date"},
      {"bank_transactions", "amount", kPast, "bank_transactions.amount"},
      {"bank_accounts", "opening_balance", -1e308, "bank_accounts.opening_balance"},
      {"cash_movements", "date", "-infinity", "cash_movements.date"},
      {"cash_movements", "amount", 9007199254740993, "cash_movements.amount"},
      {"employees", "start_date", "infinity", "employees.start_date"},
      {"employees", "end_date", "294000-01-01", "employees.end_date"},
      {"employees", "contract_signed_on", "0044-03-15 BC", "employees.contract_signed_on"},
      {"employees", "gross_salary", 1e308, "employees.gross_salary"},
      {"employees", "weekly_hours", 1e10, "employees_weekly_hours"},
      {"payslips", "net", 1e308, "payslips.net"},
      {"payslips", "year", 294000, "payslips.year"},
      {"leave_requests", "from_date", "-infinity", "leave_requests.from_date"},
      {"leave_requests", "to_date", "infinity", "leave_requests.to_date"},
      {"leave_requests", "requested_on", "294000-03-01T09:00:00Z", "leave_requests.requested_on"},
      {"leave_requests", "decided_on", "infinity", "leave_requests.decided_on"},
      {"leave_requests", "days", -1e10, "leave_requests_days"},
      {"tax_agreements", "signed_on", "infinity", "tax_agreements.signed_on"},
      {"tax_agreements", "first_due", "1899-12-31", "tax_agreements.first_due"},
      {"tax_agreements", "total", 1e308, "tax_agreements.total"},
      {"tax_agreements", "down_percent", -1e308, "tax_agreements.down_percent"},
      {"tax_agreements", "instalments", one(instalment, "due", "0001-02-10"), "tax_agreements.instalments[1].due"},
      {"tax_agreements", "instalments", one(instalment, "paid_on", "1899-12-31"),
       "tax_agreements.instalments[1].paid_on"},
      {"tax_agreements", "instalments", one(instalment, "amount", 1e308), "tax_agreements.instalments[1].amount"},
      {"invoices", "date", "1899-12-31", "invoices.date"},
      {"invoices", "due_date", "0044-03-15", "invoices.due_date"},
      {"invoices", "created_at", "infinity", "invoices.created_at"},
      {"invoices", "gross", 1e308, "invoices.gross"},
      {"invoices", "owed", -1e308, "invoices.owed"},
      {"invoices", "net", -kPast, "invoices.net"},
      {"invoices", "lines", one(line, "expiry", "1899-12-31"), "invoices.lines[1].expiry"},
      {"invoices", "lines", one(line, "quantity", 1e308), "invoices.lines[1].quantity"},
      {"invoices", "lines", one(line, "unit_price", -1e308), "invoices.lines[1].unit_price"},
      {"invoices", "payments", one(payment, "date", "0001-01-01"), "invoices.payments[1].date"},
      {"invoices", "payments", one(payment, "amount", 1e308), "invoices.payments[1].amount"},
      {"items", "sale_price", 1e308, "items.sale_price"},
      {"items", "purchase_price", kPast, "items.purchase_price"},
      {"items", "stock", -1e308, "items.stock"},
      {"items", "barcodes", Json::array({Json{{"code", "1"}, {"qty", 1e308}}}), "items.barcodes[1].qty"},
      {"atk_books", "created_at", "infinity", "atk_books.created_at"},
      {"atk_books", "total", 1e308, "atk_books.total"},
      {"atk_books", "rows", Json::array({Json::array({"F-1", 1e308})}), "atk_books.rows[1][2]"},
      {"atk_books", "period", "2026-13", "atk_books.period"},
      {"atk_books", "period", "1899-T4", "atk_books.period"},
      {"atk_books", "period", "mars", "atk_books.period"},
      {"period_closings", "period", "2026-T1", "period_closings.period"},
      {"period_closings", "period", "2026-3", "period_closings.period"},
      {"period_closings", "period", "294000-01", "period_closings.period"},
      {"period_closings", "period", std::string(100000, '9'), "period_closings.period"},
      {"period_closings", "updated_at", "294000-01-01T00:00:00Z", "period_closings.updated_at"},
      {"account_mappings", "updated_at", "infinity", "account_mappings.updated_at"},
      {"declarations", "boxes", Json{{"TVSH 18 %", "1e308"}}, "declarations.boxes"},
      {"declarations", "boxes", Json{{"TVSH 18 %", Json::array({1})}}, "declarations.boxes"},
      {"declarations", "boxes", Json{{"TVSH 18 %", Json{{"a", 1}}}}, "declarations.boxes"},
      {"fixed_assets", "odometer", 3e9, "fixed_assets_odometer"},
      {"fixed_assets", "seats", -3e9, "fixed_assets_seats"},
      {"documents", "created_at", "infinity", "documents.created_at"},
      {"documents", "size", 10000000000000000, "documents.size"},
      {"document_stock_effects", "updated_at", "infinity", "document_stock_effects.updated_at"},
      {"vehicle_rentals", "returned_at", "infinity", "vehicle_rentals.returned_at"},
  };
  int number = 0;
  for (const Case& c : refused) {
    const std::string id = member_.userId + "-b" + std::to_string(++number);
    Json written = row(c.table, id);
    written[c.column] = c.value;
    if (std::string(c.table) == "documents") written["path"] = company_ + "/blerje/" + id + "-a.txt";
    const auto answer = api_->post(std::string("/rest/v1/") + c.table, written);
    // The texts are cut because one case sends a period of 100000 digits, which would otherwise
    // flood the output of a failed test.
    EXPECT_EQ(answer.status, 400) << c.named << " " << c.value.dump().substr(0, 40) << ": " << answer.body.substr(0, 300);
    EXPECT_NE(answer.json().value("message", "").find(c.named), std::string::npos)
        << c.named << ": " << answer.body.substr(0, 300);
    EXPECT_FALSE(stored(c.table, id)) << c.named;
  }

  // The bounds themselves, and a period of each form the application writes.
  const std::vector<Case> taken = {
      {"journal_entries", "date", "9999-12-31", ""},
      {"bank_transactions", "date", "1900-01-01", ""},
      {"bank_transactions", "amount", -kMost, ""},
      {"cash_movements", "amount", -9007199254740992, ""},
      {"employees", "gross_salary", kMost, ""},
      {"employees", "weekly_hours", 2147483647, ""},
      {"payslips", "year", 9999, ""},
      {"leave_requests", "requested_on", "9999-12-31T09:00:00Z", ""},
      {"tax_agreements", "instalments", one(instalment, "due", "1900-01-01"), ""},
      {"invoices", "date", "9999-12-31", ""},
      {"invoices", "payments", one(payment, "amount", kMost), ""},
      {"items", "stock", -kMost, ""},
      {"atk_books", "period", "9999-T4", ""},
      {"atk_books", "period", "1900-01", ""},
      {"period_closings", "period", "9999-12", ""},
      {"declarations", "boxes", Json{{"TVSH 18 %", kMost}, {"Blerjet", nullptr}}, ""},
      {"documents", "size", 9000000000000000, ""},
  };
  for (const Case& c : taken) {
    // The counter runs on from the refused cases, so an accepted row never meets an id already
    // tried.
    const std::string id = member_.userId + "-b" + std::to_string(++number);
    Json written = row(c.table, id);
    written[c.column] = c.value;
    if (std::string(c.table) == "documents") written["path"] = company_ + "/blerje/" + id + "-a.txt";
    const auto answer = api_->upsert(c.table, written);
    EXPECT_EQ(answer.status, 201) << c.table << "." << c.column << " " << c.value.dump() << ": " << answer.body;
  }

  // After all the extreme values the server must still be up, and a member of another firm must
  // get an empty list and not the journal entry stored by the loop above.
  EXPECT_EQ(TestBackend::get().api(member_).get("/health").status, 200);
  const Member other = TestBackend::get().newMember(1);
  const auto answered = TestBackend::get().api(other).get("/rest/v1/journal_entries?select=id");
  EXPECT_EQ(answered.status, 200) << answered.body;
  EXPECT_EQ(answered.json(), Json::array());
}

// Values at the bounds: an amount is kept in cents (1e-400 as 0.00, not as
// four hundred digits), a count is whole, and an instant written with an
// offset lies within the years 1900 to 9999 in UTC.
TEST_F(RowShapes, AmountsAreKeptInCentsCountsWholeAndInstantsWithinTheYearsInUtc) {
  // A direct connection reads the stored values as text made by the database. Through JSON numbers
  // 0.00 and 0 would look alike, and the kept decimals are what is tested here.
  db::Connection owner(TestBackend::get().conninfo());
  const Json payment{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 100}};
  const Json line{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}};
  const Json instalment{{"n", 1}, {"due", "2026-02-10"}, {"amount", 50.5}};
  const auto one = [](Json object, const char* key, const Json& value) {
    object[key] = value;
    return Json::array({object});
  };
  // Each value goes as written: "1e-400" is no double.
  struct Kept {
    const char* table;
    const char* column;
    const char* member;  // in the column's first element, or null for the column itself
    const char* written;
    const char* read;  // what is stored, as SQL over the row
    const char* stored;
  };
  // Amounts are rounded to two decimals: 10.005 becomes 10.01, 812.499 becomes 812.50 and 0.333
  // becomes 0.33. A tiny negative amount is kept as 0.00 without its sign. Unit prices and
  // quantities are not cut to cents: 1.1016949152542372 keeps ten decimals as 1.1016949153, and
  // 0.001 stays whole. The same holds for the sale price 1.1017 of an item.
  const std::vector<Kept> kept = {
      {"invoices", "gross", nullptr, "1e-400", "gross::text", "0.00"},
      {"invoices", "net", nullptr, "10.005", "net::text", "10.01"},
      {"invoices", "vat", nullptr, "0E-400", "vat::text", "0.00"},
      {"invoices", "payments", "amount", "1e-400", "payments -> 0 ->> 'amount'", "0.00"},
      {"invoices", "lines", "unit_price", "1.1016949152542372", "lines -> 0 ->> 'unit_price'", "1.1016949153"},
      {"invoices", "lines", "quantity", "0.001", "lines -> 0 ->> 'quantity'", "0.001"},
      {"bank_transactions", "amount", nullptr, "-1e-400", "amount::text", "0.00"},
      {"employees", "gross_salary", nullptr, "812.499", "gross_salary::text", "812.50"},
      {"payslips", "net", nullptr, "1e-400", "net::text", "0.00"},
      {"tax_agreements", "instalments", "amount", "0.333", "instalments -> 0 ->> 'amount'", "0.33"},
      {"items", "sale_price", nullptr, "1.1017", "sale_price::text", "1.1017"},
  };
  // A valid element for each list column, looked up by column name when a case changes a member
  // inside the list and not the column itself.
  const Json firsts{{"payments", payment}, {"lines", line}, {"instalments", instalment}};
  int number = 0;
  for (const Kept& c : kept) {
    const std::string id = member_.userId + "-k" + std::to_string(++number);
    Json written = row(c.table, id);
    // The text "@value@" marks the place of the number, because a Json built from a double could
    // not carry 1e-400: it would already be zero before it was sent.
    if (c.member) written[c.column] = one(firsts.at(c.column), c.member, "@value@");
    else written[c.column] = "@value@";
    std::string body = written.dump();
    // Replaces 9 characters, the seven of the marker and its two quotes, so the literal ends up as
    // a bare JSON number and not as a text. The marker must occur in the body, since replace()
    // throws when find() returns npos.
    body.replace(body.find("\"@value@\""), 9, c.written);
    const auto answer =
        httpRequest(TestBackend::get().port(), boost::beast::http::verb::post, std::string("/rest/v1/") + c.table,
                    api_->headers(), body);
    ASSERT_EQ(answer.status, 201) << c.table << "." << c.column << ": " << answer.body.substr(0, 300);
    // The read expression and the table come from the list above and become part of the statement;
    // only the id is a parameter. For the first case this is select gross::text from
    // public.invoices.
    const auto stored =
        owner.exec(std::string("select ") + c.read + " from public." + c.table + " where id = $1", {id});
    EXPECT_EQ(stored.text(0, 0), c.stored) << c.table << "." << c.column << " " << c.written;
    // The row reads back as the application reads it.
    EXPECT_EQ(api_->get(std::string("/rest/v1/") + c.table + "?id=eq." + id).json().size(), 1u);
  }

  struct Refused {
    const char* table;
    const char* column;
    Json value;
    const char* named;
  };
  // Instants are judged in UTC, not by the year they are written with. 9999-12-31T23:30:00-01:00
  // is half past midnight on the first day of the year 10000, and 1900-01-01T00:30:00+01:00 is
  // 23:30 on the last day of 1899. The due date with offset +00:01 misses the lower bound by a
  // single minute. Counts with a fraction are refused and not rounded, unlike the amounts above.
  const std::vector<Refused> refused = {
      {"employees", "weekly_hours", 0.001, "employees.weekly_hours is not a whole number"},
      {"employees", "annual_leave_days", 20.5, "employees.annual_leave_days is not a whole number"},
      {"leave_requests", "days", 0.001, "leave_requests.days is not a whole number"},
      {"fixed_assets", "odometer", 0.001, "fixed_assets.odometer is not a whole number"},
      {"fixed_assets", "seats", 4.5, "fixed_assets.seats is not a whole number"},
      {"atk_books", "rows_count", 0.001, "atk_books.rows_count is not a whole number"},
      {"tax_agreements", "months", 1.5, "tax_agreements.months is not a whole number"},
      {"invoices", "date", "9999-12-31T23:30:00-01:00", "invoices.date is out of range"},
      {"invoices", "created_at", "1900-01-01T00:30:00+01:00", "invoices.created_at is out of range"},
      {"invoices", "payments", one(payment, "date", "9999-12-31T23:30:00-01:00"), "invoices.payments[1].date"},
      {"invoices", "lines", one(line, "expiry", "9999-12-31T12:00:00-12:00"), "invoices.lines[1].expiry"},
      {"tax_agreements", "instalments", one(instalment, "due", "1900-01-01T00:00:00+00:01"),
       "tax_agreements.instalments[1].due"},
      {"leave_requests", "requested_on", "9999-12-31T23:30:00-01:00", "leave_requests.requested_on"},
  };
  for (const Refused& c : refused) {
    const std::string id = member_.userId + "-k" + std::to_string(++number);
    Json written = row(c.table, id);
    written[c.column] = c.value;
    const auto answer = api_->post(std::string("/rest/v1/") + c.table, written);
    EXPECT_EQ(answer.status, 400) << c.named << ": " << answer.body.substr(0, 300);
    EXPECT_NE(answer.body.find(c.named), std::string::npos) << c.named << ": " << answer.body.substr(0, 300);
    EXPECT_FALSE(stored(c.table, id)) << c.named;
  }
  // The last instants within the years, however written.
  for (const char* instant : {"9999-12-31T23:30:00+01:00", "9999-12-31T23:59:59Z", "1900-01-01T00:30:00-01:00"}) {
    const std::string id = member_.userId + "-k" + std::to_string(++number);
    Json written = row("invoices", id);
    // In UTC these are 22:30 and 23:59:59 on the last day of 9999 and 01:30 on the first day of
    // 1900, so all lie inside although two are written with an offset.
    written["date"] = instant;
    EXPECT_EQ(api_->post("/rest/v1/invoices", written).status, 201) << instant;
  }

  const Member other = TestBackend::get().newMember(1);
  EXPECT_EQ(TestBackend::get().api(other).get("/rest/v1/invoices?select=id").json(), Json::array());
}

// A row stored before a bound still loads, and an edit of its other columns
// is taken, also when the whole row is written back as the application does;
// the old value is refused only once it is changed.
TEST_F(RowShapes, ARowStoredBeforeABoundTakesAnEditOfItsOtherColumns) {
  db::Connection owner(TestBackend::get().conninfo());
  // In this mode PostgreSQL does not fire ordinary triggers, foreign key checks included, so a row
  // that the API would refuse can be planted. Check constraints still apply, so an old value must
  // pass those. The setting belongs to this session alone; requests through the API run on other
  // connections and are still checked.
  owner.exec("set session_replication_role = replica");
  struct Case {
    const char* table;
    const char* column;
    Json old;
    Json changed;  // another value as far out of bounds
    const char* other;
    Json edit;
  };
  const auto lines = [](const Json& quantity) {
    return Json::array({Json{{"id", "l1"}, {"quantity", quantity}, {"unit_price", 100}}});
  };
  const auto plan = [](const Json& n) { return Json::array({Json{{"n", n}, {"due", "2026-02-10"}, {"amount", 5}}}); };
  // The old and the changed value are both out of bounds but differ, so a refusal of the second
  // cannot be mistaken for an unchanged write. The two dates are 00:30 and 01:00 UTC on the first
  // day of the year 10000. The edited column is a different one, and its new value is valid.
  const std::vector<Case> cases = {
      {"invoices", "lines", lines(1e300), lines(2e300), "status", "paid"},
      {"invoices", "date", "9999-12-31T23:30:00-01:00", "9999-12-31T23:00:00-02:00", "number", "F-2026-002"},
      {"invoices", "gross", 1e300, 2e300, "status", "paid"},
      {"tax_agreements", "instalments", plan(1.5), plan(2.5), "number", "MA-3"},
      {"tax_agreements", "months", 1000, 2000, "status", "broken"},
      {"employees", "weekly_hours", 37.5, 38.5, "name", "Besa B."},
      {"atk_books", "period", "mars", "prill", "total", 12},
      {"period_closings", "period", "2026-3", "2026-4", "stage", "review"},
      {"declarations", "boxes", Json{{"TVSH 18 %", "x"}}, Json{{"TVSH 18 %", "y"}}, "status", "submitted"},
  };
  int number = 0;
  for (const Case& c : cases) {
    const std::string id = member_.userId + "-old" + std::to_string(++number);
    Json written = row(c.table, id);
    written[c.column] = c.old;
    std::string columns;
    // Lists only the columns the row has, and the same list serves the insert and the select.
    // json_populate_record yields null for keys it does not find, so selecting all columns would
    // write nulls where the table has defaults.
    for (const auto& [key, value] : written.items()) columns += (columns.empty() ? "" : ", ") + ("\"" + key + "\"");
    owner.exec(std::string("insert into public.") + c.table + " (" + columns + ") select " + columns +
                   " from json_populate_record(null::public." + c.table + ", $1::json)",
               {written.dump()});
    const std::string target = std::string("/rest/v1/") + c.table + "?id=eq." + id;
    // The old row must be readable through the API first, or the writes below would have nothing
    // to act on.
    ASSERT_EQ(api_->get(target).json().size(), 1u) << c.table << "." << c.column;

    // Names only the other column, so the out-of-bounds value is not part of the request at all.
    const auto patched = api_->patch(target, Json{{c.other, c.edit}});
    EXPECT_EQ(patched.status, 204) << c.table << "." << c.column << ": " << patched.body.substr(0, 300);
    // The whole row written back, as the application saves an edit.
    Json whole = written;
    // Here the old value travels with the edit. It must be let through because it equals what is
    // stored, not because it is absent.
    whole[c.other] = c.edit;
    const auto upserted = api_->upsert(c.table, whole);
    // Any 2xx status will do, as the row already exists and the answer may differ from that of a
    // new one.
    EXPECT_EQ(upserted.status / 100, 2) << c.table << "." << c.column << ": " << upserted.body.substr(0, 300);
    EXPECT_EQ(api_->get(target).json().at(0).at(c.other), c.edit) << c.table << "." << c.column;
    // Changed, the value is checked.
    EXPECT_EQ(api_->patch(target, Json{{c.column, c.changed}}).status, 400) << c.table << "." << c.column;
  }
  const Member other = TestBackend::get().newMember(1);
  EXPECT_EQ(TestBackend::get().api(other).get("/rest/v1/invoices?select=id").status, 200);
}

// Every day, time and amount column of a company table that a caller may
// write is bounded: the days by a days_within_years trigger naming them, the
// amounts and counts (numeric and bigint) by a minimum and a maximum in the
// table's shape or by a check of that column alone with finite bounds on
// both sides.
TEST(RowShapesSchema, EveryDayAndAmountACallerWritesIsBounded) {
  db::Connection owner(TestBackend::get().conninfo());
  // Yields the table, the column, whether it is a day, whether a trigger covers it, and whether it
  // has bounds. The trigger arguments are stored as bytes with a zero after each; the escape
  // encoding shows that zero as \000, and splitting there gives the column names. A shape counts
  // only with both min and max, and a table without a shape gives false through coalesce. A check
  // counts only if it concerns this column alone, compares in both directions and does not mention
  // Infinity. Tables qualify by having a company_id column.
  const auto columns = owner.exec(
      "select c.relname, a.attname, format_type(a.atttypid, a.atttypmod) in ('date', 'timestamp with time zone'),"
      "       exists (select 1 from pg_trigger t join pg_proc f on f.oid = t.tgfoid"
      "                where t.tgrelid = c.oid and f.proname = 'days_within_years'"
      "                  and a.attname = any (string_to_array(encode(t.tgargs, 'escape'), '\\000'))),"
      "       coalesce((select s.shape -> a.attname ? 'min' and s.shape -> a.attname ? 'max'"
      "                   from public.row_shapes s where s.table_name = c.relname), false)"
      "       or exists (select 1 from pg_constraint k where k.conrelid = c.oid and k.contype = 'c'"
      "                    and k.conkey = array[a.attnum] and pg_get_constraintdef(k.oid) ~ '<'"
      "                    and pg_get_constraintdef(k.oid) ~ '>' and pg_get_constraintdef(k.oid) !~ 'Infinity')"
      "  from pg_class c join pg_namespace n on n.oid = c.relnamespace"
      "  join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped"
      " where n.nspname = 'public' and c.relkind in ('r', 'p')"
      "   and exists (select 1 from pg_attribute k where k.attrelid = c.oid and k.attname = 'company_id'"
      "               and not k.attisdropped)"
      "   and format_type(a.atttypid, a.atttypmod) in ('date', 'timestamp with time zone', 'numeric', 'bigint')"
      "   and (has_column_privilege('vantorel_user', c.oid, a.attnum, 'INSERT')"
      "        or has_column_privilege('vantorel_user', c.oid, a.attnum, 'UPDATE'))"
      " order by 1, 2");
  // Guards against a query that finds too little, for example after a role or type name changes:
  // with no rows the loop below would pass without checking anything.
  EXPECT_GE(columns.rows(), 60);
  for (int i = 0; i < columns.rows(); ++i) {
    const std::string column = columns.text(i, 0) + "." + columns.text(i, 1);
    // The server sets it, whatever is written.
    if (column == "cash_movements.created_at") continue;
    // The query works out both flags for every column, but only the one that fits its type counts:
    // the trigger for days and instants, the minimum and maximum for amounts and counts.
    if (columns.flag(i, 2)) {
      EXPECT_TRUE(columns.flag(i, 3)) << column << " is a day no trigger keeps within the years";
    } else {
      EXPECT_TRUE(columns.flag(i, 4)) << column << " is an amount its shape does not bound";
    }
  }
}

}  // namespace vts::test
