#pragma once

#include <QString>
#include <QWidget>

#include "features/companies/domain/company.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace vt {

class AppCard;
class ErrorView;

// A client's tax-office books: the books produced for it, the latest period
// first, each downloaded as the workbook filed in EDI, the number of its
// issued invoices, and the produce-book dialog. Skeletons until the books
// and invoices are read, the error with a retry when one of them fails
// before its first list; a later failure keeps the last lists.
class BooksTab : public QWidget {
  Q_OBJECT

 public:
  BooksTab(ProviderContainer& container, QString companyId, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  QString companyId_;
  QStackedLayout* faces_ = nullptr;
  ErrorView* failed_ = nullptr;
  QLabel* title_ = nullptr;
  QPushButton* produce_ = nullptr;
  QLabel* issued_ = nullptr;
  AppCard* list_ = nullptr;
  QLabel* empty_ = nullptr;
  AppCard* emptyCard_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
