/*
 * Drives the dialog that adds a signature, a stamp or both, from the choice of a source to the
 * preview. The fixture replaces the file chooser and the camera with callbacks fed from its own
 * fields, and one test also replaces the phone capture. Pictures are processed on a worker pool,
 * so tests click, run the event loop until a step or label appears and only then read the result.
 * Several tests close the dialog or go back while work is pending, to check that late answers do
 * no harm.
 */
#include "features/settings/add_ink_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <atomic>
#include <deque>

#include "features/settings/data/capture_repository.h"
#include "features/settings/domain/ink_image.h"
#include "features/settings/presentation/signature_pad.h"
#include "platform/async/wait_for.h"
#include "platform/async/worker_thread.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/app_switch.h"
#include "ui/camera_picker.h"
#include "ui/file_choosers.h"

namespace vt {

namespace {

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A blue square of `side` on white paper of `size`.
QByteArray stampPhoto(QSize size, int side) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < side; ++y) {
    // The square starts a quarter of the way in from the left and the top, so the side may be at
    // most three quarters of either dimension. For 1200x900 and a side of 300 it covers columns
    // 300 to 599 and rows 225 to 524.
    for (int x = 0; x < side; ++x) image.setPixelColor(size.width() / 4 + x, size.height() / 4 + y, QColor(30, 50, 180));
  }
  return png(image);
}

// A missing result becomes a null image, so a comparison of sizes fails instead of the test
// reading an empty optional.
QImage decoded(const std::optional<QByteArray>& bytes) { return bytes ? QImage::fromData(*bytes) : QImage(); }

// A phone capture channel whose photos and failures the test hands over.
class FakeCaptures : public CaptureRepository {
 public:
  Future<QString> start(QString) override {
    // A held start wins over a refused one, so a test must reset held before refuse has any
    // effect.
    if (held) return held->future();
    if (refuse) return Future<QString>::error(std::make_exception_ptr(std::runtime_error("the insert was refused")));
    return Future<QString>::value(QStringLiteral("TokenTokenToke"));
  }
  std::optional<QUrl> link(const QString& token, const QString& kind) const override {
    // The address is built by the real captureLink, so the link test covers its format too.
    return captureLink(QStringLiteral("https://capture.test"), token, kind);
  }
  Stream<QByteArray> watch(QString) override { return photos.stream(); }
  Future<void> finish(QString token) override {
    // Keeps every token in order, repeats included, so a capture finished twice shows up.
    finished << token;
    return Future<void>::value();
  }
  bool refuse = false;
  std::optional<Completer<QString>> held;  // a start that answers when the test says
  // One stream serves every capture: watch ignores its token, and photos reach whichever dialog is
  // listening.
  StreamController<QByteArray> photos{{.broadcast = true}};
  QStringList finished;
};

class AddInkDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { make({}); }
  // Builds a new container in place of the current one. A test with its own overrides calls this
  // before opening a dialog, because each dialog is built on the container of that moment.
  void make(std::vector<Override> extra) {
    std::vector<Override> overrides{
        backendProvider.overrideWithValue(Backend::local),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        pickFileChooserProvider.overrideWithValue(PickFileChooser([this](QWidget*, const QString&) {
          // Counts openings and not choices, so a cancelled chooser counts too.
          ++chooserOpened;
          // An empty queue acts as a user who cancels.
          if (files.empty()) return Future<std::optional<PickedFile>>::value(std::nullopt);
          const QByteArray bytes = files.front();
          files.pop_front();
          return Future<std::optional<PickedFile>>::value(PickedFile{
              .name = QStringLiteral("photo.png"), .size = bytes.size(), .read = [this, bytes] {
                // Counted when the content is read and not when the file is picked, so a test can
                // tell whether a refused file was opened at all.
                ++filesRead;
                return bytes;
              }});
        })),
        cameraPickerProvider.overrideWithValue(CameraPicker([this](QWidget*, const AppL10n&) {
          if (!camera) return Future<std::optional<QByteArray>>::error(std::make_exception_ptr(NoCamera()));
          return Future<std::optional<QByteArray>>::value(*camera);
        })),
    };
    // Appended after the defaults, which stay in the list.
    for (auto& each : extra) overrides.push_back(std::move(each));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
  }
  std::unique_ptr<AddInkDialog> open(InkKind kind) {
    auto dialog = std::make_unique<AddInkDialog>(*container, kind);
    dialog->show();
    // Lets the events posted while showing run before a test looks at the dialog.
    drainEvents();
    return dialog;
  }
  static void click(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
  // Until every picture on the worker is done and its outcome shown.
  static void settleJobs() {
    // The order matters: a finished job hands its outcome to the event loop, which then has to
    // run. A job that starts another needs one call for each round.
    workerPool().waitForDone();
    drainEvents();
  }
  static bool reaches(AddInkDialog& dialog, AddInkDialog::Step step) {
    // The limit is generous because large pictures are really processed.
    return runEventsUntil([&] { return dialog.step() == step; }, std::chrono::seconds(20));
  }

  std::unique_ptr<ProviderContainer> container;
  std::deque<QByteArray> files;
  std::optional<QByteArray> camera;
  int chooserOpened = 0;
  // Atomic because files are read on a worker thread while the test reads the count.
  std::atomic<int> filesRead = 0;
};

}  // namespace

