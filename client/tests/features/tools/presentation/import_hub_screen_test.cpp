/*
 * Drives the import screen as a user does: files are picked, staged in boxes, given a kind and
 * run, and each box then tells its outcome. The fixture replaces the file chooser and the invoice
 * reader, so no dialog opens and each test decides when a read ends. Files are read on a worker
 * and the screen catches up through events, so a test has to wait or settle after an action before
 * it looks at the widgets. `open` must come first, since it builds the container and the screen.
 */
#include "features/tools/presentation/import_hub_screen.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>

#include "features/demo/data/demo_rows.h"
#include "features/invoices/data/invoice_reader.h"
#include "features/invoices/data/pending_draft.h"
#include "platform/l10n/app_l10n_sr.h"
#include "support/screen_fixture.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// Answers at once with a draft that has the file's name as its number and no partner.
class OneDraftReader : public InvoiceReader {
 public:
  Future<InvoiceDraft> read(QString, QString fileName, InvoiceKind, QString, QByteArray) override {
    return Future<InvoiceDraft>::value(InvoiceDraft{.number = fileName});
  }
};

// Reads each invoice once the test lets it.
class HeldReader : public InvoiceReader {
 public:
  Future<InvoiceDraft> read(QString, QString, InvoiceKind, QString, QByteArray) override {
    return reading.future();
  }
  // One future serves each read, so completing it once ends the reads waiting on it.
  Completer<InvoiceDraft> reading;
};

// The function that gives the bytes holds its own copy, so it can still be called on a worker
// after the caller's array is gone.
PickedFile picked(const QString& name, const QByteArray& bytes) {
  return {name, bytes.size(), [bytes] { return bytes; }};
}

class ImportHubTest : public test::ScreenTest {
 protected:
  // A test that wants another reader sets `reader_` before this, because the override takes the
  // pointer now. `picks_` is looked up only when the chooser is called and may change between
  // picks. Client c1 is selected before the screen is built, so the screen starts with it.
  void open(bool withCompanies = true) {
    Company outsideVat = test::company("c2", "Besa");
    outsideVat.isVatRegistered = false;
    start(withCompanies ? QList<Company>{test::company("c1", "Drita"), outsideVat} : QList<Company>{},
          {demoDayProvider.overrideWithValue(std::nullopt),
           invoiceReaderProvider.overrideWithValue(reader_),
           openFilesChooserProvider.overrideWithValue(
               OpenFilesChooser([this](QWidget*, const QString&) { return Future<QList<PickedFile>>::value(picks_); }))});
    if (withCompanies) waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    screen_ = std::make_unique<ImportHubScreen>(*container, *router);
    screen_->resize(1100, 900);
    screen_->show();
    settleLong();
  }
  static void settleLong() {
    // One change can set off further events, so several rounds are run before the widgets are
    // looked at.
    for (int i = 0; i < 6; ++i) settle();
  }
  // Picks the files; they are staged once read, on a worker.
  void pickAll(QList<PickedFile> files) {
    // Set before the click, which asks the chooser for the files.
    picks_ = std::move(files);
    QWidget* drop = screen_->findChild<QWidget*>("importDropArea");
    QPushButton* more = shown<QPushButton>("importAddFiles");
    // With files already staged the button for more is shown and takes the click; before that the
    // drop area does.
    if (more) more->click();
    else QTest::mouseClick(drop, Qt::LeftButton);
  }
  // Picks files that are all expected to be staged, and waits until there is a box more for each.
  // A test that stops the reading calls `pickAll` itself, since this count would not be reached.
  void add(QList<PickedFile> files) {
    const qsizetype staged = boxes().size() + files.size();
    pickAll(std::move(files));
    runEventsUntil([&] { return boxes().size() == staged; }, std::chrono::seconds(10));
    settleLong();
  }
  // Finds a widget by name among those visible, as the screen may hold hidden ones of the same
  // name. The result is null when none is shown, which tests use to check that something is
  // absent.
  template <class W = QWidget>
  W* shown(const QString& name) const {
    for (W* found : screen_->findChildren<W*>(name))
      if (found->isVisible()) return found;
    return nullptr;
  }
  QList<QWidget*> boxes() const {
    QList<QWidget*> found;
    for (QWidget* box : screen_->findChildren<QWidget*>("importStaged"))
      if (box->isVisible()) found << box;
    return found;
  }
  QLabel* status(const QString& name) const { return box(name)->findChild<QLabel*>("importStatus"); }
  // Null when no such file is staged, so conditions that wait for a run check it before they look
  // inside.
  QWidget* box(const QString& name) const {
    for (QWidget* each : boxes())
      if (each->property("fileName").toString() == name) return each;
    return nullptr;
  }

