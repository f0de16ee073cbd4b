#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QPainter;
class QTextLayout;

namespace vt {

// The rows of a statement or a form in one painted view: headings (muted,
// capitals), lines with the current amount and, compared, the previous one
// (details indented, totals and subtotals strong over a rule) and empty
// spaces. Captions wrap; the view is as high as its rows at its width. One
// widget in place of a few labels per row keeps a statement of many rows
// quick to build, lay out and draw.
//
// Every text is shaped once, as one line, and drawn from that shape: its
// width tells whether it fits its room at any width, so measuring at a new
// width shapes only the captions that wrap there. Captions stay shaped for
// the rows that follow; amounts while they are shown.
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
  ~StatementRows() override;

  // Shows other rows, or the same with or without the previous column.
  void setRows(QList<Row> rows, bool compare);
  const QList<Row>& rows() const { return rows_; }
  bool compare() const { return compare_; }
  // What the rows show, top to bottom: each heading and caption as drawn,
  // then its amounts.
  QStringList texts() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // 480 wide, as high as the rows with every caption on one line.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum Face { headingFace, bodyFace, strongFace, monoFace, monoStrongFace, faceCount };
  // A text laid out once as one line in one face.
  struct Shaped {
    std::shared_ptr<QTextLayout> line;
    qreal width = 0;
    qreal height = 0;
  };
  // A caption laid out over several lines at one room's width, and its
  // heights at the last few widths measured.
  struct Wrapped {
    std::shared_ptr<QTextLayout> lines;
    int room = -1;
    qreal height = 0;
    QList<std::pair<int, qreal>> heights;
  };
  struct Placed {
    int top = 0;
    int rule = 0;
    int height = 0;
  };

  Face captionFace(const Row& row) const;
  int captionRoom(const Row& row, int width) const;
  int indentOf(const Row& row) const;
  const Shaped& shaped(Face face, const QString& text) const;
  const Wrapped& wrapped(Face face, const QString& text, int room) const;
  // The height of a caption in its room: one line when it fits.
  qreal captionHeight(Face face, const QString& text, int room) const;
  void drawCaption(QPainter& painter, Face face, const QString& text, const QRect& box) const;
  // The rows' places at `width`, kept for the last width asked.
  const QList<Placed>& placesAt(int width) const;
  // The rows' height at `width` (below 0: every caption on one line), and
  // their places when asked.
  int layOut(int width, QList<Placed>* places) const;
  // Drops the shapes of amounts no row shows any longer.
  void keepShapesInUse();

  QList<Row> rows_;
  // Each row's caption as drawn (headings in capitals) and its amounts.
  QStringList captions_;
  QStringList currents_;
  QStringList previouses_;
  bool compare_;
  QFont fonts_[faceCount];
  int amountHeight_ = 0;
  mutable int unwrappedHeight_ = -1;
  mutable QHash<QString, Shaped> shaped_[faceCount];
  mutable QHash<QString, Wrapped> wrapped_[faceCount];
  mutable int placedWidth_ = -1;
  mutable int placedHeight_ = 0;
  mutable QList<Placed> placed_;
};

}  // namespace vt
