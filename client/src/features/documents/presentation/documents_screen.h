#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

#include "features/documents/domain/document.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QVBoxLayout;

namespace vt {

class AppL10n;
class DocumentFileList;
class ErrorView;
class PageHeader;

// The selected company's files: a grid of folder cards, one folder's files,
// a search across every folder, uploads with their progress and each file's
// menu. Loading until the first list arrives, the error with a retry when
// it fails before one, the last list after a later failure.
class DocumentsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DocumentsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // The grid's columns at an available width: 2 below 760, 3 below 1000, 4.
  static int folderGridColumns(int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void rebuildHeader(const QString& title, const QString& subtitle, bool inFolder, QList<QWidget*> actions);
  QList<QWidget*> headerActions(const AppL10n& l10n, const QString& companyId, const DocumentFolder* open);
  void startUpload(std::optional<QString> folder);
  QWidget* folderGrid(const QList<DocumentFolder>& folders, const QList<BusinessDocument>& documents);
  void sortDocuments(const QList<BusinessDocument>& all);
  // The files at `visible` (places in `sorted_`) into the one file list.
  void showFiles(const QList<int>& visible, const QList<DocumentFolder>& folders, bool showFolder);
  QMenu* fileMenu(const BusinessDocument& document, QWidget* parent);

  Watcher watcher_;
  std::optional<QString> openFolder_;
  std::optional<std::pair<int, int>> progress_;
  QList<DocumentFolder> lastFolders_;
  int gridColumns_ = 0;
  QWidget* noCompany_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* headerSlot_ = nullptr;
  PageHeader* header_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* progressCard_ = nullptr;
  QLabel* progressText_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  DocumentFileList* files_ = nullptr;
  QWidget* fileCard_ = nullptr;
  QString headerKey_;
  QList<BusinessDocument> sortedFrom_;
  QList<BusinessDocument> sorted_;
  QList<std::pair<QString, QString>> lowered_;
};

}  // namespace vt
