/*
 * Runs the fiscal features from end to end against the test backend: one test sells, verifies,
 * cancels and refunds at a till, the other files a request and has staff review it. Both make
 * their own owner, company and staff member, so numbering and lists start empty. The sale test
 * drives the app's providers in a ProviderContainer, and the order matters: till, streams,
 * selected company and account mapping must be in place before the first payment. Results are read
 * back through the repositories rather than taken from the calls alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/data/supabase_fiscal_service.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/pos/data/pos_checkout_service.h"
#include "hosted_accounts.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// An entry that is not in the journal gives no lines, so uses() answers false and the check fails
// instead of passing unnoticed.
QList<JournalLine> linesOf(const QList<JournalEntry>& journal, const QString& id) {
  for (const JournalEntry& entry : journal)
    if (entry.id == id) return entry.lines;
  return {};
}

bool uses(const QList<JournalLine>& lines, const char* account) {
  return std::any_of(lines.begin(), lines.end(), [account](const JournalLine& line) { return line.account == account; });
}

// Staff register a company's till; its owner then sells at the point of
// sale, verifies and cancels that sale's coupon, and takes goods of another
// sale back, all through the real server and its stand-in tax office.
TEST(FiscalRoad, ATillASaleItsVerificationACancelAndAReturn) {
  auto& backend = TestBackend::get();
  // A fresh member instead of a shared one: the refund's number at the end must be the first of
  // its company.
  const Member owner = backend.newMember(0);
  auto ownerClient = signedIn(owner);
  const QString companyId = newCompany(*ownerClient, owner.firmId);
  // Set over a direct database connection, not through the owner's client, and before the till is
  // registered.
  vts::db::Connection(backend.conninfo())
      .exec("update public.companies set nui = '811234567' where id = $1", {companyId.toStdString()});
  const Member staff = backend.newMember(0);
  // The member is made staff before signing in, and the till is registered with that client, not
  // the owner's.
  backend.admin({"make-staff", staff.email});
  waitFor(SupabaseFiscalService(signedIn(staff))
              .onboard(FiscalOnboarding{.companyId = companyId, .operatorId = QStringLiteral("op1")}));

  TemporaryPreferences preferences;
  // Puts the owner's client, user and firm, together with temporary preferences, in place of the
  // app's own, so the providers below work as if the owner had signed in.
  ProviderContainer container(std::vector<Override>{
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(ownerClient),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      currentUserProvider.overrideWithValue(
          std::optional<AppUser>(AppUser{.id = q(owner.userId), .email = q(owner.email), .teamId = q(owner.firmId)})),
  });
  std::vector<Subscription> listening;
  // The subscriptions are kept for the whole test, so the streams that the sale and the waits read
  // stay listened to.
  listening.push_back(container.listen(companiesStreamProvider, {}));
  listening.push_back(container.listen(invoicesStreamProvider, {}));
  listening.push_back(container.listen(journalStreamProvider, {}));
  listening.push_back(container.listen(accountMappingProvider, {}));
  listening.push_back(container.listen(fiscalCouponsStreamProvider, {}));
  // The company must have reached the client's list before it is selected.
  ASSERT_TRUE(runEventsUntil([&] {
    const auto& companies = container.read(companiesStreamProvider);
    return companies.valueOrNull() && !companies.valueOrNull()->isEmpty();
  }));
  waitFor(container.notifier(selectedCompanyIdProvider).select(companyId));
  waitFor(container.read(accountMappingRepositoryProvider)
              ->upsert(CompanyAccountMapping{.companyId = companyId,
                                             .mapping = AccountMapping({{AccountPurpose::receivables, QStringLiteral("1201")},
                                                                        {AccountPurpose::cash, QStringLiteral("1011")}})}));
  // The upsert returning does not mean the stream has caught up. The journal checks at the end
  // look for 1201 and 1011, so the sale waits until the new mapping can be read.
  ASSERT_TRUE(runEventsUntil([&] {
    const auto& mapping = container.read(accountMappingProvider);
    return mapping.valueOrNull() && mapping.valueOrNull()->of(AccountPurpose::cash) == u"1011";
  }));

  Company company{.id = companyId};
  company.isVatRegistered = true;
  // Two units at 11.80 make 23.60, which the coupon holds in cents as 2360.
  const PosLine line{.id = QStringLiteral("l1"), .name = QStringLiteral("Miell"), .unitGross = 11.80, .quantity = 2};
  const QDateTime now = QDateTime::currentDateTime();
  const PosSale first = waitFor(pos::pay(container, now, company, std::nullopt, {line}, QStringLiteral("card"), 0, {}));
  // A sale can come back without a coupon and with an error text instead, which is printed here.
  // The coupon id is dereferenced below, so the test must stop without it.
  ASSERT_TRUE(first.couponId) << first.fiscalError.value_or(QString()).toStdString();

  SupabaseFiscalService service(ownerClient);
  // Opens a new watch on every call and takes its first list, so it sees coupons made since the
  // last call. An unknown id gives a blank coupon, and the comparisons on it then fail.
  const auto couponOf = [&](const QString& id) {
    for (const FiscalCoupon& coupon : waitFor(firstValue(container.read(fiscalCouponsRepositoryProvider)->watch(companyId))))
      if (coupon.id == id) return coupon;
    return FiscalCoupon{};
  };
  // Two values share the name couponId: the one on a sale is the id of the coupon's row, which
  // couponOf looks up, while the one on a coupon is the number that the tax office record and
  // referenceNo use.
  const FiscalCoupon sold = couponOf(*first.couponId);
  EXPECT_TRUE(sold.isFiscalized());
  EXPECT_EQ(sold.total, 2360);
  EXPECT_EQ(sold.payments, (QList<FiscalPayment>{{2, 2360}}));
  // The part of the QR code before the first bar is base64. Decoded, it must name the same total
  // as the coupon.
  const QByteArray signedText = QByteArray::fromBase64(sold.qrCode.section(QLatin1Char('|'), 0, 0).toLatin1());
  EXPECT_TRUE(signedText.contains("total=2360")) << signedText.toStdString();
  const Json record = waitFor(service.verifyAtAtk(sold));
  EXPECT_EQ(record.value("SignatureValid", false), true) << record.dump();
  EXPECT_EQ(record.value("CouponID", 0), sold.couponId);

  // A cancel makes a coupon of its own and returns its row id; its reference leads back to the
  // number of the coupon sold.
  const QString cancelId = waitFor(service.cancel(first.invoice, QStringLiteral("Kupon prove")));
  EXPECT_EQ(couponOf(cancelId).referenceNo, sold.couponId);
  try {
    // The same cancel once more must be refused, and with this reason, so that an unrelated
    // failure is not taken for the refusal.
    waitFor(service.cancel(first.invoice, QStringLiteral("Kupon prove")));
    ADD_FAILURE() << "cancelled twice";
  } catch (const FiscalException& refused) {
    EXPECT_EQ(refused.error(), u"The coupon has already been cancelled");
  }

  // A second sale is needed because the first one has been cancelled.
  const PosSale second = waitFor(pos::pay(container, now, company, std::nullopt, {line}, QStringLiteral("cash"), 30, {}));
  // Takes back one of the two units sold, so the return comes to 11.80, or 1180 in cents, half of
  // the sale.
  const PosSale back =
      waitFor(pos::refund(container, company, QStringLiteral("cash"), {{second.invoice.lines[0].id, 1}}, second.invoice));
  ASSERT_TRUE(back.couponId) << back.fiscalError.value_or(QString()).toStdString();
  const FiscalCoupon returned = couponOf(*back.couponId);
  EXPECT_EQ(returned.type, u"return");
  // The return refers to the second sale's coupon by its number, as the cancel did for the first.
  EXPECT_EQ(returned.referenceNo, couponOf(*second.couponId).couponId);
  EXPECT_EQ(returned.total, 1180);
  // The company is new, so this is return 00001 of the year. The year comes from the moment taken
  // before the first sale.
  EXPECT_EQ(back.invoice.number, QStringLiteral("KTH-%1-00001").arg(now.date().year()));

  // The sale, the return and the refund are booked with the company's mapping.
  const QList<JournalEntry> journal = waitFor(firstValue(container.read(journalRepositoryProvider)->watch(companyId)));
  // Journal entries are found by ids built from their source: je-inv- with the invoice's id and
  // je-pay- with the payment's id. The first must use the receivables account 1201, the second the
  // cash account 1011.
  EXPECT_TRUE(uses(linesOf(journal, QStringLiteral("je-inv-") + second.invoice.id), "1201"));
  EXPECT_TRUE(uses(linesOf(journal, QStringLiteral("je-pay-") + second.invoice.payments[0].id), "1011"));
  EXPECT_TRUE(uses(linesOf(journal, QStringLiteral("je-inv-") + back.invoice.id), "1201"));
  EXPECT_TRUE(uses(linesOf(journal, QStringLiteral("je-pay-") + back.invoice.payments[0].id), "1011"));
  listening.clear();
}

// A company files a request over the real server; staff list it with the
// company's name and approve it; the company's live list follows.
TEST(FiscalRoad, ARequestFiledListedAndReviewed) {
  auto& backend = TestBackend::get();
  const Member owner = backend.newMember(0);
  auto ownerClient = signedIn(owner);
  const QString companyId = newCompany(*ownerClient, owner.firmId);
  const Member staff = backend.newMember(0);
  backend.admin({"make-staff", staff.email});

  SupabaseFiscalRequestsRepository mine(ownerClient);
  // Declared before the subscription, whose callbacks write to them by reference, so they are
  // still there when it ends.
  QList<FiscalRequest> seen;
  bool failed = false;
  const Subscription watching = mine.watch(companyId).listen([&](const QList<FiscalRequest>& requests) { seen = requests; },
                                                              [&](std::exception_ptr) { failed = true; });
  const QString id = newId();
  // The owner sends the request as already approved. The server must not take that over: the list
  // below has to show it as pending.
  waitFor(mine.submit(FiscalRequest{.id = id, .companyId = companyId, .kind = QStringLiteral("pos"),
                                    .status = QStringLiteral("approved"),
                                    .details = Json{{"name", "Arka 2"}, {"pos_id", 2}},
                                    .note = QStringLiteral("Ju lutem")}));
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0].status, u"pending");
  EXPECT_EQ(seen[0].details["pos_id"], 2);
  // The request was sent without a creation time, so the value comes from the stored row.
  EXPECT_TRUE(seen[0].createdAt);

  SupabaseFiscalRequestsRepository staffSide(signedIn(staff));
  FiscalRequest listed;
  // The staff list may hold requests of other companies too, so the one made here is picked by its
  // id. If it is absent, listed stays blank and the checks fail.
  for (const FiscalRequest& request : waitFor(staffSide.all()))
    if (request.id == id) listed = request;
  EXPECT_EQ(listed.companyId, companyId);
  EXPECT_EQ(listed.requestedByEmail, q(owner.email));
  EXPECT_FALSE(listed.hasDevice);
  // The full list is for staff; the owner's client gets an error for it.
  EXPECT_THROW(waitFor(mine.all()), std::exception);

  waitFor(staffSide.review(id, true, QStringLiteral("FK-7"), QStringLiteral("Në rregull")));
  // The approval is made by another client, so the owner's live list has to pick it up without
  // asking again.
  ASSERT_TRUE(runEventsUntil([&] { return !seen.isEmpty() && seen[0].status == u"approved"; }));
  EXPECT_EQ(seen[0].reviewNote, QString::fromUtf8("Në rregull"));
  EXPECT_EQ(seen[0].fiscalizationCode, u"FK-7");
  EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace vt::test