TEST_F(AddInkDialogTest, EachKindOffersItsSources) {
  struct Case {
    InkKind kind;
    const char* title;
    bool draw;
    bool note;
  };
  // Drawing is offered for a signature alone. The other three sources are there for each kind.
  for (const Case& c : {Case{InkKind::stamp, "Add the stamp", false, false},
                        Case{InkKind::signature, "Add the signature", true, false},
                        Case{InkKind::both, "Scan both at once", false, true}}) {
    auto dialog = open(c.kind);
    EXPECT_EQ(dialog->findChild<QLabel*>("inkTitle")->text().toStdString(), c.title);
    // isVisibleTo asks whether the widget would show inside the dialog, whatever the state of the
    // window itself.
    EXPECT_EQ(dialog->findChild<QWidget*>("sourceDraw")->isVisibleTo(dialog.get()), c.draw);
    for (const char* always : {"sourceUpload", "sourcePhone", "sourceCamera"}) {
      EXPECT_TRUE(dialog->findChild<QWidget*>(always)->isVisibleTo(dialog.get())) << always;
    }
    EXPECT_FALSE(dialog->findChild<QToolButton*>("inkBack")->isVisibleTo(dialog.get()));
  }
}

TEST_F(AddInkDialogTest, AFileIsCleanedAndThePaperSwitchProcessesItAgain) {
  auto dialog = open(InkKind::stamp);
  // Handed out from the front: the first click gets the text and the second the photo.
  files = {QByteArray("this is text, whatever its name says"), stampPhoto({1200, 900}, 300)};
  click(*dialog, "sourceUpload");
  ASSERT_TRUE(runEventsUntil([&] { return dialog->findChild<QLabel*>("inkError")->isVisibleTo(dialog.get()); }));
  EXPECT_EQ(dialog->findChild<QLabel*>("inkError")->text(), "That file is not an image.");
  // A bad file leaves the user at the choice of sources, ready to try again.
  EXPECT_EQ(dialog->step(), AddInkDialog::Step::choose);

  click(*dialog, "sourceUpload");
  ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
  EXPECT_FALSE(dialog->findChild<QLabel*>("inkError")->isVisibleTo(dialog.get()));
  const QImage clean = decoded(dialog->result()->stamp);
  EXPECT_EQ(clean.pixelColor(0, 0).alpha(), 0);
  // Only the mark that was asked for is filled in.
  EXPECT_FALSE(dialog->result()->signature);
  auto* paper = dialog->findChild<QWidget*>("paperSwitch");
  ASSERT_TRUE(paper->isVisibleTo(dialog.get()));

  paper->findChild<AppSwitch*>()->click();
  // The dialog was at the preview before the click as well, so the step alone could match the old
  // picture; the switch state is checked with it.
  ASSERT_TRUE(runEventsUntil([&] { return dialog->step() == AddInkDialog::Step::preview && !dialog->removesPaper(); },
                             std::chrono::seconds(20)));
  const QImage withPaper = decoded(dialog->result()->stamp);
  // With its paper the photo is not cropped, only reduced to 720 on the longer side: 900 * 720 /
  // 1200 = 540.
  EXPECT_EQ(withPaper.size(), QSize(720, 540));
  EXPECT_EQ(withPaper.pixelColor(0, 0), QColor(Qt::white));

  paper->findChild<AppSwitch*>()->click();
  ASSERT_TRUE(runEventsUntil([&] { return dialog->step() == AddInkDialog::Step::preview && dialog->removesPaper(); },
                             std::chrono::seconds(20)));
  EXPECT_EQ(decoded(dialog->result()->stamp).size(), clean.size());
  // One opening for each click on upload. The switch works again on the picture already chosen and
  // does not ask for the file.
  EXPECT_EQ(chooserOpened, 2);
}

