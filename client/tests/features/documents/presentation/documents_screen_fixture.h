/*
 * Lets a test work the documents page from outside and hold back or break its store. A test fills
 * documents_, invoices_ or picks_, calls open(), then acts through openFolder(), runMenu() and
 * clickDialog(), which let the event loop settle after their click. Results are read from
 * shownFiles(), opened_, the texts in log_ or the store itself. The helpers that look inside the
 * page go through screen_, so they work only after open().
 */
#pragma once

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

// What the documents page tests share: documents whose uploads can be held
// or made to fail, files to pick, and the page opened over them.

namespace vt {

// The local store, with uploads that wait for the test and writes that fail
// on demand.
class TestDocuments : public LocalDocumentsRepository {
 public:
  Future<BusinessDocument> upload(DocumentUpload file) override {
    if (!gated) return LocalDocumentsRepository::upload(std::move(file));
    // The copy kept in gates completes the same future proceed() waits on, so a test releases the
    // upload with gates.last().complete().
    Completer<void> gate;
    gates.append(gate);
    return proceed(gate.future(), std::move(file));
  }
  Future<void> update(const BusinessDocument& document) override {
    // The failure comes through the future, not as a throw from the call, and the base store is
    // left untouched.
    if (failUpdates) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the name is refused")));
    return LocalDocumentsRepository::update(document);
  }
  Future<void> remove(const BusinessDocument& document) override {
    if (failRemovals)
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("the file store is unreachable")));
    return LocalDocumentsRepository::remove(document);
  }

  // Read at the moment of each upload() call; clearing it does not release uploads already waiting
  // at their gate.
  bool gated = false;
  bool failUpdates = false;
  bool failRemovals = false;
  QList<Completer<void>> gates;

 private:
  // Both parameters are taken by value because the coroutine is suspended past the end of
  // upload(); a reference to its file would dangle by then.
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
    // Qt sends ChildPolished to the parent, so this sees direct children of the window. At
    // ChildAdded the label would still be under construction, without its type, name or text.
    if (event->type() == QEvent::ChildPolished) {
      auto* label = qobject_cast<QLabel*>(static_cast<QChildEvent*>(event)->child());
      if (label && label->objectName() == QLatin1String("snackBar")) texts << label->text();
    }
    // False passes the event on, so logging does not change how the window behaves.
    return false;
  }
};

// The size is known without calling the reader, and reads counts the calls to it, so a test can
// tell whether the content was touched. The counter must outlive the picked file.
inline PickedFile file(const QString& name, QByteArray bytes, int* reads = nullptr) {
  const qint64 size = bytes.size();
  return {name, size, [bytes, reads] {
            if (reads) ++*reads;
            return bytes;
          }};
}

// Announces 3 bytes and so passes for an ordinary file until it is read; the text thrown is what
// the page shows after "Upload failed: ".
inline PickedFile unreadable(const QString& name) {
  return {name, 3, []() -> QByteArray { throw std::runtime_error("permission denied"); }};
}

// Hidden windows are passed over, so a closed dialog that still exists is not taken for an open
// one.
inline QWidget* topLevel(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

class DocumentsScreenTest : public test::ScreenTest {
 protected:
  void open(int width = 1100, int height = 900);
  static void settleLong() {
    // Work finished in one round can queue more for the next, so one settle() may not be enough.
    for (int i = 0; i < 6; ++i) settle();
  }
  BusinessDocument stored(const QString& name, const QString& folder, const QString& note = {});
  template <class W = QWidget>
  W* visible(const QString& name) const {
    // A widget counts as visible only if its ancestors are shown too. Null stands for absent as
    // well as hidden, which is how tests check that something is not on show.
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
  // A failed ASSERT ends this helper but not the test that called it, which goes on with the
  // failure recorded. The same holds for openFolder() and runMenu().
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
    // The values come in row order for whatever role is asked, so an index found among the ids
    // also fits the list of another role.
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
    // The action is looked up first and triggered after the menu has closed, so the open popup
    // does not hold the input when the action brings up a dialog.
    menu->close();
    action->trigger();
    settleLong();
  }
  // Joins the texts of all the header's labels with '|', so tests look for a part of it. Call it
  // only while the header is shown.
  QString subtitle() const {
    auto* header = visible<PageHeader>(QStringLiteral("documentsHeader"));
    QStringList texts;
    for (QLabel* label : header->findChildren<QLabel*>()) texts << label->text();
    return texts.join('|');
  }

  // The page works on this same object, so a flag set here takes effect at its next call.
  std::shared_ptr<TestDocuments> documents_ = std::make_shared<TestDocuments>();
  QList<Invoice> invoices_;
  QList<PickedFile> picks_;
  QList<QUrl> opened_;
  // Members are destroyed in reverse order, so the log goes before the screen, and the screen
  // before the lists and the store declared above it.
  std::unique_ptr<DocumentsScreen> screen_;
  std::unique_ptr<SnackBarLog> log_;
};

}  // namespace vt
