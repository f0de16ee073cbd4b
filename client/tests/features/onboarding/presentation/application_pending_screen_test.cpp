#include "features/onboarding/presentation/application_pending_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/data/company_applications_repository.h"
#include "support/screen_fixture.h"
#include "ui/onboarding_frame.h"

namespace vt {
namespace {

// Lets posted work run and the views replaced meanwhile go.
void settleAndSweep() {
  for (int i = 0; i < 5; ++i) drainEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CompanyApplication application(const QString& id, const QString& status, Json draft, const QString& reviewNote = {}) {
  return {.id = id, .status = status, .company = std::move(draft), .reviewNote = reviewNote};
}

TEST(PendingPageView, ShowsTheFirstPendingElseTheFirstRefusedApplication) {
  const auto pending1 = application("p1", "pending", {{"name", "Nova"}});
  const auto pending2 = application("p2", "pending", {{"name", "Dyta"}});
  const auto refused = application("r1", "rejected", {{"name", "Vjeter"}}, "NUI i panjohur");
  const auto approved = application("a1", "approved", {{"name", "Hapur"}});
  struct Case {
    const char* what;
    QList<CompanyApplication> list;
    std::optional<QString> shown;
    bool underReview;
    PathStage stage;
  };
  const Case cases[] = {
      {"pending before refused", {refused, pending1}, "p1", true, PathStage::now},
      {"two pending", {pending2, pending1}, "p2", true, PathStage::now},
      {"only refused", {approved, refused}, "r1", false, PathStage::stopped},
      {"nothing open", {approved}, std::nullopt, false, PathStage::stopped},
      {"no list", {}, std::nullopt, false, PathStage::stopped},
  };
  for (const Case& each : cases) {
    const PendingPageView view = PendingPageView::of(each.list);
    EXPECT_EQ(view.shown ? std::optional<QString>(view.shown->id) : std::nullopt, each.shown) << each.what;
    EXPECT_EQ(view.underReview, each.underReview) << each.what;
    EXPECT_EQ(view.reviewStage, each.stage) << each.what;
  }
}

class ApplicationPendingScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<ApplicationPendingScreen> open(QList<CompanyApplication> applications) {
    start({}, {myApplicationsProvider.overrideWithValue(std::move(applications)),
               currentUserProvider.overrideWithValue(AppUser{.id = "u1", .email = "arta@example.com", .teamId = "f1"})});
    auto screen = std::make_unique<ApplicationPendingScreen>(*container, *router);
    screen->resize(800, 1000);
    screen->show();
    settleAndSweep();
    return screen;
  }
  static QList<PathStage> stages(const QWidget& screen) {
    QList<PathStage> all;
    for (const PathStep* step : screen.findChildren<PathStep*>()) all << step->stage();
    return all;
  }
};

TEST_F(ApplicationPendingScreenTest, UnderReviewPulsesAndOffersRefreshAndWithdraw) {
  auto screen = open({application("p1", "pending",
                                  {{"name", "nova"}, {"nui", "811234567"},
                                   {"units", Json::array({Json{{"name", "Dyqani"}}, Json{{"name", ""}, {"city", "Peja"}}})}})});
  EXPECT_EQ(screen->findChild<QLabel*>("statusPill")->property("good").toBool(), true);
  EXPECT_EQ(screen->findChild<QLabel*>("pendingHeadline")->text(), "Your application is under review");
  EXPECT_TRUE(screen->findChild<QLabel*>("pendingExplanation")->text().contains("arta@example.com"));
  EXPECT_EQ(screen->findChild<QLabel*>("applicationBadge")->text(), "N");
  EXPECT_EQ(screen->findChild<QLabel*>("applicationDetails")->text(), "NUI 811234567");
  EXPECT_EQ(stages(*screen), QList<PathStage>({PathStage::done, PathStage::now, PathStage::later}));
  EXPECT_TRUE(screen->findChild<PulseDot*>("pulse")->isRunning());
  EXPECT_EQ(screen->findChild<QWidget*>("unitChips")->findChildren<OnboardingChip*>().size(), 1);
  EXPECT_TRUE(screen->findChild<QPushButton*>("withdrawApplication"));
  EXPECT_FALSE(screen->findChild<QPushButton*>("applyAgain"));
}

TEST_F(ApplicationPendingScreenTest, ARefusalShowsTheReasonAndLeadsBackToTheWelcomePage) {
  auto screen = open({application("r1", "rejected", {{"name", ""}}, "The NUI is not registered.")});
  EXPECT_FALSE(screen->findChild<QLabel*>("statusPill")->property("good").toBool());
  EXPECT_EQ(screen->findChild<QLabel*>("pendingHeadline")->text(), "The application was not accepted");
  EXPECT_EQ(screen->findChild<QLabel*>("applicationBadge")->text(), "?");
  EXPECT_EQ(screen->findChild<QLabel*>("reviewNote")->text(), "The NUI is not registered.");
  EXPECT_EQ(stages(*screen), QList<PathStage>({PathStage::done, PathStage::stopped, PathStage::later}));
  EXPECT_FALSE(screen->findChild<PulseDot*>());
  EXPECT_FALSE(screen->findChild<QWidget*>("unitChips"));
  EXPECT_FALSE(screen->findChild<QPushButton*>("withdrawApplication"));
  QTest::mouseClick(screen->findChild<QPushButton*>("applyAgain"), Qt::LeftButton);
  EXPECT_EQ(router->location(), "/welcome");
}

}  // namespace
}  // namespace vt
