/*
 * Checks over HTTP what the server stores, refuses and hides for vehicle rentals: round trips,
 * separation of firms, malformed and absurd values, numbering, and overlapping bookings of one
 * car. Tests start from the valid row that rental() builds and change single columns with with(),
 * so that a refusal points at the changed value. The fixture makes two new firms for each test,
 * and row ids begin with a company id, which keeps tests apart in the one shared database.
 * Refusals are mostly checked twice, by the status and by reading back that nothing was stored.
 */
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// A valid reserved rental from 1 to 4 July 2025, 08:00 UTC. Several tests rely on these values:
// 54000 km out is the floor for km_in, and the pickup and due times are the edges of the overlap
// cases. Columns left out, such as note and payment_method, are filled in on the server's side.
Json rental(const std::string& id, const std::string& company, const std::string& asset) {
  return Json{{"id", id},
              {"company_id", company},
              {"number", ""},
              {"asset_id", asset},
              {"partner_id", nullptr},
              {"partner_name", "Arben Gashi"},
              {"picked_at", "2025-07-01T08:00:00.000Z"},
              {"due_at", "2025-07-04T08:00:00.000Z"},
              {"returned_at", nullptr},
              {"daily_rate", 35.5},
              {"km_out", 54000},
              {"status", "reserved"},
              {"extras_items", Json::parse(R"([{"name":"GPS","amount":5.55},{"amount":1,"name":"Wi-Fi"}])")}};
}

// Adds a second, unrelated firm with its own API client, and a car and a customer that belong to
// the first firm.
class VehicleRentals : public OneCompanyTest {
 protected:
  void SetUp() override {
    OneCompanyTest::SetUp();
    other_ = TestBackend::get().newMember(1);
    otherApi_ = std::make_unique<ApiClient>(TestBackend::get().api(other_));
    car_ = company_ + "-car";
    // Dividing by 100 accepts any 2xx status, whether the upsert reports a new row or a changed
    // one.
    ASSERT_EQ(api_->upsert("fixed_assets", Json{{"id", car_}, {"company_id", company_}, {"name", "Golf"},
                                                {"purchase_date", "2024-03-15"}, {"category", "vehicles"}})
                  .status / 100,
              2);
    customer_ = company_ + "-customer";
    ASSERT_EQ(api_->upsert("partners", Json{{"id", customer_}, {"company_id", company_}, {"name", "Arben"}}).status / 100, 2);
  }

  // Reads as the first member, so it counts rows that this member can see: 1 or 0 for an id.
  int count(const std::string& id) { return static_cast<int>(api_->get("/rest/v1/vehicle_rentals?id=eq." + id).json().size()); }

  Member other_;
  std::unique_ptr<ApiClient> otherApi_;
  std::string car_;
  std::string customer_;
};

}  // namespace

TEST_F(VehicleRentals, RowsReadBackAsWrittenWithTimesAsInstants) {
  const std::string id = company_ + "-r1";
  ASSERT_EQ(api_->upsert("vehicle_rentals", rental(id, company_, car_)).status, 201);
  const Json row = api_->get("/rest/v1/vehicle_rentals?id=eq." + id).json().at(0);
  // The second item has amount before name, so comparing the dumped text also checks that the
  // order of keys survives, along with 5.55 as written.
  EXPECT_EQ(row.at("extras_items").dump(), R"([{"name":"GPS","amount":5.55},{"amount":1,"name":"Wi-Fi"}])");
  EXPECT_TRUE(row.at("partner_id").is_null());
  // rental() does not send this column, so the value is the default.
  EXPECT_EQ(row.at("payment_method"), "cash");
  EXPECT_EQ(row.at("km_out"), 54000);
  const std::string picked = row.at("picked_at").get<std::string>();
  // The first 19 characters end at the seconds, which leaves out fractions and the offset; the
  // offset is checked separately as +00.
  EXPECT_EQ(picked.substr(0, 19), "2025-07-01T08:00:00") << picked;
  EXPECT_NE(picked.find("+00"), std::string::npos) << picked;
}

