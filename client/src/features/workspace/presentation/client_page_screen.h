#pragma once

#include <QString>
#include <QWidget>

#include "platform/state/watcher.h"

class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace vt {

class AppRouter;
class EmptyState;
class ErrorView;

// The page of one client of the office: its declarations tab, or with
// `books` its tax-office books. A client that does not keep its books with
// the office gets its dashboard in place of the declarations. A client not
// among the office's companies (unknown, archived, another office's) gets
// a panel that leads back to the companies. The page makes its client the
// selected company once it is up. Skeletons until the companies are read,
// the error with a retry when that fails first.
class ClientPageScreen : public QWidget {
  Q_OBJECT

 public:
  ClientPageScreen(ProviderContainer& container, AppRouter& router, QString companyId, bool books,
                   QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  QString companyId_;
  bool books_;
  QStackedLayout* faces_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* missing_ = nullptr;
  QPushButton* companies_ = nullptr;
  QWidget* dashboardHolder_ = nullptr;
  QWidget* dashboard_ = nullptr;
  QWidget* tabHolder_ = nullptr;
  QVBoxLayout* tabColumn_ = nullptr;
  QWidget* tab_ = nullptr;
};

}  // namespace vt
