/*
 * Walks a CaptureScreen from taking a picture to the end of its upload, with the camera, the file
 * chooser and the upload replaced by fakes. The camera fake fails with NoCamera, so pressing the
 * take button ends at the file chooser, whose fake hands over the bytes "photo". The upload fake
 * notes what it was given and then succeeds or fails by a queue the test fills. A test therefore
 * queues its failure before it presses send, then runs events until the screen reaches the
 * expected phase.
 */
#include "features/settings/presentation/capture_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "features/settings/data/capture_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"
#include "ui/camera_picker.h"
#include "ui/file_choosers.h"

namespace vt {

namespace {

// The fakes capture this fixture, so a test steers the upload through answers and reads the
// outcome from sent.
class CaptureScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        openFileChooserProvider.overrideWithValue(OpenFileChooser([](QWidget*, const QString&) {
          return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = "photo.jpg", .bytes = "photo"});
        })),
        cameraPickerProvider.overrideWithValue(CameraPicker([](QWidget*, const AppL10n&) {
          return Future<std::optional<QByteArray>>::error(std::make_exception_ptr(NoCamera()));
        })),
        captureUploadProvider.overrideWithValue(CaptureUpload([this](QByteArray bytes, QString token) {
          // Noted before the outcome is chosen, so a refused upload is listed as well as an
          // accepted one.
          sent << token + ":" + QString::fromLatin1(bytes);
          // An empty queue means success. Each queued exception fails one upload, the oldest
          // first, and is then gone, so a retry after a single queued failure succeeds.
          if (answers.isEmpty()) return Future<void>::value();
          return Future<void>::error(answers.takeFirst());
        })),
    });
  }
  std::unique_ptr<CaptureScreen> open(const QString& kind) {
    auto screen = std::make_unique<CaptureScreen>(*container, QStringLiteral("TokenTokenToke"), kind);
    screen->resize(420, 800);
    screen->show();
    drainEvents();
    return screen;
  }
  static QString text(QWidget& screen, const char* name) { return screen.findChild<QLabel*>(name)->text(); }
  // Asks for visibility relative to the screen, so the answer depends on what the screen hides and
  // not on the state of its window. The named widget must exist, as the pointer is used unchecked.
  static bool shown(QWidget& screen, const char* name) {
    return screen.findChild<QWidget*>(name)->isVisibleTo(&screen);
  }

  // Declared before the container that uses its store, so it is destroyed after it.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  QList<std::exception_ptr> answers;
  QStringList sent;
};

}  // namespace

TEST_F(CaptureScreenTest, APhotoFromAFileIsSentOnceAndDropped) {
  // An empty kind gives the same words as a stamp.
  for (const auto& [kind, words] : {std::pair{"both", "the stamp and the signature"}, {"", "the stamp"},
                                    {"signature", "the signature"}}) {
    auto screen = open(QString::fromLatin1(kind));
    EXPECT_EQ(text(*screen, "captureInstructions"),
              QStringLiteral("Put %1 on white paper in good light, fill the frame and take the picture.")
                  .arg(QString::fromLatin1(words)));
  }
  auto screen = open(QStringLiteral("stamp"));
  screen->findChild<QPushButton*>("captureTake")->click();  // no camera: the file instead
  ASSERT_TRUE(runEventsUntil([&] { return screen->phase() == CaptureScreen::Phase::preview; }));
  // With false as its second argument the failure can be retried. The next test passes true, which
  // takes the retry button away.
  answers << std::make_exception_ptr(CaptureUploadException(QStringLiteral("Too many photos"), false));
  screen->findChild<QPushButton*>("captureSend")->click();
  ASSERT_TRUE(runEventsUntil([&] { return screen->phase() == CaptureScreen::Phase::failed; }));
  EXPECT_EQ(text(*screen, "captureFailure"), "Could not send: Too many photos");
  ASSERT_TRUE(shown(*screen, "captureRetry"));
  screen->findChild<QPushButton*>("captureRetry")->click();
  ASSERT_TRUE(runEventsUntil([&] { return screen->phase() == CaptureScreen::Phase::sent; }));
  // Two equal entries, one refused and one accepted: the photo outlived the failure, so the retry
  // needed no new picture. Only after the accepted upload is it checked to be gone.
  EXPECT_EQ(sent, (QStringList{"TokenTokenToke:photo", "TokenTokenToke:photo"}));
  EXPECT_FALSE(screen->holdsPhoto());
  EXPECT_TRUE(shown(*screen, "captureSent"));
  EXPECT_FALSE(shown(*screen, "captureSend"));
}

TEST_F(CaptureScreenTest, AnExpiredCodeEndsThePage) {
  auto screen = open(QStringLiteral("stamp"));
  screen->findChild<QPushButton*>("captureTake")->click();
  ASSERT_TRUE(runEventsUntil([&] { return screen->phase() == CaptureScreen::Phase::preview; }));
  answers << std::make_exception_ptr(CaptureUploadException(QStringLiteral("This code has expired"), true));
  screen->findChild<QPushButton*>("captureSend")->click();
  ASSERT_TRUE(runEventsUntil([&] { return screen->phase() == CaptureScreen::Phase::failed; }));
  // The message stands without the "Could not send" opening of a failure that can be retried, and
  // sends the user back to the computer for a new code.
  EXPECT_EQ(text(*screen, "captureFailure"), "This code has expired. Start again from the computer.");
  EXPECT_FALSE(shown(*screen, "captureRetry"));
  EXPECT_FALSE(shown(*screen, "captureSend"));
}

}  // namespace vt
