#pragma once

#include <QList>
#include <functional>

#include "platform/tables/report_table.h"
#include "ui/app_card.h"

class QTableView;

namespace vt {

class ReportTableModel;
class ReportTotalsRow;

// Each column's share of a grid's width, as whole flex factors: its width
// (or the default of its kind) over the sum of all widths, times 1000.
QList<int> columnFlexes(const QList<ReportColumn>& columns);

// A ReportTable on screen, in a card: the header row and the totals row stay
// in place while the data rows scroll between them. The rows are a model
// under one table view, so only the rows in view are ever drawn, however
// many the table holds. With a row-tap callback a click on a data row gives
// its 0-based index.
class ReportGrid : public AppCard {
  Q_OBJECT

 public:
  explicit ReportGrid(ReportTable table, std::function<void(int row)> onRowTap = {}, QWidget* parent = nullptr);

  void setTable(ReportTable table);
  const ReportTable& table() const;
  QTableView* view() const { return view_; }

  // Every column at least as wide as its widest figure or text and the
  // longest word of its label (labels wrap at spaces); the room left over
  // is shared by the columns' widths. The grid is then never narrower than
  // all columns together: in a scroll area it scrolls sideways instead of
  // cutting a figure.
  void setFitToContent(bool fit);
  // As setFitToContent for the figures (numbers, amounts, dates) alone: a
  // text column holds the longest word of its label and shares the rest,
  // cutting a long text with "…" rather than a figure.
  void setFitFigures(bool fit);
  // Each column's least width under setFitToContent, measured from its texts.
  QList<int> contentWidths() const;
  // The height that shows the header, `rows` data rows and the totals row
  // without scrolling.
  int heightForRows(int rows) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitColumns();
  void measureColumns();

  ReportTableModel* model_;
  QTableView* view_;
  ReportTotalsRow* totals_;
  std::function<void(int)> onRowTap_;
  enum class Fit { none, content, figures };
  Fit fit_ = Fit::none;
  QList<int> contentWidths_;
};

}  // namespace vt