TEST_F(VehicleRentals, AnotherFirmNeitherReadsWritesNorNamesTheRows) {
  const std::string id = company_ + "-r2";
  ASSERT_EQ(api_->upsert("vehicle_rentals", rental(id, company_, car_)).status, 201);
  // Foreign rows are filtered out, not reported: the answer is an empty list instead of an error.
  EXPECT_EQ(otherApi_->get("/rest/v1/vehicle_rentals?id=eq." + id).json(), Json::array());
  // An upsert on an existing id could overwrite the row; the last check of this test reads the
  // note back as the first member to see that it did not.
  EXPECT_GE(otherApi_->upsert("vehicle_rentals", with(rental(id, company_, car_), "note", "taken")).status, 400);
  // A rental of its own company naming the first firm's car or customer.
  const std::string theirs = other_.companies.at(0) + "-r";
  EXPECT_GE(otherApi_->upsert("vehicle_rentals", rental(theirs, other_.companies.at(0), car_)).status, 400);
  // No asset called own-car is created, but the overlap test stores a rental for a car that was
  // never created either, so here the foreign customer is what has to be refused.
  EXPECT_GE(otherApi_->upsert("vehicle_rentals",
                              with(rental(theirs, other_.companies.at(0), "own-car"), "partner_id", customer_))
                .status,
            400);
  EXPECT_EQ(otherApi_->get("/rest/v1/vehicle_rentals?id=eq." + theirs).json(), Json::array());
  EXPECT_GE(otherApi_->rpc("rental_number_next", Json{{"p_company", company_}, {"p_year", 2025}}).status, 400);
  // No session, a forged token.
  EXPECT_GE(TestBackend::get().api().rpc("rental_number_next", Json{{"p_company", company_}, {"p_year", 2025}}).status,
            400);
  // One extra character spoils the token's signature, which must give 401 and not an empty list.
  EXPECT_EQ(TestBackend::get().api(member_.accessToken() + "x").get("/rest/v1/vehicle_rentals").status, 401);
  EXPECT_EQ(api_->get("/rest/v1/vehicle_rentals?id=eq." + id).json().at(0).at("note"), "");
}

TEST_F(VehicleRentals, MalformedRowsAreRefusedAndStoreNothing) {
  const std::string id = company_ + "-bad";
  // Each row has one bad value: a day that does not exist, text that is no time, infinity, a
  // missing due time, a decimal comma, a word for a number, text in place of a list, and a list
  // with a 64 KiB name.
  const std::vector<Json> refused = {
      with(rental(id, company_, car_), "picked_at", "2025-02-30T10:00:00Z"),
      with(rental(id, company_, car_), "picked_at", "next week"),
      with(rental(id, company_, car_), "returned_at", "infinity"),
      with(rental(id, company_, car_), "due_at", nullptr),
      with(rental(id, company_, car_), "daily_rate", "35,50"),
      with(rental(id, company_, car_), "km_in", "many"),
      with(rental(id, company_, car_), "extras_items", "GPS"),
      with(rental(id, company_, car_), "extras_items",
           Json::array({Json{{"name", std::string(64 * 1024, 'x')}, {"amount", 1}}})),
  };
  for (const Json& row : refused) {
    const auto answer = api_->upsert("vehicle_rentals", row);
    EXPECT_EQ(answer.status, 400) << row.dump().substr(row.dump().size() > 400 ? 400 : 0, 300) << " "
                                  << answer.body.substr(0, 200);
  }
  // Twenty mebibytes in one list: refused before or by the table.
  Json huge = rental(id, company_, car_);
  huge["extras_items"] = Json::array();
  const std::string name(1024, 'x');
  // 20 * 1024 items with a name of 1024 bytes each make 20 MiB of names alone.
  for (int i = 0; i < 20 * 1024; ++i) huge["extras_items"].push_back(Json{{"name", name}, {"amount", 1}});
  EXPECT_GE(api_->upsert("vehicle_rentals", huge).status, 400);
  // The refused rows all share this id, so one count covers them, the huge one included.
  EXPECT_EQ(count(id), 0);
  // The server must still answer after the oversized request.
  EXPECT_EQ(httpGet(TestBackend::get().port(), "/health").status, 200);
}