  QList<PickedFile> picks_;
  std::shared_ptr<InvoiceReader> reader_ = std::make_shared<OneDraftReader>();
  std::unique_ptr<ImportHubScreen> screen_;
};

TEST_F(ImportHubTest, StagedFilesShowTheirKindAndTheBooksTheirVatChoice) {
  open();
  // The first name says sales book; neither name nor headings of the second match a kind.
  add({picked("libri-i-shitjes.csv", "Data;Numri i faturës;Emri i blerësit\n"), picked("dicka.csv", "a;b\n")});
  EXPECT_EQ(shown<QLabel>("importCount")->text(), "2 files");
  QComboBox* bookKind = box("libri-i-shitjes.csv")->findChild<QComboBox*>("importKind");
  EXPECT_EQ(bookKind->count(), 9);
  EXPECT_EQ(bookKind->currentText(), "Sales book");
  EXPECT_TRUE(box("libri-i-shitjes.csv")->findChild<QPushButton*>("withVat")->isChecked()) << "Drita charges VAT";

  QComboBox* unknown = box("dicka.csv")->findChild<QComboBox*>("importKind");
  // A file of unknown kind has one entry more than the nine kinds: the prompt to pick one, which
  // goes once a kind is chosen.
  ASSERT_EQ(unknown->count(), 10);
  EXPECT_EQ(unknown->currentText(), "Type not recognised: pick it");
  EXPECT_TRUE(unknown->property("invalid").toBool());
  unknown->setCurrentIndex(0);
  // Setting the index from code does not emit `activated`, which Qt keeps for the user's own
  // choice, so the test emits it.
  emit unknown->activated(0);
  settleLong();
  EXPECT_EQ(box("dicka.csv")->findChild<QComboBox*>("importKind")->count(), 9);

  // The client outside VAT answers Without VAT unless the user says otherwise.
  QComboBox* client = shown<QComboBox>("importClient");
  client->setCurrentIndex(client->findData("c2"));
  emit client->activated(client->currentIndex());
  settleLong();
  EXPECT_TRUE(box("libri-i-shitjes.csv")->findChild<QPushButton*>("withoutVat")->isChecked());
  // An answer given by hand wins over the one the client's VAT registration suggests.
  box("libri-i-shitjes.csv")->findChild<QPushButton*>("withVat")->click();
  settleLong();
  EXPECT_TRUE(box("libri-i-shitjes.csv")->findChild<QPushButton*>("withVat")->isChecked());
}

