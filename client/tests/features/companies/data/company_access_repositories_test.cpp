/*
 * Covers accountant invitations and owner logins in their hosted and local forms, and the provider
 * that exposes a login per company. The hosted tests use a fake that records each request and
 * answers through replaceable hooks, so they check both what is sent and how odd answers are read.
 * The local repositories keep their own entries and are checked through what they return. Hooks
 * are set before the call they answer, and the recorded requests are read by position, so adding a
 * call in the middle shifts the later indexes.
 */
#include <gtest/gtest.h>

#include "features/companies/data/client_access_repository.h"
#include "features/companies/data/local_accountant_invites_repository.h"
#include "features/companies/data/local_client_access_repository.h"
#include "features/companies/data/supabase_accountant_invites_repository.h"
#include "features/companies/data/supabase_client_access_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// Members are initialised in order, so the fake must be declared ahead of the two repositories
// that receive it. They share it, and their requests end up in the same records.
class HostedAccessTest : public testing::Test {
 protected:
  std::shared_ptr<test::FakeHostedData> data = std::make_shared<test::FakeHostedData>();
  SupabaseAccountantInvitesRepository invites{data};
  SupabaseClientAccessRepository access{data};
};

TEST_F(HostedAccessTest, InvitationsGoThroughTheServerAndListWithoutRevokedOnes) {
  // Sending and registering go through one server function and are told apart by "action". The
  // register call takes name, password and token in that order, while the request names each
  // value, so swapped arguments would show here.
  waitFor(invites.invite("c-1", "acc@example.com"));
  waitFor(invites.registerAccount("Vjosa", "secret12", "tok"));
  ASSERT_EQ(data->functions.size(), 2u);
  EXPECT_EQ(data->functions[0].name, "accountant-invite");
  EXPECT_EQ(data->functions[0].args, (Json{{"action", "send"}, {"company_id", "c-1"}, {"email", "acc@example.com"}}));
  EXPECT_EQ(data->functions[1].args,
            (Json{{"action", "register"}, {"token", "tok"}, {"name", "Vjosa"}, {"password", "secret12"}}));

  data->onSelect = [](const RestQuery&) {
    return Future<Json>::value(
        Json::array({{{"id", "i-2"}, {"company_id", "c-1"}, {"email", "b@x.com"}, {"status", "accepted"}}}));
  };
  const QList<AccountantInvite> listed = waitFor(invites.list("c-1"));
  EXPECT_EQ(listed, (QList<AccountantInvite>{{"i-2", "c-1", "b@x.com", "accepted"}}));
  EXPECT_EQ(data->selects[0].table(), "company_accountants");
  // Filtering out revoked invitations is left to the server: the query asks for the company's
  // other rows, newest first, with undated rows last.
  EXPECT_EQ(RestQuery::encode(data->selects[0].readItems()),
            "select=id,company_id,email,status,created_at&company_id=eq.c-1&status=neq.revoked"
            "&order=created_at.desc.nullslast");

  // Accepting answers with the id of the company joined. Revoking gets null, which must count as
  // success and not as a malformed answer.
  data->onRpc = [](const QString& name, const Json&) {
    if (name == "accountant_invite_accept") return Future<Json>::value("c-1");
    return Future<Json>::value(nullptr);
  };
  EXPECT_EQ(waitFor(invites.accept("tok")), "c-1");
  waitFor(invites.revoke("i-2"));
  EXPECT_EQ(data->rpcs[0].args, (Json{{"p_token", "tok"}}));
  EXPECT_EQ(data->rpcs[1].name, "accountant_invite_revoke");
  EXPECT_EQ(data->rpcs[1].args, (Json{{"p_id", "i-2"}}));
}

TEST_F(HostedAccessTest, InviteInfoFillsWhatTheServerLeavesOut) {
  // An unknown token may be answered with null or with an empty array, and both have to read as no
  // invitation.
  data->onRpc = [](const QString&, const Json&) { return Future<Json>::value(nullptr); };
  EXPECT_EQ(waitFor(invites.info("unknown")), std::nullopt);
  data->onRpc = [](const QString&, const Json&) { return Future<Json>::value(Json::array()); };
  EXPECT_EQ(waitFor(invites.info("unknown")), std::nullopt);
  data->onRpc = [](const QString&, const Json&) {
    return Future<Json>::value(Json::array({{{"company_name", "Dardania"}, {"email", "a@x.com"}, {"status", "pending"}}}));
  };
  // The answer holds three fields; the last two values of the result are defaults filled in on the
  // client.
  EXPECT_EQ(waitFor(invites.info("tok")), (InviteInfo{"Dardania", "a@x.com", "pending", "Vantorel", false}));
}

