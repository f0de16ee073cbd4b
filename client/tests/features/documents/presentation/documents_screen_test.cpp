#include "features/documents/presentation/documents_screen.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/documents/data/documents_repository.h"
#include "features/documents/data/local_documents_repository.h"
#include "features/documents/presentation/document_actions.h"
#include "features/documents/presentation/document_file_list.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/async/first_value.h"
#include "platform/l10n/app_l10n_en.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/external_opener.h"
#include "ui/file_choosers.h"
#include "ui/page_header.h"

namespace vt {
namespace {

// The local store, with uploads that wait for the test and writes that fail
// on demand.
class TestDocuments : public LocalDocumentsRepository {
 public:
  Future<BusinessDocument> upload(DocumentUpload file) override {
    if (!gated) return LocalDocumentsRepository::upload(std::move(file));
    Completer<void> gate;
    gates.append(gate);
    return proceed(gate.future(), std::move(file));
  }
  Future<void> update(const BusinessDocument& document) override {
    if (failUpdates) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the name is refused")));
    return LocalDocumentsRepository::update(document);
  }
  Future<void> remove(const BusinessDocument& document) override {
    if (failRemovals)
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("the file store is unreachable")));
    return LocalDocumentsRepository::remove(document);
  }

  bool gated = false;
  bool failUpdates = false;
  bool failRemovals = false;
  QList<Completer<void>> gates;

 private:
  Future<BusinessDocument> proceed(Future<void> gate, DocumentUpload file) {
    co_await gate;
    Future<BusinessDocument> stored = LocalDocumentsRepository::upload(std::move(file));
    co_return co_await stored;
  }
};

// Every snack bar the window showed, in order (each replaces the last).
class SnackBarLog : public QObject {
 public:
  explicit SnackBarLog(QWidget* window) { window->installEventFilter(this); }
  QStringList texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildPolished) {
      auto* label = qobject_cast<QLabel*>(static_cast<QChildEvent*>(event)->child());
      if (label && label->objectName() == QLatin1String("snackBar")) texts << label->text();
    }
    return false;
  }
};

PickedFile file(const QString& name, QByteArray bytes, int* reads = nullptr) {
  const qint64 size = bytes.size();
  return {name, size, [bytes, reads] {
            if (reads) ++*reads;
            return bytes;
          }};
}

PickedFile unreadable(const QString& name) {
  return {name, 3, []() -> QByteArray { throw std::runtime_error("permission denied"); }};
}

