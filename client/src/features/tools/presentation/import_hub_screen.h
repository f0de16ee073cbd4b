#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/tools/presentation/import_runner.h"
#include "platform/state/watcher.h"

class QLabel;
class QVBoxLayout;

namespace vt {

class AppRouter;
class PageHeader;

// The office's one place for imports: files are staged with their guessed
// kind, which the user may correct, then imported into the chosen client
// one after another; below, links to the pages where each kind is entered
// by hand.
class ImportHubScreen : public QWidget {
  Q_OBJECT

 public:
  ImportHubScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  // The label of a kind in the active language; `unknown` asks to pick one.
  static QString kindLabel(const AppL10n& l10n, ImportKind kind);
  // The link grid's columns at an available width: 1 below 600, 2 below
  // 1000, 3.
  static int linkColumns(int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  // Stages the files the user picks, each read on a worker.
  Future<void> pick();
  void start();
  std::optional<QString> resolvedClient();
  QWidget* stagedBox(const std::shared_ptr<StagedFile>& file, const AppL10n& l10n, bool companyVat);
  void rebuildLinks();

  Watcher watcher_;
  AppRouter& router_;
  StagedFiles files_;
  std::optional<QString> clientId_;
  bool busy_ = false;
  int linkColumns_ = 0;
  PageHeader* header_ = nullptr;
  QVBoxLayout* staging_ = nullptr;
  QLabel* separator_ = nullptr;
  QVBoxLayout* links_ = nullptr;
};

}  // namespace vt
