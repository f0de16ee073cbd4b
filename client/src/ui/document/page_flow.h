#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "ui/document/document_blocks.h"

class QPainter;

namespace vt::doc {

// The A4 page in points.
inline const QSizeF kA4{595.28, 841.89};

// A document that flows its body over as many pages as it needs, with a
// footer at the foot of every page that knows the page's number and the page
// count, and an optional background drawn over the whole page.
struct PageFlow {
  QSizeF pageSize = kA4;
  QMarginsF margins{48, 42, 48, 36};
  // Blocks one under another; a block never splits, so a table is a block
  // per row.
  std::vector<BlockPtr> body;
  // The footer of page `page` (1-based) of `count`; none when not set.
  std::function<BlockPtr(int page, int count)> footer;
  std::function<void(QPainter&, const QRectF& page)> background;
  // The document's title in the PDF's metadata.
  QString title;
};

// Which body blocks stand on each page and where.
struct PlacedBlock {
  std::size_t index = 0;
  qreal top = 0;
  qreal height = 0;
};

struct PagedLayout {
  std::vector<std::vector<PlacedBlock>> pages;
  int pageCount() const { return static_cast<int>(pages.size()); }
};

// The layout pass: fills pages in order with the body blocks, leaving room
// for each page's footer; a page is never left empty, so a block taller than
// a page stands alone on its page and is cut at the foot. The footer of the
// last page may be taller (it may carry more); blocks that would stand under
// it move to a further page.
PagedLayout layOut(const PageFlow& flow);

// Every body block on one page, whatever its length: for a view of the
// first page that shows as much as the page holds.
PagedLayout layOutOnOnePage(const PageFlow& flow);

// Paints page `page` (0-based) of the layout in page coordinates (points)
// onto a painter whose coordinate system is the page.
void paintPage(QPainter& painter, const PageFlow& flow, const PagedLayout& layout, int page);

// The PDF file of the flow, its fonts embedded and its title set.
QByteArray writePdf(const PageFlow& flow);

}  // namespace vt::doc
