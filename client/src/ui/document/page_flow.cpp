/*
 * Breaks a flow's body into pages and paints them onto a painter or into a PDF. A PagedLayout
 * holds only block indexes, tops and heights, so paintPage needs the same flow, its body unchanged
 * since the layout was made. writePdf runs the whole path: layOut first, then paintPage once per
 * page on one painter.
 */
#include "ui/document/page_flow.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace vt::doc {

namespace {

qreal contentWidth(const PageFlow& flow) { return flow.pageSize.width() - flow.margins.left() - flow.margins.right(); }

// Builds a footer just to measure it, since its height may depend on the page number and the
// count. A flow without a footer function, or a function that returns null, takes no room.
qreal footerHeight(const PageFlow& flow, int page, int count) {
  if (!flow.footer) return 0;
  const BlockPtr footer = flow.footer(page, count);
  return footer ? footer->height(contentWidth(flow)) : 0;
}

// The footer stands on this edge and grows upwards, so a taller footer takes its room from the
// body.
qreal pageBottom(const PageFlow& flow) { return flow.pageSize.height() - flow.margins.bottom(); }

}  // namespace

PagedLayout layOutOnOnePage(const PageFlow& flow) {
  const qreal width = contentWidth(flow);
  PagedLayout layout;
  layout.pages.emplace_back();
  qreal y = flow.margins.top();
  for (std::size_t i = 0; i < flow.body.size(); ++i) {
    const qreal height = flow.body[i]->height(width);
    layout.pages.back().push_back({i, y, height});
    y += height;
  }
  return layout;
}

PagedLayout layOut(const PageFlow& flow) {
  const qreal width = contentWidth(flow);
  const qreal top = flow.margins.top();
  std::vector<qreal> heights;
  heights.reserve(flow.body.size());
  for (const BlockPtr& block : flow.body) heights.push_back(block->height(width));

  // Any page but the last; the page count only changes the footer's text.
  const qreal limit = pageBottom(flow) - footerHeight(flow, 1, 2);
  PagedLayout layout;
  layout.pages.emplace_back();
  qreal y = top;
  for (std::size_t i = 0; i < flow.body.size(); ++i) {
    // With the default page and a footer 30 high, the limit is 841.89 - 36 - 30 = 775.89: a block
    // 80 high at y = 700 would end at 780 and opens a new page. The check for an empty page keeps
    // a block that is too tall from leaving a blank page before it.
    if (y + heights[i] > limit && !layout.pages.back().empty()) {
      layout.pages.emplace_back();
      y = top;
    }
    layout.pages.back().push_back({i, y, heights[i]});
    y += heights[i];
  }
  // The last page's footer: move blocks to a new page until they clear it.
  for (int guard = 0; guard < 2; ++guard) {
    // Moving blocks makes a new last page and raises the count, so the second pass measures that
    // page's own footer.
    const int count = layout.pageCount();
    const qreal lastLimit = pageBottom(flow) - footerHeight(flow, count, count);
    std::vector<PlacedBlock>& last = layout.pages.back();
    std::vector<PlacedBlock> moved;
    // One block always stays, so the page that gives up blocks is never left empty.
    while (last.size() > 1 && last.back().top + last.back().height > lastLimit) {
      // Blocks come off the end, so each goes in front of those already taken to keep the body's
      // order.
      moved.insert(moved.begin(), last.back());
      last.pop_back();
    }
    if (moved.empty()) break;
    qreal next = top;
    for (PlacedBlock& block : moved) {
      block.top = next;
      next += block.height;
    }
    layout.pages.push_back(std::move(moved));
  }
  return layout;
}

void paintPage(QPainter& painter, const PageFlow& flow, const PagedLayout& layout, int page) {
  const QRectF whole(QPointF(0, 0), flow.pageSize);
  if (flow.background) flow.background(painter, whole);
  const qreal width = contentWidth(flow);
  const qreal left = flow.margins.left();
  // Pages are 0-based here but 1-based for the footer.
  const BlockPtr footer = flow.footer ? flow.footer(page + 1, layout.pageCount()) : nullptr;
  const qreal footerHeight = footer ? footer->height(width) : 0;
  if (page >= 0 && page < layout.pageCount()) {
    painter.save();
    // A block taller than the page is cut where the footer begins.
    painter.setClipRect(QRectF(0, 0, flow.pageSize.width(), pageBottom(flow) - footerHeight));
    for (const PlacedBlock& placed : layout.pages[static_cast<std::size_t>(page)]) {
      flow.body[placed.index]->paint(painter, QRectF(left, placed.top, width, placed.height));
    }
    painter.restore();
  }
  // Painted after the restore, because the body's clip ends where the footer begins.
  if (footer) footer->paint(painter, QRectF(left, pageBottom(flow) - footerHeight, width, footerHeight));
}

QByteArray writePdf(const PageFlow& flow) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // One device unit is one point.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(flow.pageSize, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(flow.title);
    writer.setCreator(QStringLiteral("Vantorel"));
    const PagedLayout layout = layOut(flow);
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("The PDF could not be started");
    for (int page = 0; page < layout.pageCount(); ++page) {
      // The writer starts with its first page open, so only later pages are asked for.
      if (page > 0) writer.newPage();
      paintPage(painter, flow, layout, page);
    }
    painter.end();
  }
  return bytes;
}

}  // namespace vt::doc