TEST_F(AddInkDialogTest, APictureLargerThanTheCapturePageTakesIsRefusedUnread) {
  struct Case {
    qint64 size;
    const char* error;
    int reads;
  };
  // The limit itself is allowed. One byte more is refused by the reported size with nothing read;
  // exactly at the limit the file is read once and then fails because its content is no picture.
  for (const Case& c : {Case{kLargestInkPicture + 1, "That picture is larger than 4 MB.", 0},
                        Case{kLargestInkPicture, "That file is not an image.", 1}}) {
    SCOPED_TRACE(c.size);
    // The fixture lives through both rounds, so the count starts again for each.
    filesRead = 0;
    auto dialog = open(InkKind::stamp);
    files = {QByteArray(c.size, 'x')};
    click(*dialog, "sourceUpload");
    auto* error = dialog->findChild<QLabel*>("inkError");
    ASSERT_TRUE(runEventsUntil([&] { return error->isVisibleTo(dialog.get()); }, std::chrono::seconds(20)));
    EXPECT_EQ(error->text(), c.error);
    EXPECT_EQ(dialog->step(), AddInkDialog::Step::choose);
    EXPECT_EQ(filesRead, c.reads);
  }
}

TEST_F(AddInkDialogTest, ADrawingGoesStraightToThePreview) {
  auto dialog = open(InkKind::signature);
  click(*dialog, "sourceDraw");
  EXPECT_EQ(dialog->step(), AddInkDialog::Step::draw);
  auto* save = dialog->findChild<QPushButton*>("drawSave");
  // Nothing has been drawn yet, so there is nothing to save.
  EXPECT_FALSE(save->isEnabled());
  auto* pad = dialog->findChild<SignaturePad*>("signaturePad");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), pad->mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &press);
  // Qt reports a move with no button of its own and the held ones apart; the held left button
  // makes this a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(120, 80), pad->mapToGlobal(QPointF(120, 80)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &move);
  EXPECT_TRUE(save->isEnabled());
  save->click();
  ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
  EXPECT_FALSE(dialog->findChild<QWidget*>("paperSwitch")->isVisibleTo(dialog.get()));
  const QImage drawn = decoded(dialog->result()->signature);
  // The stroke spans 120 - 30 = 90 by 80 - 40 = 40. Adding 24 to each and doubling gives 228x128.
  EXPECT_EQ(drawn.size(), QSize((90 + 24) * 2, (40 + 24) * 2));
  EXPECT_FALSE(dialog->result()->stamp);
}

// A stroke dragged far past the pad is kept at most at the size every mark
// is kept at, the size the server takes.
TEST_F(AddInkDialogTest, ADrawingIsKeptAtTheStoredSize) {
  auto dialog = open(InkKind::signature);
  click(*dialog, "sourceDraw");
  auto* pad = dialog->findChild<SignaturePad*>("signaturePad");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), pad->mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &press);
  // Without a limit this stroke would be (2970 + 24) * 2 = 5988 pixels wide.
  QMouseEvent far(QEvent::MouseMove, QPointF(3000, 80), pad->mapToGlobal(QPointF(3000, 80)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &far);
  dialog->findChild<QPushButton*>("drawSave")->click();
  ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
  const QImage drawn = decoded(dialog->result()->signature);
  EXPECT_EQ(drawn.width(), InkImage::kOutputLimit);
  EXPECT_LE(drawn.height(), InkImage::kOutputLimit);
}

TEST_F(AddInkDialogTest, WithoutACameraTheFileDialogOpens) {
  auto dialog = open(InkKind::signature);
  files = {stampPhoto({400, 300}, 100)};
  // The camera field is still empty, so the picker answers with NoCamera and the dialog turns to
  // the file chooser.
  click(*dialog, "sourceCamera");
  ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
  EXPECT_EQ(chooserOpened, 1);
  auto* snack = dialog->findChild<QLabel*>("snackBar");
  ASSERT_NE(snack, nullptr);
  EXPECT_EQ(snack->text(), "No camera on this device; choose a file instead.");
  EXPECT_TRUE(dialog->result()->signature);

  // With a camera present the chooser stays closed, so the count below is still 1.
  camera = stampPhoto({640, 480}, 200);
  click(*dialog, "chooseAnother");
  click(*dialog, "sourceCamera");
  ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
  EXPECT_EQ(chooserOpened, 1);
}