QWidget* topLevel(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

class DocumentsScreenTest : public test::ScreenTest {
 protected:
  void open(int width = 1100, int height = 900) {
    std::vector<Override> overrides{
           invoicesStreamProvider.overrideWithValue(invoices_),
           demoDayProvider.overrideWithValue(std::nullopt),
           documentsRepositoryProvider.overrideWithValue(std::static_pointer_cast<DocumentsRepository>(documents_)),
           openFilesChooserProvider.overrideWithValue(
               OpenFilesChooser([this](QWidget*, const QString&) { return Future<QList<PickedFile>>::value(picks_); })),
           externalOpenerProvider.overrideWithValue(ExternalOpener([this](const QUrl& url) {
             opened_ << url;
             return true;
           }))};
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))}, std::move(overrides));
    waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
    screen_ = std::make_unique<DocumentsScreen>(*container);
    log_ = std::make_unique<SnackBarLog>(screen_.get());
    screen_->resize(width, height);
    screen_->show();
    settleLong();
  }
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  BusinessDocument stored(const QString& name, const QString& folder, const QString& note = {}) {
    BusinessDocument document = waitFor(documents_->upload(
        {.bytes = "abc", .companyId = "c1", .folder = folder, .name = name, .mime = mimeOfName(name)}));
    if (!note.isEmpty()) {
      document.note = note;
      waitFor(documents_->update(document));
    }
    return document;
  }
  template <class W = QWidget>
  W* visible(const QString& name) const {
    for (W* found : screen_->findChildren<W*>(name))
      if (found->isVisible()) return found;
    return nullptr;
  }
  QStringList visibleNames(const QString& prefix) const {
    QStringList names;
    for (QWidget* found : screen_->findChildren<QWidget*>())
      if (found->isVisible() && found->objectName().startsWith(prefix)) names << found->objectName().mid(prefix.size());
    return names;
  }
  void clickDialog(const QString& dialog, const QString& button) {
    runEventsUntil([&] { return topLevel(dialog) != nullptr; }, std::chrono::seconds(2));
    QWidget* shown = topLevel(dialog);
    ASSERT_NE(shown, nullptr) << dialog.toStdString();
    auto* pressed = shown->findChild<QPushButton*>(button);
    ASSERT_NE(pressed, nullptr) << button.toStdString();
    pressed->click();
    settleLong();
  }
  void openFolder(const QString& key) {
    auto* card = visible<AppCard>(QStringLiteral("folderCard:") + key);
    ASSERT_NE(card, nullptr) << key.toStdString();
    QTest::mouseClick(card, Qt::LeftButton);
    settleLong();
  }
  DocumentFileList* fileList() const { return visible<DocumentFileList>(QStringLiteral("fileList")); }
  // The files the list shows, in order; none while it is hidden.
  QStringList shownFiles(int role = DocumentRows::idRole) const {
    QStringList shown;
    if (DocumentFileList* list = fileList())
      for (int row = 0; row < list->rows().rowCount(); ++row)
        shown << list->rows().index(row).data(role).toString();
    return shown;
  }
  // Clicks the row's menu button and runs an entry of the menu it opens.
  void runMenu(const QString& documentId, const QString& entry) {
    DocumentFileList* list = fileList();
    ASSERT_NE(list, nullptr);
    const int row = list->rows().rowOf(documentId);
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->menuButtonRect(row).center());
    auto* menu = list->findChild<QMenu*>(QStringLiteral("fileMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction* action = menu->findChild<QAction*>(entry);
    ASSERT_NE(action, nullptr) << entry.toStdString();
    menu->close();
    action->trigger();
    settleLong();
  }
  QString subtitle() const {
    auto* header = visible<PageHeader>(QStringLiteral("documentsHeader"));
    QStringList texts;
    for (QLabel* label : header->findChildren<QLabel*>()) texts << label->text();
    return texts.join('|');
  }

  std::shared_ptr<TestDocuments> documents_ = std::make_shared<TestDocuments>();
  QList<Invoice> invoices_;
  QList<PickedFile> picks_;
  QList<QUrl> opened_;
  std::unique_ptr<DocumentsScreen> screen_;
  std::unique_ptr<SnackBarLog> log_;
};

TEST_F(DocumentsScreenTest, AFailedUploadEndsTheBatchAndKeepsWhatWasStored) {
  open();
  int thirdReads = 0;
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
  EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 3}, {1, 3}}));
  EXPECT_EQ(log_->texts, (QStringList{"Upload failed: permission denied", "1 file uploaded"}));
}

TEST_F(DocumentsScreenTest, LimitsAreNamedBeforeAnythingIsRead) {
  open();
  int reads = 0;
  PickedFile big = file("scan.pdf", "x", &reads);
  big.size = kLargestDocumentBytes + 1;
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
  for (const auto& c : cases) EXPECT_EQ(DocumentsScreen::folderGridColumns(c.width), c.columns) << c.width;
  open(700);
  ASSERT_NE(visible("folderGrid"), nullptr);
  EXPECT_EQ(visible("folderGrid")->property("columns").toInt(), 2);
  EXPECT_EQ(visibleNames("folderCard:"),
            (QStringList{"tjera", "blerje", "mjete", "shitje", "shpenzime", "z-raporti"}));
}

TEST_F(DocumentsScreenTest, SearchFindsNamesAndNotesAcrossFolders) {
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
  pills.sort();
  EXPECT_EQ(pills, (QStringList{"Other documents", "Purchase invoices"}));
  EXPECT_TRUE(shownFiles().contains(noted.id));
  EXPECT_TRUE(subtitle().contains("3 records")) << "the search leaves the total";

  visible<QLineEdit>("documentsSearch")->setText("nothing like it");
  settleLong();
  ASSERT_NE(visible("documentsNoMatch"), nullptr);
  EXPECT_EQ(visible("documentsNoMatch")->findChild<QPushButton*>(), nullptr);
  visible<QLineEdit>("documentsSearch")->clear();
  settleLong();
  EXPECT_NE(visible("folderGrid"), nullptr);
  openFolder("mjete");
  ASSERT_NE(visible("documentsEmptyFolder"), nullptr);
  EXPECT_NE(visible<QPushButton>("documentsEmptyUpload"), nullptr);
}

