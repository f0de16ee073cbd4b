/*
 * Feeds an AsyncValueWidget sequences of loading, data and error values and checks which face it
 * shows and which texts stand on it. The fixture makes a new container, label and widget for each
 * test, so no data is left from an earlier one. Whether older data survives a later value depends
 * on copyWithPrevious, which the tests use or leave out on purpose.
 */
#include <QLabel>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "support/temporary_preferences.h"
#include "ui/async_value_widget.h"
#include "ui/error_view.h"

namespace vt {
namespace {

class AsyncValueWidgetTest : public testing::Test {
 protected:
  test::TemporaryPreferences preferences;
  // The order of these members matters: the container takes its store from preferences, and the
  // view takes both the container and the label.
  ProviderContainer container{{sharedPreferencesProvider.overrideWithValue(preferences.store())}};
  QLabel* list = new QLabel;
  AsyncValueWidget<QStringList> view{container, list, [this](const QStringList& rows) { list->setText(rows.join(",")); }};

  // Needs an error view that already has its message label, as findChild gives null otherwise.
  QString errorMessageShown() const {
    return view.errorView()->findChild<QLabel*>(QStringLiteral("emptyStateMessage"))->text();
  }
};

// Wraps the error without throwing it; the tests expect its text as the shown message.
std::exception_ptr failure(const char* text) { return std::make_exception_ptr(std::runtime_error(text)); }

TEST_F(AsyncValueWidgetTest, AFirstLoadShowsTheLoadingView) {
  view.setValue(AsyncValue<QStringList>::loading());
  EXPECT_EQ(view.face(), AsyncValueView::Face::loading);
}

TEST_F(AsyncValueWidgetTest, AFailedFirstLoadShowsTheErrorNeverAnEmptyList) {
  view.setValue(AsyncValue<QStringList>::error(failure("HTTP 503")));
  EXPECT_EQ(view.face(), AsyncValueView::Face::error);
  EXPECT_EQ(errorMessageShown(), QStringLiteral("HTTP 503"));
  // The first start is Albanian.
  EXPECT_EQ(view.errorView()->findChild<QLabel*>(QStringLiteral("emptyStateTitle"))->text(),
            QStringLiteral("Diçka shkoi keq"));
}

TEST_F(AsyncValueWidgetTest, EarlierDataStaysWhileReloadingAndAfterALaterFailure) {
  const auto first = AsyncValue<QStringList>::data({QStringLiteral("a"), QStringLiteral("b")});
  view.setValue(first);
  EXPECT_EQ(view.face(), AsyncValueView::Face::data);
  EXPECT_EQ(list->text(), QStringLiteral("a,b"));

  const auto reloading = AsyncValue<QStringList>::loading().copyWithPrevious(first);
  view.setValue(reloading);
  EXPECT_EQ(view.face(), AsyncValueView::Face::data);

  // Built on the reloading value, not on the first, so the rows have to pass through two copies to
  // remain.
  view.setValue(AsyncValue<QStringList>::error(failure("offline")).copyWithPrevious(reloading));
  EXPECT_EQ(view.face(), AsyncValueView::Face::data);
  EXPECT_EQ(list->text(), QStringLiteral("a,b"));
}

TEST_F(AsyncValueWidgetTest, AnEmptyResultIsDataAndAnErrorAfterwardsWithoutDataIsAnError) {
  view.setValue(AsyncValue<QStringList>::data({}));
  EXPECT_EQ(view.face(), AsyncValueView::Face::data);
  // Without copyWithPrevious this error carries no rows, so the face must change although the view
  // has just shown data.
  view.setValue(AsyncValue<QStringList>::error(failure("denied")));
  EXPECT_EQ(view.face(), AsyncValueView::Face::error);
  EXPECT_EQ(errorMessageShown(), QStringLiteral("denied"));
}

}  // namespace
}  // namespace vt
