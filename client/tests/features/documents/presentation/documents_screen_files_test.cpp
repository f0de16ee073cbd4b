/*
 * Drives the documents page with real clicks and keys and checks what reaches the list, the store
 * and the opener. The page tests here store their documents first, then call open() and
 * openFolder(), and act on the rows or dialogs through the fixture's helpers. Opening a document
 * writes a copy to disk and hands its address to the opener, which in these tests records it in
 * opened_. The last test needs no page and calls the name and title helpers directly.
 */
#include <gtest/gtest.h>

#include "features/documents/presentation/documents_screen_fixture.h"

namespace vt {
namespace {

TEST_F(DocumentsScreenTest, TheFileListOpensFilesByPointerAndKeys) {
  invoices_ = {Invoice{.id = "i1", .companyId = "c1", .number = "F-7"}};
  QList<BusinessDocument> uploaded;
  for (int i = 0; i < 30; ++i) {
    BusinessDocument document = stored(QString("f%1.pdf").arg(i), "shitje");
    // Files one minute apart, f0.pdf at 09:00 up to f29.pdf at 09:29, give a fixed newest-first
    // order: f29.pdf is row 0 and f0.pdf comes last.
    document.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(60 * i);
    waitFor(documents_->update(document));
    uploaded << document;
  }
  // The copy carries the createdAt set in the loop, so this update changes the link and leaves the
  // order alone.
  BusinessDocument linked = uploaded[0];
  linked.linkedInvoiceId = "i1";
  waitFor(documents_->update(linked));
  BusinessDocument dangling = uploaded[1];
  dangling.linkedInvoiceId = "gone";
  waitFor(documents_->update(dangling));
  // The rows must overflow the page for the scroll check below to mean anything, hence a height
  // under the fixture's default of 900.
  open(1100, 600);
  openFolder("shitje");
  DocumentFileList* list = fileList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(shownFiles().size(), 30);
  EXPECT_EQ(shownFiles().front(), uploaded.last().id) << "newest first";
  EXPECT_EQ(shownFiles(DocumentRows::folderRole), QStringList(30, QString())) << "no folder pills inside a folder";
  const QStringList pills = shownFiles(DocumentRows::invoiceRole);
  EXPECT_EQ(pills[shownFiles().indexOf(linked.id)], "Invoice F-7");
  EXPECT_EQ(pills[shownFiles().indexOf(dangling.id)], "") << "an invoice the company lacks gets no pill";

  // A click on a row, away from its menu button, opens the file.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->rows().index(2)).center());
  settleLong();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].toLocalFile().endsWith(".pdf"));
  EXPECT_EQ(list->currentIndex().row(), 2);

  // The keys move through the rows, the page following; Enter opens.
  auto* scroller = screen_->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_End);
  settleLong();
  EXPECT_EQ(list->currentIndex().row(), 29);
  EXPECT_GT(scroller->verticalScrollBar()->value(), 0) << "the last row is scrolled into sight";
  QTest::keyClick(list, Qt::Key_Return);
  settleLong();
  ASSERT_EQ(opened_.size(), 2);
  // Both openings wrote a copy to disk; they are removed here instead of waiting for the page to
  // close.
  for (const QUrl& url : opened_) QFile::remove(url.toLocalFile());
}

TEST_F(DocumentsScreenTest, DeletingAFolderMovesItsFilesToOtherDocuments) {
  waitFor(documents_->addFolder({.id = "f1", .companyId = "c1", .key = "kontrata", .title = "Kontrata", .sort = 106}));
  // The upload puts the folder key into the path, c1/kontrata/..., which the path check after the
  // move relies on.
  const BusinessDocument first = stored("a.pdf", "kontrata");
  stored("b.pdf", "kontrata");
  open();
  openFolder("blerje");
  EXPECT_EQ(visible("documentsDeleteFolder"), nullptr) << "a built-in folder cannot be deleted";
  // openFolder() clicks a card of the grid, so the page has to leave the open folder before
  // another can be opened.
  visible<PageHeader>("documentsHeader")->findChild<BackChip*>()->click();
  settleLong();
  openFolder("kontrata");
  visible<QPushButton>("documentsDeleteFolder")->click();
  clickDialog("confirmDocumentDialog", "confirmDelete");
  ASSERT_NE(visible("folderGrid"), nullptr);
  EXPECT_FALSE(visibleNames("folderCard:").contains("kontrata"));
  EXPECT_EQ(visible("folderCard:tjera")->findChild<QLabel*>("folderCount")->text(), "2 files");
  const QList<BusinessDocument> moved = waitFor(firstValue(documents_->watch("c1")));
  for (const BusinessDocument& document : moved) {
    EXPECT_EQ(document.folder, "tjera");
    EXPECT_TRUE(document.path.startsWith("c1/kontrata/")) << "the bytes stay where they were";
  }
  // This record dates from before the move and still names the old folder; it downloads because
  // the path did not change.
  EXPECT_EQ(waitFor(documents_->download(first)), "abc");
}