TEST_F(DocumentsScreenTest, TheFileListOpensFilesByPointerAndKeys) {
  invoices_ = {Invoice{.id = "i1", .companyId = "c1", .number = "F-7"}};
  QList<BusinessDocument> uploaded;
  for (int i = 0; i < 30; ++i) {
    BusinessDocument document = stored(QString("f%1.pdf").arg(i), "shitje");
    document.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(60 * i);
    waitFor(documents_->update(document));
    uploaded << document;
  }
  BusinessDocument linked = uploaded[0];
  linked.linkedInvoiceId = "i1";
  waitFor(documents_->update(linked));
  BusinessDocument dangling = uploaded[1];
  dangling.linkedInvoiceId = "gone";
  waitFor(documents_->update(dangling));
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
  for (const QUrl& url : opened_) QFile::remove(url.toLocalFile());
}

TEST_F(DocumentsScreenTest, DeletingAFolderMovesItsFilesToOtherDocuments) {
  waitFor(documents_->addFolder({.id = "f1", .companyId = "c1", .key = "kontrata", .title = "Kontrata", .sort = 106}));
  const BusinessDocument first = stored("a.pdf", "kontrata");
  stored("b.pdf", "kontrata");
  open();
  openFolder("blerje");
  EXPECT_EQ(visible("documentsDeleteFolder"), nullptr) << "a built-in folder cannot be deleted";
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
  EXPECT_EQ(waitFor(documents_->download(first)), "abc");
}

TEST_F(DocumentsScreenTest, FailedChangesAreToldAndKeepWhatIsStored) {
  const BusinessDocument document = stored("a.pdf", "tjera");
  open();
  openFolder("tjera");

  documents_->failRemovals = true;
  runMenu(document.id, "delete");
  clickDialog("confirmDocumentDialog", "confirmDelete");
  EXPECT_EQ(log_->texts.last(), "The change was not saved: the file store is unreachable");
  EXPECT_EQ(shownFiles(), QStringList{document.id});
  EXPECT_EQ(documents_->bytesAt(document.path), QByteArray("abc"));

  documents_->failUpdates = true;
  runMenu(document.id, "rename");
  runEventsUntil([] { return topLevel("renameDialog") != nullptr; }, std::chrono::seconds(2));
  topLevel("renameDialog")->findChild<QLineEdit*>("renameName")->setText("  b.pdf ");
  clickDialog("renameDialog", "renameSave");
  EXPECT_EQ(log_->texts.last(), "The change was not saved: the name is refused");

  documents_->failUpdates = false;
  runMenu(document.id, "rename");
  runEventsUntil([] { return topLevel("renameDialog") != nullptr; }, std::chrono::seconds(2));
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
  EXPECT_EQ(first.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
  log_.reset();
  screen_.reset();
  container.reset();
  for (const QUrl& url : opened_) EXPECT_FALSE(QFileInfo::exists(url.toLocalFile()));
  EXPECT_FALSE(QFileInfo::exists(first.path())) << "nor their folder";
}

TEST(DocumentActions, DownloadNamesAndFolderTitles) {
  EXPECT_EQ(downloadNameOf({.name = QStringLiteral("Faturë 1.PDF")}), QStringLiteral("Faturë 1.pdf"));
  EXPECT_EQ(downloadNameOf({.name = "README"}), "README");
  EXPECT_EQ(downloadNameOf({.name = "../../x/y.txt"}), "_.._x_y.txt");
  const AppL10nEn en;
  EXPECT_EQ(folderTitle(en, DocumentFolder::builtIn()[3]), "Sales invoices");
  EXPECT_EQ(folderTitle(en, {.id = "f1", .key = "tjera-2", .title = "Tjera 2"}), "Tjera 2");
}

}  // namespace
}  // namespace vt