TEST_F(ImportHubTest, ARunMarksFilesDoneOrFailedAndOffersTheDraft) {
  open();
  add({picked("F-9.pdf", "%PDF"), picked("dicka.csv", "a;b\n")});
  EXPECT_EQ(shown("importOpenDraft"), nullptr);
  shown<QPushButton>("importStart")->click();
  // The kind's combo box goes away when a file is done, which makes it the sign that the run got
  // there.
  runEventsUntil([&] { return shown<QPushButton>("importStart") && !box("F-9.pdf")->findChild<QComboBox*>("importKind"); },
                 std::chrono::seconds(5));
  settleLong();
  QWidget* done = box("F-9.pdf");
  EXPECT_EQ(done->findChild<QComboBox*>("importKind"), nullptr) << "a done file's kind is fixed";
  // The two spaces are right: the draft has no partner, so the place before the number is empty.
  EXPECT_EQ(done->findChild<QLabel*>("importStatus")->text(), "Read:  F-9.pdf. Open the draft to check and save.");
  QWidget* failed = box("dicka.csv");
  EXPECT_EQ(failed->findChild<QLabel*>("importStatus")->text(),
            "The file could not be read. Type not recognised: pick it");
  EXPECT_EQ(failed->findChild<QLabel*>("importStatus")->property("tone").toString(), "error");
  EXPECT_NE(failed->findChild<QComboBox*>("importKind"), nullptr);
  EXPECT_TRUE(shown<QPushButton>("importStart")->isEnabled()) << "the failed file can run again";

  failed->findChild<QPushButton*>("importRemove")->click();
  settleLong();
  EXPECT_FALSE(shown<QPushButton>("importStart")->isEnabled()) << "every file left is done";
  EXPECT_EQ(shown<QLabel>("importCount")->text(), "1 file");

  ASSERT_NE(shown("importOpenDraft"), nullptr);
  shown<QPushButton>("importOpenDraft")->click();
  EXPECT_TRUE(router->location().endsWith("/new")) << router->location().toStdString();
  // Taking the draft empties the provider while the button stays on screen, so the second click
  // finds nothing to open.
  container->notifier(pendingDraftProvider).take();
  router->go("/importo");
  shown<QPushButton>("importOpenDraft")->click();
  EXPECT_EQ(router->location(), "/importo") << "a draft already taken opens nothing";
}

// While a run lasts its button is off and a ring turns where the play icon
// stood; the icon comes back when the run ends.
TEST_F(ImportHubTest, TheStartButtonShowsTheRunGoingOn) {
  auto held = std::make_shared<HeldReader>();
  reader_ = held;
  open();
  add({picked("F-9.pdf", "%PDF")});
  // Renders the icon the button has at this moment; the button is looked up anew so each call sees
  // the current one.
  const auto icon = [this] {
    QPushButton* start = shown<QPushButton>("importStart");
    return start->icon().pixmap(start->iconSize()).toImage();
  };
  const QImage play = icon();
  ASSERT_FALSE(play.isNull());
  shown<QPushButton>("importStart")->click();
  settleLong();
  EXPECT_FALSE(shown<QPushButton>("importStart")->isEnabled());
  const QImage first = icon();
  EXPECT_NE(first, play);
  // The held read keeps the run going for as long as it takes the ring to reach another picture.
  runEventsUntil([&] { return icon() != first; }, std::chrono::seconds(2));
  EXPECT_NE(icon(), first) << "the ring turns";

  held->reading.complete(InvoiceDraft{.number = "F-9"});
  runEventsUntil([&] { return box("F-9.pdf") && !box("F-9.pdf")->findChild<QComboBox*>("importKind"); },
                 std::chrono::seconds(5));
  settleLong();
  // With only a done file the button would stay off, so a new file is needed to see it on again
  // with the play icon.
  add({picked("F-10.pdf", "%PDF")});
  EXPECT_TRUE(shown<QPushButton>("importStart")->isEnabled());
  EXPECT_EQ(icon(), play);
}

TEST_F(ImportHubTest, NoClientNoStartAndCountsInEachLanguage) {
  open(false);
  QList<PickedFile> many;
  for (int i = 0; i < 21; ++i) many << picked(QString("artikujt-%1.csv").arg(i), "Emri;Kodi\nKafe;K1\n");
  add(many);
  EXPECT_EQ(shown<QLabel>("importCount")->text(), "21 files");
  EXPECT_EQ(shown<QComboBox>("importClient")->currentIndex(), -1);
  // Files alone are not enough to start; with no companies there is no client to import into.
  EXPECT_FALSE(shown<QPushButton>("importStart")->isEnabled());
  EXPECT_EQ(ImportHubScreen::kindLabel(AppL10nSr(), ImportKind::partners), "Kupci i dobavljači");
  const struct {
    int width;
    // The columns change at 600 and at 1000, each width counting with the wider layout: 599 gives
    // one column, 600 two.
    int columns;
  } cases[] = {{599, 1}, {600, 2}, {999, 2}, {1000, 3}};
  for (const auto& c : cases) EXPECT_EQ(ImportHubScreen::linkColumns(c.width), c.columns) << c.width;
}

