#include "features/declarations/presentation/declarations_screen.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>

#include "features/declarations/presentation/declarations_fixture.h"
#include "platform/async/wait_for.h"

namespace vt::test {
namespace {

Declaration draft() {
  return Declaration{.id = Declaration::idFor("a", DeclarationType::tv, "2025-03"),
                     .companyId = "a",
                     .companyName = "Klienti A",
                     .type = DeclarationType::tv,
                     .period = "2025-03",
                     .boxes = {{"TVSH 18 %", 18}},
                     .total = 18,
                     .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
}

bool shown(QWidget* screen, const char* name) {
  QWidget* widget = screen->findChild<QWidget*>(name);
  return widget && widget->isVisibleTo(screen);
}

TEST(DeclarationsScreenTest, LoadingThenAFirstFailureShowsTheErrorWithARetry) {
  DeclarationsOffice office;
  StreamController<QList<Declaration>> declarations{StreamControllerOptions{.broadcast = true}};
  auto container = office.container([&declarations] { return declarations.stream(); });
  DeclarationsScreen screen(*container);
  screen.resize(1280, 800);
  screen.show();
  drainEvents();
  EXPECT_TRUE(shown(&screen, "declarationsLoading"));
  EXPECT_FALSE(shown(&screen, "declarationsEmpty"));

  declarations.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  drainEvents();
  EXPECT_TRUE(shown(&screen, "declarationsFailed"));
  EXPECT_FALSE(shown(&screen, "declarationsEmpty"));
  EXPECT_FALSE(shown(&screen, "declarationsLoading"));

  // The retry reads the list again; its answer replaces the error.
  screen.findChild<QWidget*>("declarationsFailed")->findChild<QPushButton*>("errorRetry")->click();
  drainEvents();
  declarations.add({draft()});
  drainEvents();
  EXPECT_FALSE(shown(&screen, "declarationsLoading"));
  EXPECT_FALSE(shown(&screen, "declarationsFailed"));
  EXPECT_EQ(screen.findChildren<QWidget*>("declarationRow").size(), 1);

  // A later failure keeps the last list.
  declarations.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  drainEvents();
  EXPECT_FALSE(shown(&screen, "declarationsFailed"));
  EXPECT_EQ(screen.findChildren<QWidget*>("declarationRow").size(), 1);
}

TEST(DeclarationsScreenTest, DownloadTellsSavedFailedAndNothingOnCancel) {
  DeclarationsOffice office;
  waitFor(office.stored->upsert(draft()));
  auto container = office.container();
  QWidget window;
  auto* screen = new DeclarationsScreen(*container, &window);
  window.resize(1280, 800);
  window.show();
  drainEvents();
  auto* download = screen->findChild<QToolButton*>("declarationDownload");
  ASSERT_NE(download, nullptr);

  office.savePath = std::nullopt;  // the user cancels
  download->click();
  drainEvents();
  EXPECT_TRUE(DeclarationsOffice::snackBars(&window).isEmpty());

  QTemporaryDir folder;
  office.savePath = folder.filePath("missing/TV.xlsx");
  download->click();
  drainEvents();
  const QStringList failed = DeclarationsOffice::snackBars(&window);
  ASSERT_FALSE(failed.isEmpty());
  EXPECT_TRUE(failed.last().startsWith("The file could not be saved. ")) << failed.last().toStdString();

  office.savePath = folder.filePath("TV.xlsx");
  download->click();
  drainEvents();
  EXPECT_TRUE(DeclarationsOffice::snackBars(&window).contains("Downloaded TV-Klienti_A-2025-03.xlsx"));
}

TEST(DeclarationsScreenTest, MarkSubmittedThenBackToDraft) {
  DeclarationsOffice office;
  waitFor(office.stored->upsert(draft()));
  auto container = office.container();
  DeclarationsScreen screen(*container);
  screen.show();
  drainEvents();
  screen.findChild<QToolButton*>("declarationToggleStatus")->click();
  drainEvents();
  EXPECT_EQ(office.declarations().first().status, DeclarationStatus::submitted);
  EXPECT_TRUE(office.declarations().first().submittedAt.has_value());
  screen.findChildren<QToolButton*>("declarationToggleStatus").last()->click();
  drainEvents();
  const Declaration back = office.declarations().first();
  EXPECT_EQ(back.status, DeclarationStatus::draft);
  EXPECT_FALSE(back.submittedAt.has_value());
  EXPECT_EQ(back.createdAt, draft().createdAt);
}

TEST(DeclarationsScreenTest, AFailedStatusChangeOrDeletionIsShownAndChangesNothing) {
  DeclarationsOffice office;
  waitFor(office.stored->upsert(draft()));
  office.stored->failing = true;
  auto container = office.container();
  QWidget window;
  auto* screen = new DeclarationsScreen(*container, &window);
  window.resize(1280, 800);
  window.show();
  drainEvents();
  for (const char* button : {"declarationToggleStatus", "declarationDelete"}) {
    screen->findChild<QToolButton*>(button)->click();
    drainEvents();
    const QStringList told = DeclarationsOffice::snackBars(&window);
    ASSERT_FALSE(told.isEmpty()) << button;
    EXPECT_EQ(told.last(), "The change was not saved. the server is offline") << button;
    EXPECT_EQ(office.declarations(), QList<Declaration>{draft()}) << button;
    EXPECT_EQ(screen->findChildren<QWidget*>("declarationRow").size(), 1) << button;
  }
}

}  // namespace
}  // namespace vt::test
