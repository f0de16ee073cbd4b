#pragma once

#include <QString>
#include <QWidget>

#include "features/books/domain/atk_book.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vt {

class PageHeader;
class WeightedTable;

// The office's stored tax-office books of every client: searched by client
// or period, filtered by kind, newest first, each downloaded or deleted (a
// failed deletion is told). Skeleton rows until the first list, the error
// with a retry when the first read fails; a later failure keeps the last
// list.
class BooksScreen : public QWidget {
  Q_OBJECT

 public:
  explicit BooksScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  void addRow(const AtkBook& book, const AppL10n& l10n);
  void remove(const AtkBook& book);
  void produce();

  Watcher watcher_;
  PageHeader* header_ = nullptr;
  QPushButton* add_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* kind_ = nullptr;
  WeightedTable* table_ = nullptr;
  QPushButton* emptyAdd_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
