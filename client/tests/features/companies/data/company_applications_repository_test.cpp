/*
 * Exercises company applications from filing to review and withdrawal, in the hosted and local
 * repositories, and the provider that picks whose applications to show. The hosted side runs on a
 * fake that records uploads, inserts, calls and queries, and whose hooks can be made to fail.
 * Order is the main concern there: the certificate is uploaded, then the row is filed, and the
 * mail comes last. The local side is followed through a recorded stream, so events are drained
 * after a write before its latest list is read.
 */
#include <gtest/gtest.h>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/data/local_company_applications_repository.h"
#include "features/companies/data/supabase_company_applications_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/rest_error.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// The preset certificate path tells two outcomes apart: a stored certificate replaces it, and a
// submission without one leaves it unchanged.
CompanyApplication pending(const char* id, const char* firm) {
  return CompanyApplication{.id = QString::fromUtf8(id), .firmId = QString::fromUtf8(firm),
                            .certificatePath = QStringLiteral("own/path.pdf")};
}

class SupabaseApplicationsTest : public testing::Test {
 protected:
  // Declared before the repository, which is initialised from it.
  std::shared_ptr<test::FakeHostedData> data = std::make_shared<test::FakeHostedData>();
  SupabaseCompanyApplicationsRepository repository{data};
};

TEST_F(SupabaseApplicationsTest, SubmitStoresTheCertificateUnderTheFirmThenFilesTheRow) {
  waitFor(repository.submit(pending("a1", "f1"), QByteArray("%PDF"), QStringLiteral("Çertifikata (1).pdf")));
  ASSERT_EQ(data->uploads.size(), 1u);
  EXPECT_EQ(data->uploads[0].bucket, "applications");
  // Built from firm, application and cleaned file name. In "Çertifikata (1).pdf" the Ç becomes an
  // underscore, the space and opening bracket together become one, and the closing bracket
  // another; the dot stays.
  EXPECT_EQ(data->uploads[0].path, "f1/a1/_ertifikata_1_.pdf");
  // Replacing is allowed, so submitting the same application again with the same file name can
  // overwrite the earlier upload.
  EXPECT_TRUE(data->uploads[0].how.replace);
  EXPECT_EQ(data->uploads[0].how.cacheSeconds, 3600);
  ASSERT_EQ(data->inserts.size(), 1u);
  // The row must point to the path actually used for the upload, not to the one the application
  // came with.
  EXPECT_EQ(data->inserts[0]["certificate_path"], "f1/a1/_ertifikata_1_.pdf");
  ASSERT_EQ(data->functions.size(), 1u);
  EXPECT_EQ(data->functions[0].name, "notify-application");
  EXPECT_EQ(data->functions[0].args, (Json{{"id", "a1"}, {"event", "submitted"}}));

  // Bytes without a name, or a name without bytes: nothing is uploaded.
  waitFor(repository.submit(pending("a2", "f1"), QByteArray("%PDF"), std::nullopt));
  waitFor(repository.submit(pending("a3", "f1"), std::nullopt, QStringLiteral("x.pdf")));
  EXPECT_EQ(data->uploads.size(), 1u);
  EXPECT_EQ(data->inserts[1]["certificate_path"], "own/path.pdf");
  EXPECT_EQ(data->inserts[2]["certificate_path"], "own/path.pdf");
}

// The upload comes first because a row pointing to a certificate that was never stored would be of
// no use, so its failure stops the submission. The mail goes out after the review is done, so its
// failure must not hide the result.
TEST_F(SupabaseApplicationsTest, AFailedUploadFilesNothingAndAFailedMailFailsNothing) {
  data->onUpload = [](const test::FakeHostedData::Upload&) {
    return Future<void>::error(std::make_exception_ptr(RestError(413, "413", "Payload too large")));
  };
  EXPECT_THROW(waitFor(repository.submit(pending("a1", "f1"), QByteArray("x"), QStringLiteral("c.pdf"))), RestError);
  EXPECT_TRUE(data->inserts.empty());

  data->onFunction = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(FunctionError(500, "HTTP 500", nullptr)));
  };
  data->onRpc = [](const QString&, const Json&) { return Future<Json>::value("c-new"); };
  // The notification fails with 500, yet the caller still gets the id of the new company.
  EXPECT_EQ(waitFor(repository.review("a1", true, "Mirë")), QStringLiteral("c-new"));
  EXPECT_EQ(data->rpcs.back().args, (Json{{"p_id", "a1"}, {"p_approve", true}, {"p_note", "Mirë"}}));
  EXPECT_EQ(data->functions.back().args, (Json{{"id", "a1"}, {"event", "reviewed"}}));
  // A rejection creates no company; the null answer becomes an empty result.
  data->onRpc = [](const QString&, const Json&) { return Future<Json>::value(nullptr); };
  EXPECT_EQ(waitFor(repository.review("a1", false, "Jo")), std::nullopt);
}

