#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

class RowShapes : public OneCompanyTest {
 protected:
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
      row["rows"] = Json::array({Json::array({"F-1", 118.0, nullptr})});
    }
    if (table == "period_closings") row["period"] = "2026-01";
    return row;
  }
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
  auto line = [](Json changes) {
    Json written{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}};
    written.update(changes);
    return Json::array({written});
  };
  const Json payment{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 100}};
  auto paymentWith = [&](const char* key, const Json& value) {
    Json changed = payment;
    if (value.is_null()) changed.erase(key);
    else changed[key] = value;
    return Json::array({changed});
  };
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
    const std::string id = member_.userId + "-r" + std::to_string(++number);
    Json written = row(c.table, id);
    if (std::string(c.table) == "declarations") {
      written["type"] = "TV";
      written["period"] = "2026-01";
    }
    written[c.column] = c.value;
    auto answer = api_->upsert(c.table, written);
    EXPECT_EQ(answer.status, 400) << c.refusal << ": " << answer.body;
    EXPECT_EQ(answer.json().value("code", ""), "23514") << c.refusal;
    EXPECT_NE(answer.json().value("message", "").find(c.refusal), std::string::npos) << answer.body;
    EXPECT_FALSE(stored(c.table, id)) << c.refusal;
  }

  for (const char* table : {"invoices", "items", "partners", "tax_agreements", "atk_books", "period_closings"}) {
    const std::string id = member_.userId + "-ok-" + table;
    auto answer = api_->upsert(table, row(table, id));
    EXPECT_EQ(answer.status, 201) << table << ": " << answer.body;
    EXPECT_TRUE(stored(table, id)) << table;
  }
  // A change of a stored row is checked too, and through the save procedure.
  const std::string id = member_.userId + "-ok-invoices";
  auto patched = api_->patch("/rest/v1/invoices?id=eq." + id, Json{{"status", "weird"}});
  EXPECT_EQ(patched.status, 400) << patched.body;
  Json saved = invoice(member_.userId + "-saved");
  saved["lines"] = line({{"quantity", "x"}});
  auto viaSave = api_->rpc("invoice_save", Json{{"p_row", saved}});
  EXPECT_EQ(viaSave.status, 400) << viaSave.body;
  EXPECT_EQ(api_->get("/rest/v1/invoices?select=status&id=eq." + id).json(), Json::array({Json{{"status", "issued"}}}));

  // The server answers others as before.
  const Member other = TestBackend::get().newMember(1);
  EXPECT_EQ(TestBackend::get().api(other).get("/rest/v1/invoices?select=id").status, 200);
}

}  // namespace vts::test