// A slow picture handed over first must not replace the one the user chose
// after going back, from the same source or another.
TEST_F(AddInkDialogTest, ThePictureChosenLastIsTheOneShown) {
  for (const char* second : {"sourceUpload", "sourceCamera"}) {
    SCOPED_TRACE(second);
    auto dialog = open(InkKind::stamp);
    // The first picture is far larger, so it is likely still being worked on when the second is
    // chosen. Both fields are set again in each round, as a file may be left over from the one
    // before.
    files = {stampPhoto({4000, 3000}, 1500), stampPhoto({300, 200}, 40)};
    camera = stampPhoto({300, 200}, 40);
    click(*dialog, "sourceUpload");
    // The busy step is entered within the click, so going back right away interrupts pending work.
    EXPECT_EQ(dialog->step(), AddInkDialog::Step::busy);
    click(*dialog, "inkBack");
    EXPECT_EQ(dialog->step(), AddInkDialog::Step::choose);
    click(*dialog, second);
    // The file is read on a worker before its picture goes there: both
    // hops of both pictures are done before the outcome is looked at.
    ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
    settleJobs();
    settleJobs();
    ASSERT_EQ(dialog->step(), AddInkDialog::Step::preview);
    // The small square cleaned: 40 pixels and a margin of 4 round it.
    EXPECT_EQ(decoded(dialog->result()->stamp).size(), QSize(48, 48));
  }
}

TEST_F(AddInkDialogTest, ThePhoneOnTheLocalBackend) {
  auto dialog = open(InkKind::stamp);
  click(*dialog, "sourcePhone");
  auto* message = dialog->findChild<QLabel*>("phoneMessage");
  ASSERT_TRUE(runEventsUntil([&] { return message->isVisibleTo(dialog.get()); }));
  EXPECT_EQ(message->text(), "Available in the online version.");
  // No code is shown, since there is no address for a phone to open.
  EXPECT_FALSE(dialog->findChild<QWidget*>("captureQr")->isVisibleTo(dialog.get()));
  click(*dialog, "inkBack");
  EXPECT_EQ(dialog->step(), AddInkDialog::Step::choose);
}

TEST_F(AddInkDialogTest, APhoneCaptureIsFinishedOnce) {
  auto captures = std::make_shared<FakeCaptures>();
  // The override holds the base type, so the pointer is cast; the test keeps its own to look at
  // the finished tokens.
  make({captureRepositoryProvider.overrideWithValue(std::static_pointer_cast<CaptureRepository>(captures))});
  {
    // Closed while waiting: the capture is finished with the dialog.
    auto dialog = open(InkKind::signature);
    click(*dialog, "sourcePhone");
    auto* link = dialog->findChild<QLabel*>("captureLink");
    ASSERT_TRUE(runEventsUntil([&] { return link->isVisibleTo(dialog.get()); }));
    EXPECT_EQ(link->text(), "https://capture.test/#/capture/TokenTokenToke?kind=signature");
    // Showing the link must not finish the capture, as the phone still needs it.
    EXPECT_TRUE(captures->finished.isEmpty());
  }
  EXPECT_EQ(captures->finished, QStringList{"TokenTokenToke"});

  // The first photo finishes it; closing afterwards does not again.
  captures->finished.clear();
  {
    auto dialog = open(InkKind::stamp);
    click(*dialog, "sourcePhone");
    // Waits for the dialog to listen before handing over photos, since the link may be shown
    // earlier.
    ASSERT_TRUE(runEventsUntil([&] { return captures->photos.hasListener(); }));
    captures->photos.add(stampPhoto({600, 400}, 120));
    // A second photo sent at once must neither finish the capture again nor disturb the preview.
    captures->photos.add(stampPhoto({600, 400}, 120));
    ASSERT_TRUE(reaches(*dialog, AddInkDialog::Step::preview));
    settleJobs();
    EXPECT_TRUE(dialog->result()->stamp);
    EXPECT_EQ(captures->finished.size(), 1);
  }
  EXPECT_EQ(captures->finished.size(), 1);

  // Closed before the capture has started: it is given back once it has.
  captures->finished.clear();
  // From here start returns a future that stays open until the test completes it.
  captures->held.emplace();
  {
    auto dialog = open(InkKind::stamp);
    click(*dialog, "sourcePhone");
    drainEvents();
  }
  // The dialog is already gone, so handing back the late token must not depend on it.
  captures->held->complete(QStringLiteral("LateLateLateLa"));
  drainEvents();
  EXPECT_EQ(captures->finished, QStringList{"LateLateLateLa"});
  // Otherwise the next start would get this old future and never reach the refusal.
  captures->held.reset();

  // A refused start shows why, with the way back.
  captures->refuse = true;
  auto dialog = open(InkKind::stamp);
  click(*dialog, "sourcePhone");
  auto* message = dialog->findChild<QLabel*>("phoneMessage");
  ASSERT_TRUE(runEventsUntil([&] { return message->isVisibleTo(dialog.get()); }));
  // The text of the exception is added to the message, so the user sees the actual cause.
  EXPECT_EQ(message->text(), "The phone capture could not start: the insert was refused");
  EXPECT_TRUE(dialog->findChild<QToolButton*>("inkBack")->isVisibleTo(dialog.get()));
}

}  // namespace vt
