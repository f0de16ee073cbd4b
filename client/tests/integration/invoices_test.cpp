#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/supabase_invoices_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

// Firm A's company with one issued invoice of 100.00 without payments, and
// firm B beside it.
class HostedInvoices : public ::testing::Test {
 protected:
  void SetUp() override {
    clientA_ = signedIn(accounts().ownerA);
    clientB_ = signedIn(accounts().ownerB);
    companyA_ = newCompany(*clientA_, accounts().ownerA.firmId);
    companyB_ = newCompany(*clientB_, accounts().ownerB.firmId);
    invoice_ = {.id = newId(),
                .companyId = companyA_,
                .number = "F-2026-001",
                .partnerName = "Drita SH.P.K.",
                .date = QDate(2026, 3, 1),
                .dueDate = QDate(2026, 3, 31),
                .status = InvoiceStatus::issued,
                .lines = {{.id = newId(), .quantity = 1, .unitPrice = 100, .vatRate = VatRate::exempt}},
                .docType = DocType::saleLocal};
    waitFor(repository(clientA_)->upsert(invoice_));
  }

  std::shared_ptr<SupabaseInvoicesRepository> repository(const std::shared_ptr<HostedClient>& client) {
    return std::make_shared<SupabaseInvoicesRepository>(client, std::make_shared<const InvoiceCodec>(),
                                                        StreamController<RefreshEvent>({.broadcast = true}));
  }

  Json rowsOf(HostedClient& client, const QString& column, const QString& value) {
    RestQuery query("invoices");
    query.eq(column, value);
    return waitFor(client.select(query)).toJson();
  }
  Json storedRow() {
    const Json rows = rowsOf(*clientA_, "id", invoice_.id);
    return rows.size() == 1 ? rows[0] : Json();
  }
  Invoice stored() { return codec_.fromRow(storedRow()); }

  Future<void> addPaymentAs(HostedClient& client, const QString& invoiceId, Json payment) {
    Future<Json> adding =
        client.rpc("invoice_add_payment", {{"p_invoice", invoiceId.toStdString()}, {"p_payment", std::move(payment)}});
    co_await adding;
  }

  static Future<void> saved(Future<Invoice> saving) { co_await saving; }

  InvoiceCodec codec_;
  std::shared_ptr<HostedClient> clientA_, clientB_;
  QString companyA_, companyB_;
  Invoice invoice_;
};

TEST_F(HostedInvoices, AFirmsInvoiceIsInvisibleToAnotherFirm) {
  Invoice read = stored();
  EXPECT_TRUE(read.createdAt) << "the server stamps the row";
  read.createdAt.reset();
  EXPECT_EQ(read, invoice_);
  EXPECT_EQ(rowsOf(*clientB_, "id", invoice_.id), Json::array());
  EXPECT_EQ(rowsOf(*clientB_, "company_id", companyA_), Json::array());

  // B's live list of A's company stays empty while A's own hears A's next
  // invoice, saved as the invoices controller saves.
  auto ofA = repository(clientA_);
  auto ofB = repository(clientB_);
  StreamRecorder<QList<Invoice>> heardByA, heardByB;
  const Subscription listeningA = heardByA.listenTo(ofA->watch(companyA_));
  const Subscription listeningB = heardByB.listenTo(ofB->watch(companyA_));
  ASSERT_TRUE(runEventsUntil([&] { return !heardByA.values.empty() && !heardByB.values.empty(); }));
  Invoice next = invoice_;
  next.id = newId();
  next.number = "F-2026-002";
  ASSERT_TRUE(writeUntilHeard([&] { return saved(ofA->save(next)); },
                              [&] {
                                const QList<Invoice>& last = heardByA.values.back();
                                return std::any_of(last.begin(), last.end(),
                                                   [&](const Invoice& each) { return each.id == next.id; });
                              }));
  runEventsUntil([] { return false; }, liveListQuiet);
  EXPECT_TRUE(heardByB.errors.empty());
  for (const QList<Invoice>& list : heardByB.values) EXPECT_TRUE(list.isEmpty());
  ofA->dispose();
  ofB->dispose();
}