TEST_F(HostedAccessTest, OwnerLoginIsReadFromProfilesAndSetThroughTheServer) {
  EXPECT_EQ(waitFor(access.current("c-1")), std::nullopt);
  EXPECT_EQ(RestQuery::encode(data->selects[0].readItems()), "select=email&company_id=eq.c-1&role=eq.owner&limit=1");
  // A profile row without an email still counts as a login, with a blank address. That differs
  // from the first read, where no row means no login.
  data->onSelect = [](const RestQuery&) { return Future<Json>::value(Json::array({Json::object()})); };
  EXPECT_EQ(waitFor(access.current("c-1")), ClientAccess{""});

  // An answer that is no object, or one without "email", gives the address sent.
  data->onFunction = [](const QString&, const Json&) { return Future<Json>::value("done"); };
  EXPECT_EQ(waitFor(access.set("c-1", "Owner@x.com", "pw")), ClientAccess{"Owner@x.com"});
  data->onFunction = [](const QString&, const Json&) { return Future<Json>::value(Json{{"email", "owner@x.com"}}); };
  // When the server returns an address, its spelling wins over the one that was sent.
  EXPECT_EQ(waitFor(access.set("c-1", "Owner@x.com", "pw")), ClientAccess{"owner@x.com"});
  EXPECT_EQ(data->functions[0].args,
            (Json{{"action", "set"}, {"company_id", "c-1"}, {"email", "Owner@x.com"}, {"password", "pw"}}));
  waitFor(access.remove("c-1"));
  EXPECT_EQ(data->functions.back().args, (Json{{"action", "remove"}, {"company_id", "c-1"}}));

  // The error carries status 200, so a failure reported inside a successful response still has to
  // reach the caller as an exception.
  data->onFunction = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(FunctionError(200, "Address taken", Json::object())));
  };
  EXPECT_THROW(waitFor(access.set("c-1", "x@x.com", "pw")), FunctionError);
}

TEST(LocalAccess, InvitingAnAddressAgainReplacesItsInvitationForThatCompany) {
  LocalAccountantInvitesRepository invites;
  waitFor(invites.invite("c-1", "Acc@X.com "));
  waitFor(invites.invite("c-1", "acc@x.com"));
  waitFor(invites.invite("c-2", "acc@x.com"));
  const QList<AccountantInvite> first = waitFor(invites.list("c-1"));
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0].email, "acc@x.com");
  EXPECT_EQ(first[0].status, "pending");
  EXPECT_EQ(waitFor(invites.list("c-2")).size(), 1);
  // Revoking uses the invitation's id, not its address, and the entry then leaves the list as it
  // does in the hosted form.
  waitFor(invites.revoke(first[0].id));
  EXPECT_TRUE(waitFor(invites.list("c-1")).isEmpty());

  LocalClientAccessRepository access;
  EXPECT_EQ(waitFor(access.set("c-1", " Owner@X.com", "pw")), ClientAccess{"owner@x.com"});
  EXPECT_EQ(waitFor(access.current("c-1")), ClientAccess{"owner@x.com"});
  waitFor(access.remove("c-1"));
  EXPECT_EQ(waitFor(access.current("c-1")), std::nullopt);
}

// Addresses are compared, not values: the same company must give the very same provider object, or
// listeners and readers would work on separate entries.
TEST(ClientAccessProvider, OneEntryPerCompanyNamedAfterIt) {
  EXPECT_EQ(&clientAccessProvider("c-1"), &clientAccessProvider("c-1"));
  EXPECT_NE(&clientAccessProvider("c-1"), &clientAccessProvider("c-2"));
  EXPECT_EQ(clientAccessProvider("c-1").name(), "clientAccessProvider(c-1)");

  // The test keeps a share of the repository, so it can set the login directly while the container
  // reads through the override. The login is in place before the first read of either entry.
  auto repository = std::make_shared<LocalClientAccessRepository>();
  ProviderContainer container({clientAccessRepositoryProvider.overrideWithValue(repository)});
  waitFor(repository->set("c-1", "o@x.com", "pw"));
  // Listened to while read, so that neither entry is let go before its answer
  // on a machine slow enough for its idle time to pass first.
  const Subscription first = container.listen(clientAccessProvider("c-1"), {});
  const Subscription second = container.listen(clientAccessProvider("c-2"), {});
  EXPECT_EQ(waitFor(container.readFuture(clientAccessProvider("c-1"))), ClientAccess{"o@x.com"});
  EXPECT_EQ(waitFor(container.readFuture(clientAccessProvider("c-2"))), std::nullopt);
}

}  // namespace
}  // namespace vt
