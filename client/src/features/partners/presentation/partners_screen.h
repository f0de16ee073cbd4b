#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "features/partners/domain/partner.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppRouter;
class EmptyState;
class ErrorView;
class PageHeader;
template <class T>
class FilterChips;

// The register of the selected company's customers and suppliers: a card
// per partner with its open balance, filtered by side and search text; a tap
// opens the partner editor.
class PartnersScreen : public QWidget {
  Q_OBJECT

 public:
  PartnersScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  Future<void> importPartners();

  Watcher watcher_;
  AppRouter& router_;
  std::optional<PartnerKind> side_;
  QString search_;
  bool wide_ = true;
  QString shownKey_;

  PageHeader* header_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* import_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  FilterChips<int>* chips_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace vt
