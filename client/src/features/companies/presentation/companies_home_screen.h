#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/companies/domain/company.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

class AppRouter;
class EmptyState;
class ErrorView;
class PageHeader;
class SkeletonList;

// The companies the home page offers: the non-archived ones, sorted by their
// lower-cased names, those matching `search` (trimmed and lower-cased) by
// name or NUI.
QList<Company> companiesToShow(const QList<Company>& companies, const QString& search);

// Lays its tiles out in as many columns of at most `maxTileWidth` as the
// width holds, each tile 112 high, 12 apart; as high as its rows.
class CompanyGrid : public QWidget {
  Q_OBJECT

 public:
  explicit CompanyGrid(QWidget* parent = nullptr);
  // Replaces the tiles (the previous ones go).
  void setTiles(const QList<QWidget*>& tiles);
  void setMaxTileWidth(int width);
  int columns() const { return columnsFor(width()); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnsFor(int width) const;
  void place();

  QList<QWidget*> tiles_;
  int maxTileWidth_ = 520;
};

// The chooser of the user's companies on "/": one tile per company, the ways
// to a further company and, for an office, to the office board.
class CompaniesHomeScreen : public QWidget {
  Q_OBJECT

 public:
  CompaniesHomeScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  Watcher watcher_;
  AppRouter& router_;
  PageHeader* header_ = nullptr;
  QPushButton* officeBoard_ = nullptr;
  QPushButton* newClient_ = nullptr;
  QLineEdit* search_ = nullptr;
  SkeletonList* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* firstCompanySlot_ = nullptr;
  EmptyState* noMatch_ = nullptr;
  CompanyGrid* grid_ = nullptr;
  QLabel* note_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
