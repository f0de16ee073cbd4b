#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vt {

// The rows of a statement or a form in one painted view: headings (muted,
// capitals), lines with the current amount and, compared, the previous one
// (details indented, totals and subtotals strong over a rule) and empty
// spaces. Captions wrap; the view is as high as its rows at its width. One
// widget in place of a few labels per row keeps a statement of many rows
// quick to build, lay out and draw.
class StatementRows : public QWidget {
  Q_OBJECT

 public:
  struct Row {
    enum class Kind { heading, line, space };
    Kind kind = Kind::line;
    QString caption;
    double current = 0;
    double previous = 0;
    // StatementLine's levels: total, subtotal, detail.
    int level = 2;
  };

  StatementRows(QList<Row> rows, bool compare, QWidget* parent = nullptr);

  const QList<Row>& rows() const { return rows_; }
  // What the rows show, top to bottom: each heading and caption as drawn,
  // then its amounts.
  QStringList texts() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Placed {
    int top = 0;
    int rule = 0;
    int height = 0;
  };
  QString captionOf(const Row& row) const;
  const QFont& captionFont(const Row& row) const;
  int captionWidth(const Row& row, int width) const;
  int indentOf(const Row& row) const;
  // The rows' places at `width`, kept for the last width asked.
  const QList<Placed>& placesAt(int width) const;

  QList<Row> rows_;
  bool compare_;
  QFont heading_;
  QFont body_;
  QFont strong_;
  QFont mono_;
  QFont monoStrong_;
  mutable int placedWidth_ = -1;
  mutable int placedHeight_ = 0;
  mutable QList<Placed> placed_;
};

}  // namespace vt