TEST_F(DocumentsScreenTest, FailedChangesAreToldAndKeepWhatIsStored) {
  const BusinessDocument document = stored("a.pdf", "tjera");
  open();
  openFolder("tjera");

  // With this flag the base store is not called at all, so the checks show that the page does not
  // drop the row on its own.
  documents_->failRemovals = true;
  runMenu(document.id, "delete");
  clickDialog("confirmDocumentDialog", "confirmDelete");
  EXPECT_EQ(log_->texts.last(), "The change was not saved: the file store is unreachable");
  EXPECT_EQ(shownFiles(), QStringList{document.id});
  EXPECT_EQ(documents_->bytesAt(document.path), QByteArray("abc"));

  documents_->failUpdates = true;
  runMenu(document.id, "rename");
  // The dialog is edited before clickDialog() gets to wait for it, so the test waits itself; until
  // it is shown, topLevel() gives null.
  runEventsUntil([] { return topLevel("renameDialog") != nullptr; }, std::chrono::seconds(2));
  topLevel("renameDialog")->findChild<QLineEdit*>("renameName")->setText("  b.pdf ");
  clickDialog("renameDialog", "renameSave");
  EXPECT_EQ(log_->texts.last(), "The change was not saved: the name is refused");

  documents_->failUpdates = false;
  runMenu(document.id, "rename");
  runEventsUntil([] { return topLevel("renameDialog") != nullptr; }, std::chrono::seconds(2));
  // One save covers two rules: the empty name falls back to a.pdf, and " Shënim " is stored
  // without its outer spaces.
  topLevel("renameDialog")->findChild<QLineEdit*>("renameName")->clear();
  topLevel("renameDialog")->findChild<QPlainTextEdit*>("renameNote")->setPlainText(" Shënim ");
  clickDialog("renameDialog", "renameSave");
  const BusinessDocument renamed = waitFor(firstValue(documents_->watch("c1"))).front();
  EXPECT_EQ(renamed.name, "a.pdf") << "an emptied name keeps the old one";
  EXPECT_EQ(renamed.note, QStringLiteral("Shënim"));

  runMenu(document.id, "open");
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].isLocalFile()) << "a local document opens as a file, not a data address";
  EXPECT_TRUE(opened_[0].toLocalFile().endsWith(".pdf"));
  QFile written(opened_[0].toLocalFile());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "abc");
  written.remove();
}

TEST_F(DocumentsScreenTest, OpenedCopiesGoWhenTheProgramCloses) {
  const BusinessDocument document = stored("a.pdf", "tjera");
  open();
  openFolder("tjera");
  runMenu(document.id, "open");
  runMenu(document.id, "open");
  ASSERT_EQ(opened_.size(), 2);
  const QFileInfo first(opened_[0].toLocalFile());
  EXPECT_TRUE(first.exists());
  EXPECT_NE(opened_[1], opened_[0]) << "each opening has a copy of its own";
  // The mask keeps just the read bits of group and others; an empty result means neither may read
  // the copy.
  EXPECT_EQ(first.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
  // The screen was built on *container, so it has to go before the container does, and the log
  // that filters its events goes before both.
  log_.reset();
  screen_.reset();
  container.reset();
  for (const QUrl& url : opened_) EXPECT_FALSE(QFileInfo::exists(url.toLocalFile()));
  EXPECT_FALSE(QFileInfo::exists(first.path())) << "nor their folder";
}

TEST(DocumentActions, DownloadNamesAndFolderTitles) {
  EXPECT_EQ(downloadNameOf({.name = QStringLiteral("Faturë 1.PDF")}), QStringLiteral("Faturë 1.pdf"));
  EXPECT_EQ(downloadNameOf({.name = "README"}), "README");
  // Slashes become underscores and the leading dots go: "../../x/y.txt" turns into ".._.._x_y.txt"
  // and then "_.._x_y.txt", a plain name that cannot climb out of a folder.
  EXPECT_EQ(downloadNameOf({.name = "../../x/y.txt"}), "_.._x_y.txt");
  const AppL10nEn en;
  EXPECT_EQ(folderTitle(en, DocumentFolder::builtIn()[3]), "Sales invoices");
  // A folder with its own title shows that title, even with a key as close to the built-in "tjera"
  // as "tjera-2".
  EXPECT_EQ(folderTitle(en, {.id = "f1", .key = "tjera-2", .title = "Tjera 2"}), "Tjera 2");
}

}  // namespace
}  // namespace vt