TEST_F(ImportHubTest, AFileTheReaderRefusesSaysWhyAndARunListsEveryRowLeftOut) {
  open();
  // Rows are counted with the heading as row 1, so the quote is opened in row 3 and the impossible
  // date stands in row 2.
  add({picked("artikujt.csv", "Emri;Kodi\nKafe;K1\n\"Sheqer;S1\n"),
       picked("punetoret.csv", "Emri;Paga bruto;Data e fillimit\nArta;600,00;31.02.2024\nDrin;700,00;01.03.2024\n")});
  const QString quote = "The file could not be read. The quote opened in row 3 is never closed.";
  EXPECT_EQ(status("artikujt.csv")->text(), quote) << "told before any run";
  EXPECT_EQ(status("artikujt.csv")->property("tone").toString(), "error");

  shown<QPushButton>("importStart")->click();
  runEventsUntil([&] { return box("punetoret.csv") && !box("punetoret.csv")->findChild<QComboBox*>("importKind"); },
                 std::chrono::seconds(5));
  settleLong();
  // The run leaves the refused file's message as it was, while the other file is still imported.
  EXPECT_EQ(status("artikujt.csv")->text(), quote);
  EXPECT_EQ(status("punetoret.csv")->text(), "1 row imported, 1 row left out");
  auto* leftOut = box("punetoret.csv")->findChild<QListView*>("importLeftOut");
  ASSERT_NE(leftOut, nullptr);
  ASSERT_EQ(leftOut->model()->rowCount(), 1);
  EXPECT_EQ(leftOut->model()->index(0, 0).data().toString(),
            "Row 2: \"31.02.2024\" in \"Data e fillimit\" is not a date");
  EXPECT_EQ(box("artikujt.csv")->findChild<QListView*>("importLeftOut"), nullptr);
}

TEST_F(ImportHubTest, StopLeavesTheFileBeingReadAndThoseAfterItOut) {
  open();
  // The first file's bytes come only once the test lets them, so its
  // reading lasts until the progress shows and is stopped.
  auto release = std::make_shared<std::atomic<bool>>(false);
  struct Releasing {
    std::shared_ptr<std::atomic<bool>> flag;
    // A failed assertion returns early, and the worker would then wait for the flag for ever; the
    // destructor sets it on every way out.
    ~Releasing() { *flag = true; }
  } releasing{release};
  QByteArray many = "Emri;Kodi\n";
  for (int i = 0; i < 20000; ++i) many += "Artikulli " + QByteArray::number(i) + ";K" + QByteArray::number(i) + "\n";
  pickAll({PickedFile{"artikujt.csv", many.size(),
                      [release, many] {
                        while (!*release) QThread::msleep(5);
                        return many;
                      }},
           picked("partneret.csv", "Emri;NUI\nBesa;810000001\n")});
  QProgressDialog* progress = nullptr;
  runEventsUntil(
      [&] {
        progress = screen_->window()->findChild<QProgressDialog*>("tableReading");
        return progress && progress->isVisible();
      },
      std::chrono::seconds(5));
  ASSERT_TRUE(progress && progress->isVisible()) << "the window answers while the file is read";
  // The stop is pressed while the bytes are still held back, so the first file can't have been
  // staged before it.
  QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
  *release = true;
  runEventsUntil([&] { return !screen_->window()->findChild<QProgressDialog*>("tableReading"); },
                 std::chrono::seconds(5));
  settleLong();
  // Neither the file being read nor the one waiting behind it gets a box, and the screen is back
  // at its empty drop area.
  EXPECT_TRUE(boxes().isEmpty());
  EXPECT_NE(shown("importDropArea"), nullptr);
}

}  // namespace
}  // namespace vt