TEST_F(VehicleRentals, ConcurrentNumbersOfOneYearNeverRepeat) {
  // Closed rentals of one car, which may share their days.
  const auto closed = [&](const std::string& id, const char* number) {
    // The closed status takes the rental out of the overlap rule, so that a refusal here can only
    // be about the number.
    return with(with(rental(id, company_, car_), "number", number), "status", "closed");
  };
  // Sets the starting point for 2026: the next number has to be 00042.
  ASSERT_EQ(api_->upsert("vehicle_rentals", closed(company_ + "-n", "QV-2026-00041")).status, 201);
  std::vector<std::future<std::string>> running;
  for (int i = 0; i < 8; ++i)
    running.push_back(std::async(std::launch::async, [this] {
      // The call stores no rental, yet the eight answers must differ, so a number counts as used
      // once it is handed out. The body is a JSON string, which is why the expected values include
      // quotes.
      return api_->rpc("rental_number_next", Json{{"p_company", company_}, {"p_year", 2026}}).body;
    }));
  std::set<std::string> numbers;
  for (auto& number : running) numbers.insert(number.get());
  // The set drops repeats, so a size of 8 means eight different numbers; starting after 00041 they
  // run from 00042 to 00049.
  EXPECT_EQ(numbers.size(), 8u);
  EXPECT_TRUE(numbers.count("\"QV-2026-00042\"") && numbers.count("\"QV-2026-00049\""));
  // Each year counts for itself: 2025 has no numbers yet and starts at 00001, whatever 2026 has
  // reached.
  EXPECT_EQ(api_->rpc("rental_number_next", Json{{"p_company", company_}, {"p_year", 2025}}).body, "\"QV-2025-00001\"");
  EXPECT_EQ(api_->rpc("rental_number_next", Json{{"p_company", company_}, {"p_year", 99999}}).status, 400);
  // A number given once is refused a second time in the company.
  ASSERT_EQ(api_->upsert("vehicle_rentals", closed(company_ + "-a", "QV-2026-00050")).status, 201);
  // Any 4xx will do, but a 5xx would not: a repeated number is the caller's error.
  EXPECT_EQ(api_->upsert("vehicle_rentals", closed(company_ + "-b", "QV-2026-00050")).status / 100, 4);
  EXPECT_EQ(count(company_ + "-b"), 0);
}

}  // namespace vts::test

