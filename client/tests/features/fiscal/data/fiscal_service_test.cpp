/*
 * Checks how replies of the fiscal service are judged, which JSON bodies are sent to it, and how
 * the local service issues coupons without a server. The reply and body tests call plain functions
 * with literal JSON. The local service works on two repositories that start empty for each test;
 * its commands return a coupon id, and the test looks the coupon up in the repository to check its
 * numbers, amounts and payments.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/async/first_value.h"
#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_device_codec.h"
#include "features/fiscal/data/local_fiscal_service.h"
#include "features/fiscal/data/supabase_fiscal_service.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"

namespace vt {
namespace {

// A status of 400 or more fails, and so does "ok": false. An error text alone fails as well, but
// not beside a coupon id or "ok": true. The failure carries the error text if there is one, else
// "HTTP" and the status.
TEST(FiscalReply, FollowsTheFailureRule) {
  struct Case {
    const char* what;
    int status;
    Json reply;
    // The expected words of the failure; nullopt means that the reply must pass.
    std::optional<QString> failure;
  };
  const std::vector<Case> cases{
      {"a plain answer", 200, Json{{"coupon_id", "fc1"}}, std::nullopt},
      {"ok false without a text", 200, Json{{"ok", false}}, QStringLiteral("HTTP 200")},
      {"ok false with a text", 200, Json{{"ok", false}, {"error", "Refuzuar"}}, QStringLiteral("Refuzuar")},
      {"an error beside a coupon", 200, Json{{"error", "vonë"}, {"coupon_id", "fc1"}}, std::nullopt},
      {"an error beside ok true", 200, Json{{"error", "vonë"}, {"ok", true}}, std::nullopt},
      {"an error alone", 200, Json{{"error", "Nuk u pranua"}}, QStringLiteral("Nuk u pranua")},
      {"a JSON text", 200, Json("{\"coupon_id\":\"fc2\"}"), std::nullopt},
      {"anything else is an empty map", 200, Json(5), std::nullopt},
      {"a status of 400 or more", 503, Json::object(), QStringLiteral("HTTP 503")},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to each failure reported inside the loop.
    SCOPED_TRACE(c.what);
    if (c.failure) {
      try {
        fiscalReplyOf(c.status, c.reply);
        // Reached only if nothing was thrown; without it a reply that passes by mistake would go
        // unnoticed.
        ADD_FAILURE() << "passed";
      } catch (const FiscalException& error) {
        EXPECT_EQ(error.error(), *c.failure);
        // what() must hold the same words in UTF-8, since texts such as "vonë" don't fit in ASCII.
        EXPECT_EQ(QString::fromUtf8(error.what()), *c.failure);
      }
    } else {
      EXPECT_NO_THROW(fiscalReplyOf(c.status, c.reply));
    }
  }
  // A JSON text is parsed first. This one holds a list, which is an invalid argument and not a
  // fiscal failure, whereas a bare number counts as an empty map.
  EXPECT_THROW(fiscalReplyOf(200, Json("[1]")), std::invalid_argument);
  // The words are taken from the "error" key, else from a reply that is itself a text, else from
  // the status.
  EXPECT_EQ(fiscalFailureOf(400, Json{{"error", "Pa NUI"}}).error(), u"Pa NUI");
  EXPECT_EQ(fiscalFailureOf(400, Json("tekst")).error(), u"tekst");
  EXPECT_EQ(fiscalFailureOf(502, Json()).error(), u"HTTP 502");
}

TEST(FiscalBodies, CarryTheKeysInOrder) {
  // Without payments the key is left out altogether, not sent as null or as an empty list. The
  // bodies are compared as text, so the order of the keys counts too.
  EXPECT_EQ(saleBody(QStringLiteral("inv1"), QStringLiteral("card"), std::nullopt).dump(),
            R"({"invoice_id":"inv1","type":"sale","payment_type":"card"})");
  EXPECT_EQ(saleBody(QStringLiteral("inv1"), QStringLiteral("cash"), QList<FiscalPayment>{{1, 2360}}).dump(),
            R"({"invoice_id":"inv1","type":"sale","payment_type":"cash","payments":[{"type":1,"amount":2360}]})");
  // Fields that are not set are still sent: "test" as the environment and empty texts for the
  // operator, the location and the number. Without key material the mode is "generate".
  const FiscalOnboarding generated{.companyId = QStringLiteral("c1"), .branchId = 2, .posId = 3};
  EXPECT_EQ(onboardBody(generated).dump(),
            R"({"company_id":"c1","environment":"test","branch_id":2,"pos_id":3,"operator_id":"","location":"",)"
            R"("fiscalization_no":"","mode":"generate"})");
  // With an application id, a private key and a certificate the same onboarding turns into an
  // import and carries all three.
  FiscalOnboarding imported = generated;
  imported.applicationId = 77;
  imported.privateKeyPem = QStringLiteral("KEY");
  imported.certificatePem = QStringLiteral("CERT");
  const Json body = onboardBody(imported);
  EXPECT_EQ(body["application_id"], 77);
  EXPECT_EQ(body["mode"], "import");
  EXPECT_EQ(body["private_key_pem"], "KEY");
  EXPECT_EQ(body["certificate_pem"], "CERT");
}

class LocalFiscalServiceTest : public ::testing::Test {
 protected:
  // Both repositories must stand before `service`: members are initialised in the order of their
  // declaration, and the service is built from them.
  std::shared_ptr<EntityRepository<FiscalDevice>> devices =
      std::make_shared<LocalEntityRepository<FiscalDevice>>(std::make_shared<FiscalDeviceCodec>(), QList<FiscalDevice>{});
  std::shared_ptr<EntityRepository<FiscalCoupon>> coupons =
      std::make_shared<LocalEntityRepository<FiscalCoupon>>(std::make_shared<FiscalCouponCodec>(), QList<FiscalCoupon>{});
  // The unit codes come in through a function, so this test needs no real unit list: "kg" gives
  // "KG", any other word "CP".
  LocalFiscalService service{devices, coupons, [](const QString& unit) {
                               return unit == u"kg" ? QStringLiteral("KG") : QStringLiteral("CP");
                             }};

  // Looks a coupon up by id in the first list the repository delivers. ASSERT can't be used in a
  // function that returns a value, so a missing coupon is recorded as a failure and an empty one
  // returned.
  FiscalCoupon couponOf(const QString& companyId, const QString& id) {
    for (const FiscalCoupon& coupon : waitFor(firstValue(coupons->watch(companyId))))
      if (coupon.id == id) return coupon;
    ADD_FAILURE() << "no coupon " << id.toStdString();
    return {};
  }
};

// The id depends on the company alone: two invoices made for one company share it until a test
// sets another.
Invoice invoiceOf(const char* companyId, std::vector<InvoiceLine> lines) {
  return Invoice{.id = QStringLiteral("inv-") + QString::fromLatin1(companyId),
                 .companyId = QString::fromLatin1(companyId),
                 .number = QStringLiteral("2026-010"),
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines)};
}

TEST_F(LocalFiscalServiceTest, IssuesNumberedCouponsWithGroupsItemsAndPayments) {
  waitFor(service.onboard(FiscalOnboarding{.companyId = QStringLiteral("c1"), .branchId = 2, .posId = 5}));
  const QList<FiscalDevice> tills = waitFor(firstValue(devices->watch(QStringLiteral("c1"))));
  ASSERT_EQ(tills.size(), 1);
  EXPECT_EQ(tills[0].id, u"fd-c1");
  EXPECT_TRUE(tills[0].isActive());
  EXPECT_EQ(tills[0].applicationId, 1234);

  // The two sugar lines agree in all but quantity and become one item: 5 at 1.25 is 6.25 net, 0.50
  // VAT at 8%, 6.75 in all. The service costs 10 less 10%: 9.00 net and 1.62 VAT at 18%.
  const Invoice sale = invoiceOf("c1", {
      InvoiceLine{.description = QStringLiteral("Sheqer"), .quantity = 2, .unit = QStringLiteral("kg"), .unitPrice = 1.25,
                  .vatRate = VatRate::reduced},
      InvoiceLine{.description = QStringLiteral("Sheqer"), .quantity = 3, .unit = QStringLiteral("kg"), .unitPrice = 1.25,
                  .vatRate = VatRate::reduced},
      InvoiceLine{.description = QStringLiteral("Shërbim"), .quantity = 1, .unitPrice = 10, .discountPercent = 10,
                  .vatRate = VatRate::standard},
      InvoiceLine{.description = QStringLiteral("Falas"), .quantity = 0, .unitPrice = 3, .vatRate = VatRate::exempt},
  });
  const QString first = waitFor(service.fiscalize(sale, QStringLiteral("card")));
  const FiscalCoupon coupon = couponOf(QStringLiteral("c1"), first);
  // Numbering starts at 1001 in an empty store, and the verification number is the coupon number
  // padded to twelve digits after "DEMO".
  EXPECT_EQ(coupon.couponId, 1001);
  EXPECT_EQ(coupon.dailyNo, 1);
  EXPECT_EQ(coupon.verificationNo, u"DEMO000000001001");
  EXPECT_EQ(coupon.transactionNo, u"101001");
  EXPECT_EQ(coupon.deviceId, u"fd-c1");
  EXPECT_TRUE(coupon.isFiscalized());
  EXPECT_EQ(coupon.total, centsOf(sale.gross()));
  // The discount is counted with its VAT: 1.00 off the price plus 18% is 1.18, or 118 cents.
  EXPECT_EQ(coupon.totalDiscount, 118);
  // Each group holds its letter, net and VAT in cents. The groups stand in the order in which the
  // lines first use them, not by letter.
  EXPECT_EQ(coupon.taxGroups,
            (QList<FiscalTaxGroup>{{QStringLiteral("D"), 625, 50}, {QStringLiteral("E"), 900, 162}, {QStringLiteral("A"), 0, 0}}));
  ASSERT_EQ(coupon.items.size(), 3);
  EXPECT_EQ(coupon.items[0].quantity, 5);
  EXPECT_EQ(coupon.items[0].total, 675);
  // Prices are in ten-thousandths and include VAT: 6.75 for 5 is 1.35 each, hence 13500.
  EXPECT_EQ(coupon.items[0].price, 13500);
  EXPECT_EQ(coupon.items[0].unit, u"KG");
  // A line of quantity 0 keeps its item, with a price of 0 although its unit price is 3.
  EXPECT_EQ(coupon.items[2].price, 0);
  // Without given payments there is a single one over the whole total; "card" becomes type 2.
  EXPECT_EQ(coupon.payments, (QList<FiscalPayment>{{2, coupon.total}}));
  // The part before the first bar is Base64 of the invoice number and the total in cents, here 675
  // + 1062 = 1737.
  EXPECT_EQ(QByteArray::fromBase64(coupon.qrCode.section(QLatin1Char('|'), 0, 0).toLatin1()),
            QByteArray("demo-2026-010-") + QByteArray::number(coupon.total));

  // Another company continues the counter; given payments stand as they are.
  const QString other = waitFor(service.fiscalize(invoiceOf("c2", {}), QStringLiteral("cash"),
                                                  QList<FiscalPayment>{{1, 100}, {2, 200}}));
  const FiscalCoupon second = couponOf(QStringLiteral("c2"), other);
  // The counter runs across companies. c2 was never onboarded, yet its coupon names the till
  // "fd-c2", and the payments are kept although the invoice has no lines.
  EXPECT_EQ(second.couponId, 1002);
  EXPECT_EQ(second.deviceId, u"fd-c2");
  EXPECT_EQ(second.payments, (QList<FiscalPayment>{{1, 100}, {2, 200}}));

  const Json record = waitFor(service.verifyAtAtk(coupon));
  EXPECT_EQ(record["CouponID"], 1001);
  // The record gives the time in whole seconds since 1970, under the tax office's own key names.
  EXPECT_EQ(record["Time"], coupon.issuedAt.toSecsSinceEpoch());
}

TEST_F(LocalFiscalServiceTest, ReturnsReferToTheSaleCouponWithPositiveAmounts) {
  Invoice sale = invoiceOf("c1", {InvoiceLine{.description = QStringLiteral("Miell"), .quantity = 4, .unitPrice = 5}});
  const QString saleCoupon = waitFor(service.fiscalize(sale, QStringLiteral("cash")));
  const qint64 saleNumber = couponOf(QStringLiteral("c1"), saleCoupon).couponId;
  Invoice back = invoiceOf("c1", {InvoiceLine{.description = QStringLiteral("Miell"), .quantity = -1, .unitPrice = 5}});
  // invoiceOf gave the return the id of the sale; it needs its own, or both would count as one
  // invoice.
  back.id = QStringLiteral("ret-1");
  back.returnOf = sale.id;
  const FiscalCoupon returned = couponOf(QStringLiteral("c1"), waitFor(service.refund(back, sale, QStringLiteral("bank"))));
  EXPECT_EQ(returned.type, u"return");
  EXPECT_EQ(returned.referenceNo, saleNumber);
  // The line has quantity -1, but the coupon shows positive amounts: 5.00 plus 18% VAT is 590
  // cents. "bank" becomes payment type 6.
  EXPECT_EQ(returned.total, 590);
  EXPECT_EQ(returned.payments, (QList<FiscalPayment>{{6, 590}}));

  // A sale whose only coupon is a cancellation gives reference 0.
  Invoice cancelledSale = sale;
  // With a new id the copy has no sale coupon of its own, and the cancellation below is its only
  // one.
  cancelledSale.id = QStringLiteral("inv-cancelled");
  waitFor(service.cancel(cancelledSale, QStringLiteral("Kupon prove")));
  const FiscalCoupon orphan =
      couponOf(QStringLiteral("c1"), waitFor(service.refund(back, cancelledSale, QStringLiteral("cash"))));
  // `back` still names the first sale in returnOf, and that sale has a coupon. The 0 shows that
  // the reference is looked up by the invoice passed to refund.
  EXPECT_EQ(orphan.referenceNo, 0);
}

}  // namespace
}  // namespace vt
