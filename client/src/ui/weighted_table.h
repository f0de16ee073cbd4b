#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>

#include "platform/state/async_value.h"
#include "platform/theme/text_theme.h"
#include "ui/app_icon.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace vt {

class EmptyState;
class ErrorView;
class FlowLayout;
class ProviderContainer;

// A page's list of records as rows of cells that share the width by fixed
// weights, under a line of muted upper-case headings, in a card; above it a
// row of filters that starts with a search field. Skeleton rows while the
// first read runs, the error with a retry when it fails (never an empty
// list), the empty state when nothing is listed. Given a least width, a
// narrower table drops its headings and lays each row's cells one after
// another at their own widths, wrapping onto further lines, so that nothing
// is cut or scrolled out of sight; its height always follows the rows it
// holds. Parts are named after `name`: name + "Loading",
// name + "Failed", name + "Empty".
class WeightedTable : public QWidget {
  Q_OBJECT

 public:
  WeightedTable(ProviderContainer& container, const QString& name, QList<int> weights, AppIcon emptyIcon,
                QWidget* emptyAction = nullptr, int leastWidth = 0, QWidget* parent = nullptr);

  QLineEdit* search() const { return search_; }
  // Adds a filter after the search field.
  void addFilter(QWidget* filter);
  void setRetry(std::function<void()> retry);
  void setEmptyTexts(const QString& title, const QString& message);
  // The headings, upper-cased, one a column.
  void setHeadings(const QStringList& titles);
  QLabel* heading(int column) const { return headings_.value(column); }

  // Skeleton rows, the failure or the card, after the value's state; the
  // value once there is one (also after a later failure).
  template <class T>
  const T* showState(const AsyncValue<T>& value) {
    const T* held = value.valueOrNull();
    if (held) {
      showCard();
    } else if (value.hasError()) {
      showError(value.error());
    } else {
      showLoading();
    }
    return held;
  }
  void showLoading();
  void showError(std::exception_ptr error);
  void showCard();
  // The headings and rows when `any`, else the empty state.
  void setListed(bool any);

  void clearRows();
  // Lays `cells` out in `row` by the columns' weights and appends it. The
  // caller names the row; it is drawn with a rule along its top.
  void addRow(QWidget* row, const QList<QWidget*>& cells);
  QWidget* table() const { return table_; }
  // Whether the rows stand as wrapped lines (narrower than the least width).
  bool isNarrow() const { return narrow_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool narrowAt(int width) const;

  QList<int> weights_;
  int leastWidth_ = 0;
  bool narrow_ = false;
  QWidget* headingRow_ = nullptr;
  QLineEdit* search_ = nullptr;
  FlowLayout* filters_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* table_ = nullptr;
  QList<QLabel*> headings_;
  QVBoxLayout* rows_ = nullptr;
  EmptyState* empty_ = nullptr;
};

// A cell's text in one style, cut with an ellipsis when the column is too
// narrow; in `font` when given.
QLabel* textCell(const QString& text, TextRole role, const QFont* font = nullptr);
// A cell that holds `widgets` at its start or its end.
QWidget* alignedCell(const QList<QWidget*>& widgets, Qt::Alignment side);
// A row's icon button with a tooltip, in the muted colour unless given one.
QToolButton* rowAction(const QString& name, AppIcon icon, const QString& tip, ThemeColour colour = {});

}  // namespace vt