namespace vts::test {

TEST_F(VehicleRentals, ALiveRentalOfACarOverlapsNoOtherLiveRentalOfIt) {
  // This reservation holds the car from 1 July to 4 July, 08:00. Its number is set so that the
  // refusals below can be checked for naming it.
  ASSERT_EQ(api_->upsert("vehicle_rentals", with(rental(company_ + "-held", company_, car_), "number", "QV-2025-00007"))
                .status,
            201);
  struct Case {
    const char* name;
    const char* picked;
    const char* due;
    const char* status;
    std::string car;
    bool stored;
  };
  // The end of a rental is not part of it: one due at 08:00 on 1 July may meet one picked up at
  // that instant, while a pickup at 07:59 on 4 July is a minute too early. Reserved and open
  // rentals block the car; closed and cancelled ones do not. Stored rows stay for the later cases,
  // so a new case must not clash with them by accident.
  const Case cases[] = {
      {"ends as it begins", "2025-06-30T08:00:00Z", "2025-07-01T08:00:00Z", "reserved", car_, true},
      {"a minute over", "2025-07-04T07:59:00Z", "2025-07-06T08:00:00Z", "open", car_, false},
      {"inside", "2025-07-02T08:00:00Z", "2025-07-03T08:00:00Z", "reserved", car_, false},
      {"closed", "2025-07-02T08:00:00Z", "2025-07-03T08:00:00Z", "closed", car_, true},
      {"cancelled", "2025-07-02T08:00:00Z", "2025-07-03T08:00:00Z", "cancelled", car_, true},
      {"another car", "2025-07-02T08:00:00Z", "2025-07-03T08:00:00Z", "open", company_ + "-car2", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = company_ + "-c" + std::to_string(++n);
    Json row = rental(id, company_, c.car);
    row["picked_at"] = c.picked;
    row["due_at"] = c.due;
    row["status"] = c.status;
    const auto answer = api_->upsert("vehicle_rentals", row);
    EXPECT_EQ(answer.status == 201, c.stored) << c.name << " " << answer.body;
    EXPECT_EQ(count(id), c.stored ? 1 : 0) << c.name;
    if (!c.stored) {
      // The answer must name the rental that is in the way, not just refuse.
      EXPECT_NE(answer.body.find("QV-2025-00007"), std::string::npos) << c.name << " " << answer.body;
    }
  }
  // Saved again, a rental never clashes with itself.
  EXPECT_EQ(api_->upsert("vehicle_rentals", with(rental(company_ + "-held", company_, car_), "note", "again")).status / 100,
            2);

  // Eight desks booking one car for the same days at once: one of them.
  const std::string car = company_ + "-car3";
  std::vector<std::future<int>> running;
  for (int i = 0; i < 8; ++i)
    running.push_back(std::async(std::launch::async, [this, car, i] {
      // Different ids keep the upserts from merging into one row, which would hide a double
      // booking.
      return api_->upsert("vehicle_rentals", rental(company_ + "-race" + std::to_string(i), company_, car)).status;
    }));
  int stored = 0;
  for (auto& status : running) stored += status.get() == 201 ? 1 : 0;
  EXPECT_EQ(stored, 1);
  // Counted by car, not by id, since any of the eight may have won.
  EXPECT_EQ(api_->get("/rest/v1/vehicle_rentals?asset_id=eq." + car).json().size(), 1u);
}

}  // namespace vts::test

namespace vts::test {

// Amounts no one meant, spans that run backwards and times or km the desk
// cannot read are refused naming the column, and stored nothing; the car and
// its sale alike. Every member of the firm still reads the company's rentals.
TEST_F(VehicleRentals, AbsurdAmountsSpansAndTimesAreRefusedNamingTheColumn) {
  // One of the three rows the firm must still be able to read at the end.
  const std::string kept = company_ + "-kept";
  ASSERT_EQ(api_->upsert("vehicle_rentals", with(rental(kept, company_, car_), "status", "closed")).status, 201);
  struct Case {
    const char* column;
    Json value;
  };
  // Each case changes one column of the valid row. Spans are measured from the pickup at 08:00 on
  // 1 July, so a due time at that same instant is refused as well as an earlier one. A km_in of
  // 53999 is one below km_out. The amount ending in .93 is one hundredth above the deposit that is
  // accepted further down.
  const std::vector<Case> cases = {
      {"daily_rate", -35.5},
      {"deposit", -100},
      {"extras", -50},
      {"discount_percent", 150},
      {"discount_percent", -10},
      {"extras_items", Json::parse(R"([{"name":"GPS","amount":-5}])")},
      {"km_out", 2000000000},
      {"km_in", 53999},
      {"km_limit", -1},
      {"due_at", "2025-06-30T08:00:00Z"},
      {"due_at", "2025-07-01T08:00:00Z"},
      {"returned_at", "2025-06-30T08:00:00Z"},
      {"picked_at", "294000-07-01T08:00:00Z"},
      {"due_at", "294000-07-04T08:00:00Z"},
      {"picked_at", "1899-12-31T08:00:00Z"},
      {"daily_rate", 1e308},
      {"deposit", 1e308},
      {"extras", 90071992547409.93},
      {"extras_items", Json::parse(R"([{"name":"GPS","amount":5},{"name":"Ski","amount":1e308}])")},
  };
  const std::string id = company_ + "-absurd";
  for (const Case& c : cases) {
    // Closed, so that the row competes with no other rental for the car and the refusal comes from
    // the changed column.
    const auto answer = api_->upsert("vehicle_rentals", with(with(rental(id, company_, car_), "status", "closed"),
                                                             c.column, c.value));
    EXPECT_EQ(answer.status, 400) << c.column << " " << c.value.dump() << " " << answer.body.substr(0, 300);
    // The answer must contain table and column, for example vehicle_rentals.km_in. A pickup in the
    // year 294000 also lies after the due time, and still has to be reported as picked_at.
    EXPECT_NE(answer.body.find(std::string("vehicle_rentals.") + c.column), std::string::npos)
        << c.column << " " << answer.body.substr(0, 300);
  }
  EXPECT_EQ(count(id), 0);
  // A return at the pickup's instant, the bounds themselves and the years'
  // edges are taken.
  Json edge = with(rental(id, company_, car_), "status", "closed");
  // Unlike due_at, returned_at may equal the pickup.
  edge["returned_at"] = edge["picked_at"];
  edge["discount_percent"] = 100;
  edge["km_in"] = 10000000;
  edge["due_at"] = "9999-12-31T08:00:00Z";
  edge["deposit"] = 90071992547409.92;
  EXPECT_EQ(api_->upsert("vehicle_rentals", edge).status, 201);

  // Reservations: 13 July to 1 July beside a car held 12 to 14 July.
  ASSERT_EQ(api_->upsert("vehicle_rentals", with(with(with(rental(company_ + "-held", company_, car_), "picked_at",
                                                                 "2025-07-12T08:00:00Z"),
                                                       "due_at", "2025-07-14T08:00:00Z"),
                                                  "number", "QV-2025-00009"))
                .status,
            201);
  // Two things are wrong with this row: it ends before it begins, and its pickup on 13 July falls
  // within the days the car is held. The answer must still be a 400, with nothing stored.
  const auto reversed = api_->upsert(
      "vehicle_rentals",
      with(with(rental(company_ + "-back", company_, car_), "picked_at", "2025-07-13T08:00:00Z"), "due_at",
           "2025-07-01T08:00:00Z"));
  EXPECT_EQ(reversed.status, 400) << reversed.body;
  EXPECT_EQ(count(company_ + "-back"), 0);

  // The car: a negative or endless daily rate, sale price or cost, or a day
  // out of the years.
  for (const auto& [column, value] : std::vector<std::pair<std::string, Json>>{{"daily_rate", -35},
                                                                                {"sold_price", -11800},
                                                                                {"daily_rate", 1e308},
                                                                                {"cost", -1e308},
                                                                                {"purchase_date", "294000-03-15"},
                                                                                {"service_until", "infinity"},
                                                                                {"sold_on", "1899-12-31"}}) {
    // The row is valid but for the one column set below, and uses the id of the stored car, so the
    // checks have to hold for a change to an existing asset.
    Json car{{"id", car_}, {"company_id", company_}, {"name", "Golf"}, {"purchase_date", "2024-03-15"},
             {"category", "vehicles"}};
    car[column] = value;
    const auto answer = api_->upsert("fixed_assets", car);
    EXPECT_EQ(answer.status, 400) << column << " " << answer.body.substr(0, 300);
    EXPECT_NE(answer.body.find("fixed_assets." + column), std::string::npos) << answer.body.substr(0, 300);
  }

  // Starts in a new firm of its own with no companies, and is then moved to the first member's
  // firm.
  Member colleague = TestBackend::get().newMember(0);
  {
    db::Connection owner(TestBackend::get().conninfo());
    // Written straight to the database, past the API, since the move is only preparation and not
    // what is tested.
    owner.exec("update public.profiles set team_id = $1 where id = $2", {member_.firmId, colleague.userId});
  }
  // Replaces the session from newMember(), which was issued before the move.
  colleague.session = TestBackend::get().signIn(colleague.email, colleague.password);
  for (const Member* reader : {static_cast<const Member*>(&member_), static_cast<const Member*>(&colleague)}) {
    const auto listed = TestBackend::get().api(*reader).get("/rest/v1/vehicle_rentals?company_id=eq." + company_);
    ASSERT_EQ(listed.status, 200) << listed.body.substr(0, 300);
    // The three are -kept, -absurd, which was stored by the accepted edge row, and -held. The
    // reversed -back row must not appear.
    EXPECT_EQ(listed.json().size(), 3u) << listed.body.substr(0, 300);
  }
}

}  // namespace vts::test
