/*
 * Uploads files and checks the progress reported, the messages shown and what the store holds
 * afterwards. Two tests wait on pickAndUploadDocuments() directly; a third presses the page's
 * button and holds each upload at a gate, to see the page between files. The others cover the
 * width of the folder grid and the search across folders.
 */
#include <gtest/gtest.h>

#include "features/documents/presentation/documents_screen_fixture.h"

namespace vt {
namespace {

TEST_F(DocumentsScreenTest, AFailedUploadEndsTheBatchAndKeepsWhatWasStored) {
  open();
  int thirdReads = 0;
  // The middle file fails when read, so one batch has a success, a failure and a file that is not
  // reached.
  picks_ = {file("a.pdf", "%PDF-1"), unreadable("b.pdf"), file("c.pdf", "%PDF-3", &thirdReads)};
  openFolder("blerje");
  QList<std::pair<int, int>> steps;
  waitFor(pickAndUploadDocuments(screen_.get(), *container, "c1", "blerje",
                                 [&steps](int done, int picked) { steps << std::pair(done, picked); }));
  settleLong();
  const QList<BusinessDocument> listed = waitFor(firstValue(documents_->watch("c1")));
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].name, "a.pdf");
  EXPECT_EQ(listed[0].folder, "blerje");
  EXPECT_EQ(thirdReads, 0) << "the third file is never tried";
  // Steps are files done of files picked, reported before a file is tried: {0, 3} ahead of a.pdf
  // and {1, 3} ahead of b.pdf. The failure ends the batch, so {2, 3} does not come.
  EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 3}, {1, 3}}));
  EXPECT_EQ(log_->texts, (QStringList{"Upload failed: permission denied", "1 file uploaded"}));
}

TEST_F(DocumentsScreenTest, LimitsAreNamedBeforeAnythingIsRead) {
  open();
  int reads = 0;
  PickedFile big = file("scan.pdf", "x", &reads);
  // Only the announced size is over the limit, the content being one byte, so the refusal must
  // come from the size alone.
  big.size = kLargestDocumentBytes + 1;
  // Both cases lie one past their limit: one byte over kLargestDocumentBytes, and an extension of
  // 121 characters against 120.
  const struct {
    PickedFile picked;
    const char* message;
  } cases[] = {
      {big, "Upload failed: The file is larger than 20 MB, the most the store takes."},
      {file("a." + QString(121, 'x'), "abc", &reads),
       "Upload failed: The file's extension is longer than 120 characters; rename the file and try again."},
  };
  for (const auto& c : cases) {
    picks_ = {c.picked};
    log_->texts.clear();
    waitFor(pickAndUploadDocuments(screen_.get(), *container, "c1", "tjera", {}));
    settleLong();
    EXPECT_EQ(log_->texts, QStringList{c.message});
  }
  // Both files count into the same variable, so zero shows that neither was read.
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(waitFor(firstValue(documents_->watch("c1"))).isEmpty());
}

TEST_F(DocumentsScreenTest, UploadProgressCountsTheFilesStored) {
  open();
  documents_->gated = true;
  picks_ = {file("a.pdf", "1"), file("b.pdf", "2"), file("c.pdf", "3")};
  openFolder("shitje");
  visible<QPushButton>("documentsUpload")->click();
  settleLong();
  for (int done = 0; done < 3; ++done) {
    ASSERT_NE(visible("uploadProgress"), nullptr) << done;
    EXPECT_EQ(visible<QLabel>("uploadProgressText")->text(), QString("Uploading %1 of 3…").arg(done));
    EXPECT_FALSE(visible<QPushButton>("documentsUpload")->isEnabled());
    // One more gate per round shows that uploads run one at a time: with done at 0 there is one
    // gate, and completing it stores a.pdf and lets b.pdf start.
    ASSERT_EQ(documents_->gates.size(), done + 1);
    documents_->gates.last().complete();
    settleLong();
  }
  EXPECT_EQ(visible("uploadProgress"), nullptr);
  EXPECT_TRUE(visible<QPushButton>("documentsUpload")->isEnabled());
  EXPECT_EQ(shownFiles().size(), 3);
}

TEST_F(DocumentsScreenTest, GridColumnsFollowTheWidth) {
  const struct {
    int width;
    int columns;
  } cases[] = {{759, 2}, {760, 3}, {900, 3}, {999, 3}, {1000, 4}};
  // The widths sit on both sides of the steps: 759 gives two columns and 760 three, 999 still
  // three and 1000 four.
  for (const auto& c : cases) EXPECT_EQ(DocumentsScreen::folderGridColumns(c.width), c.columns) << c.width;
  open(700);
  ASSERT_NE(visible("folderGrid"), nullptr);
  EXPECT_EQ(visible("folderGrid")->property("columns").toInt(), 2);
  EXPECT_EQ(visibleNames("folderCard:"),
            (QStringList{"tjera", "blerje", "mjete", "shitje", "shpenzime", "z-raporti"}));
}

TEST_F(DocumentsScreenTest, SearchFindsNamesAndNotesAcrossFolders) {
  // The word sought is in this file's name and in the next one's note, in another case than the
  // query; the third file lacks it.
  stored("Kontrata qiraja.pdf", "tjera");
  const BusinessDocument noted = stored("scan.jpg", "blerje", "Qiraja e marsit");
  stored("Fatura 7.pdf", "shitje");
  open();
  EXPECT_TRUE(subtitle().contains("3 records")) << subtitle().toStdString();
  visible<QLineEdit>("documentsSearch")->setText("QIRAJA");
  settleLong();
  EXPECT_EQ(visible("folderGrid"), nullptr);
  EXPECT_EQ(shownFiles().size(), 2);
  QStringList pills = shownFiles(DocumentRows::folderRole);
  // Sorted because the files were stored moments apart and their order is not at issue here.
  pills.sort();
  EXPECT_EQ(pills, (QStringList{"Other documents", "Purchase invoices"}));
  EXPECT_TRUE(shownFiles().contains(noted.id));
  EXPECT_TRUE(subtitle().contains("3 records")) << "the search leaves the total";

  visible<QLineEdit>("documentsSearch")->setText("nothing like it");
  settleLong();
  ASSERT_NE(visible("documentsNoMatch"), nullptr);
  EXPECT_EQ(visible("documentsNoMatch")->findChild<QPushButton*>(), nullptr);
  // Emptying the search brings the grid back, which openFolder() needs for its card.
  visible<QLineEdit>("documentsSearch")->clear();
  settleLong();
  EXPECT_NE(visible("folderGrid"), nullptr);
  openFolder("mjete");
  ASSERT_NE(visible("documentsEmptyFolder"), nullptr);
  EXPECT_NE(visible<QPushButton>("documentsEmptyUpload"), nullptr);
}

}  // namespace
}  // namespace vt