TEST_F(SupabaseApplicationsTest, TheFirmsListIsNewestFirstAndFollowsOwnWrites) {
  data->onSelect = [](const RestQuery&) {
    return Future<Json>::value(Json::array({{{"id", "a2"}, {"firm_id", "f1"}}}));
  };
  test::StreamRecorder<QList<CompanyApplication>> lists;
  auto listening = lists.listenTo(repository.watchMine("f1"));
  // Waits for the first list before withdrawing, so the second list can be put down to the
  // withdrawal.
  ASSERT_TRUE(runEventsUntil([&] { return lists.values.size() == 1; }));
  EXPECT_EQ(RestQuery::encode(data->selects[0].readItems()),
            "select=*&firm_id=eq.f1&order=created_at.desc.nullslast");
  ASSERT_EQ(data->channels.size(), 1u);
  // The live channel is narrowed to the same firm as the query, so changes to other firms'
  // applications do not trigger a reload.
  EXPECT_EQ(data->channels[0]->listeners()[0].filter, "firm_id=eq.f1");
  waitFor(repository.withdraw("a2"));
  EXPECT_EQ(RestQuery::encode(data->removes[0].filterItems()), "id=eq.a2");
  // The test itself sends nothing on the channel, so a list that refreshed only on its own
  // injected events would stay at one value here.
  EXPECT_TRUE(runEventsUntil([&] { return lists.values.size() == 2; }));
}

// A missing path and an empty one are treated alike, and no link is requested for either. With a
// path, the link is requested for 600 seconds.
TEST_F(SupabaseApplicationsTest, ACertificateLinkNeedsAPath) {
  EXPECT_EQ(waitFor(repository.certificateUrl(CompanyApplication{.id = "a1", .firmId = "f1"})), std::nullopt);
  EXPECT_EQ(waitFor(repository.certificateUrl(CompanyApplication{.id = "a1", .firmId = "f1", .certificatePath = ""})),
            std::nullopt);
  EXPECT_TRUE(data->signedLinks.empty());
  EXPECT_TRUE(waitFor(repository.certificateUrl(pending("a1", "f1"))).has_value());
  EXPECT_EQ(data->signedLinks[0].args, (Json{{"bucket", "applications"}, {"seconds", 600}}));
}

TEST(LocalApplications, ReviewMarksTheApplicationAndGivesANewIdentifierOnApproval) {
  LocalCompanyApplicationsRepository repository;
  test::StreamRecorder<QList<CompanyApplication>> mine;
  auto listening = mine.listenTo(repository.watchMine("f1"));
  waitFor(repository.submit(pending("a1", "f1"), QByteArray("x"), QStringLiteral("cert.pdf")));
  waitFor(repository.submit(pending("b1", "f2"), std::nullopt, std::nullopt));
  drainEvents();
  ASSERT_EQ(mine.values.back().size(), 1);
  // The local form keeps just the file name as the path, in place of the preset one. The
  // application of f2 does not reach this list.
  EXPECT_EQ(mine.values.back()[0].certificatePath, "cert.pdf");

  // Approving the same application twice gives two different ids, so the id is made anew per
  // approval and not derived from the application.
  const auto first = waitFor(repository.review("a1", true, "ok"));
  const auto second = waitFor(repository.review("a1", true, "ok"));
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(waitFor(repository.review("a1", false, "no")), std::nullopt);
  // An unknown application yields no id even when approved.
  EXPECT_EQ(waitFor(repository.review("missing", true, "")), std::nullopt);
  drainEvents();
  EXPECT_TRUE(mine.values.back()[0].isRejected());
  EXPECT_EQ(mine.values.back()[0].reviewNote, "no");
  // The later rejection also clears the company id left by the approvals, so a rejected
  // application does not point to a company.
  EXPECT_EQ(mine.values.back()[0].companyId, std::nullopt);
  EXPECT_EQ(waitFor(repository.all()).size(), 2);

  waitFor(repository.withdraw("a1"));
  drainEvents();
  EXPECT_TRUE(mine.values.back().isEmpty());
}

// The signed-in user decides the key: the firm f1 when there is one, otherwise the user's own id
// u1. Both applications are in the repository throughout, so each case also shows that the other
// one stays hidden.
TEST(MyApplications, FollowTheUsersFirmOrHisOwnIdWithoutOne) {
  auto repository = std::make_shared<LocalCompanyApplicationsRepository>();
  waitFor(repository->submit(pending("a1", "f1"), std::nullopt, std::nullopt));
  waitFor(repository->submit(pending("a2", "u1"), std::nullopt, std::nullopt));
  struct Case {
    std::optional<AppUser> user;
    QStringList ids;
  };
  for (const Case& c : {Case{std::nullopt, {}}, Case{AppUser{.id = "u1", .teamId = QStringLiteral("f1")}, {"a1"}},
                        Case{AppUser{.id = "u1"}, {"a2"}}}) {
    ProviderContainer container({currentUserProvider.overrideWithValue(c.user),
                                 companyApplicationsRepositoryProvider.overrideWithValue(repository)});
    // Listening starts the stream and draining delivers its list, which requireValue below depends
    // on.
    auto listening = container.listen(myApplicationsProvider, [](const auto*, const auto&) {});
    drainEvents();
    QStringList ids;
    for (const auto& application : container.read(myApplicationsProvider).requireValue()) ids.append(application.id);
    EXPECT_EQ(ids, c.ids);
  }
}

}  // namespace
}  // namespace vt