TEST_F(HostedInvoices, PaymentsAddedAtTheSameTimeAllStayOnce) {
  // Two sessions of the same firm, each with its own connections.
  auto first = repository(clientA_);
  auto second = repository(signedIn(accounts().colleagueA));
  std::vector<Payment> payments;
  for (int i = 0; i < 8; ++i) {
    payments.push_back({.id = newId(), .date = QDate(2026, 3, 2 + i), .amount = 12.5, .reference = "R" + QString::number(i)});
  }
  std::vector<Future<void>> adding;
  for (std::size_t i = 0; i < payments.size(); ++i) {
    adding.push_back((i % 2 ? second : first)->addPayment(invoice_.id, payments[i]));
  }
  for (Future<void>& each : adding) waitFor(each);

  Invoice paid = stored();
  ASSERT_EQ(paid.payments.size(), payments.size());
  for (const Payment& payment : payments) {
    EXPECT_EQ(std::count(paid.payments.begin(), paid.payments.end(), payment), 1) << payment.id.toStdString();
  }
  EXPECT_EQ(paid.status, InvoiceStatus::paid) << "8 × 12.50 covers 100.00";
  EXPECT_EQ(paid.lines, invoice_.lines);

  // Sent again (a retry after a lost answer): nothing changes.
  const Json before = storedRow();
  waitFor(first->addPayment(invoice_.id, payments[3]));
  EXPECT_EQ(storedRow(), before);
  first->dispose();
  second->dispose();
}

TEST_F(HostedInvoices, APaymentOnAnotherFirmsInvoiceOrAMalformedOneIsRefusedAndChangesNothing) {
  const Json before = storedRow();
  const Json valid = paymentRow({.id = newId(), .date = QDate(2026, 3, 2), .amount = 10});
  auto with = [&valid](const char* key, Json value) {
    Json payment = valid;
    if (value.is_null())
      payment.erase(key);
    else
      payment[key] = std::move(value);
    return payment;
  };
  struct Case {
    const char* what;
    HostedClient* client;
    QString invoiceId;
    Json payment;
    int status;
    const char* code;
  };
  const std::vector<Case> refused = {
      {"another firm's invoice", clientB_.get(), invoice_.id, valid, 403, "42501"},
      {"no such invoice", clientA_.get(), newId(), valid, 403, "42501"},
      {"a list", clientA_.get(), invoice_.id, Json::array({valid}), 400, "22023"},
      {"a text", clientA_.get(), invoice_.id, valid.dump(), 400, "22023"},
      {"null", clientA_.get(), invoice_.id, nullptr, 400, "22023"},
      {"no id", clientA_.get(), invoice_.id, with("id", nullptr), 400, "22023"},
      {"an empty id", clientA_.get(), invoice_.id, with("id", ""), 400, "22023"},
      {"a numeric id", clientA_.get(), invoice_.id, with("id", 7), 400, "22023"},
      {"no date", clientA_.get(), invoice_.id, with("date", nullptr), 400, "22023"},
      {"an impossible date", clientA_.get(), invoice_.id, with("date", "2026-02-30"), 400, "22023"},
      {"a date that is no date", clientA_.get(), invoice_.id, with("date", "soon"), 400, "22023"},
      {"an amount in text", clientA_.get(), invoice_.id, with("amount", "10"), 400, "22023"},
      {"a numeric method", clientA_.get(), invoice_.id, with("method", 1), 400, "22023"},
  };
  for (const Case& c : refused) {
    try {
      waitFor(addPaymentAs(*c.client, c.invoiceId, c.payment));
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const RestError& error) {
      EXPECT_EQ(error.status(), c.status) << c.what << ": " << error.what();
      EXPECT_EQ(error.code(), c.code) << c.what << ": " << error.what();
    }
  }
  EXPECT_EQ(storedRow(), before);
}

// The server keeps a document date as written, a day or an instant, and
// refuses anything else.
TEST_F(HostedInvoices, DatesReadBackAsWritten) {
  struct Case {
    std::string value;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"2026-03-01", true},
      {"2024-02-29", true},
      {"2026-03-01T23:30:00.000Z", true},
      {"2026-03-01T23:30:00Z", true},
      {"2026-03-01T23:30:00.000+00:00", true},
      {"2026-02-30", false},
      {"2026-03-01T25:00:00Z", false},
      {"01.03.2026", false},
      {"soon", false},
      {"", false},
  };
  Json row = codec_.toRow(invoice_);
  for (const char* column : {"date", "due_date"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(column) + " = " + c.value);
      Json written = row;
      written[column] = c.value;
      try {
        waitFor(clientA_->upsert("invoices", written));
        EXPECT_TRUE(c.accepted) << "accepted";
        EXPECT_EQ(storedRow().at(column), c.value);
      } catch (const RestError& error) {
        EXPECT_FALSE(c.accepted) << error.what();
        EXPECT_EQ(error.code(), "23514") << error.what();
      }
    }
  }
  waitFor(clientA_->upsert("invoices", row));
  const Json stored = storedRow();
  EXPECT_TRUE(stored.at("created_at").is_string()) << "the server stamps the row";
  EXPECT_EQ(stored.at("date"), "2026-03-01");
}

}  // namespace
}  // namespace vt::test
