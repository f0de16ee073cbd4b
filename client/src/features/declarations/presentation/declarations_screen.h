#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/declarations/domain/declaration.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

class PageHeader;
class WeightedTable;

// The office's declarations of every client: searched and filtered, their
// boxes opened, marked submitted or back to draft, deleted and downloaded.
// Skeleton rows until the first list, the error with a retry when the first
// read fails; a later failure keeps the last list.
class DeclarationsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DeclarationsScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  void addRow(const Declaration& declaration, const AppL10n& l10n);
  void setStatus(const Declaration& declaration);
  void remove(const Declaration& declaration);
  void showBoxes(const Declaration& declaration);

  Watcher watcher_;
  PageHeader* header_ = nullptr;
  QPushButton* add_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* status_ = nullptr;
  WeightedTable* table_ = nullptr;
  QPushButton* emptyAdd_ = nullptr;
  QLabel* count_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
