/*
 * Turns an invoice sheet into a page flow in the company's design. The design becomes an
 * InvoiceLook and the stored images are decoded once; InvoiceLayout then composes text, tables and
 * pictures into blocks. The body is built at once, while the footer is a callback that needs the
 * page number and the page count. The sheet and the layout therefore have to live as long as the
 * flow, which holds them through that callback.
 */
#include "features/invoices/presentation/invoice_document.h"

#include <QPainter>
#include <QDebug>
#include <algorithm>

#include "features/invoices/invoices_texts.h"

namespace vt {

namespace {

namespace texts = invoices_texts::sheet;
using doc::BlockPtr;
using doc::RowCell;
using doc::TextStyle;

// fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor ignores: 0xFFDDE2DE
// becomes an opaque 221, 226, 222.
QColor colour(std::uint32_t argb) { return QColor::fromRgba(argb); }

// Gives a null image both for missing and for undecodable bytes, and warns only about the latter.
// Users of the result test isNull().
QImage decoded(const std::optional<QByteArray>& bytes, const char* what) {
  if (!bytes || bytes->isEmpty()) return {};
  QImage image = QImage::fromData(*bytes);
  if (image.isNull()) qWarning("The company's %s cannot be decoded; the document is printed without it", what);
  return image;
}

// Composes the blocks of one sheet. It refers to the sheet without owning it, so the sheet must
// outlive the layout, including the later footer() calls.
class InvoiceLayout {
 public:
  InvoiceLayout(const InvoiceSheet& sheet, InvoiceMedium medium)
      : sheet_(sheet),
        look_(InvoiceLook::of(sheet.company().invoiceDesign)),
        images_(InvoiceImages::of(sheet.company())),
        language_(sheet.language()),
        paper_(medium == InvoiceMedium::paper) {}

  TextStyle style(qreal size, bool bold, QColor colour, Qt::Alignment align = Qt::AlignLeft) const {
    TextStyle result;
    result.size = size;
    result.bold = bold;
    result.color = colour;
    result.align = align;
    return result;
  }
  TextStyle caption() const {
    TextStyle result = style(7.5, true, look_.muted);
    result.letterSpacing = 0.6;
    return result;
  }
  BlockPtr small(const QString& text, Qt::Alignment align = Qt::AlignLeft) const {
    return doc::text(text, style(8.5, false, look_.muted, align));
  }

  // A logo that is switched on but missing or undecodable counts as not printed, and header() then
  // sets the company name in its place.
  bool printsLogo() const { return look_.showLogo && !images_.logo.isNull(); }

  // Lists the blocks from top to bottom. The gaps of optional parts are added inside their
  // conditions, so a sheet without an intro, coupon, notes or footer text leaves no hole for them.
  std::vector<BlockPtr> body() const {
    std::vector<BlockPtr> blocks;
    const InvoiceSheet& sheet = sheet_;
    if (look_.minimal()) {
      blocks.push_back(doc::bar(56, 2.5, look_.accent));
      blocks.push_back(doc::space(18));
    }
    blocks.push_back(header());
    blocks.push_back(doc::space(34));
    blocks.push_back(doc::text(sheet.heading(), style(17, true, look_.heading)));
    // Trimmed before the test, so an intro of spaces alone prints nothing.
    const QString intro = sheet.introLine().trimmed();
    if (!intro.isEmpty()) {
      blocks.push_back(doc::space(6));
      blocks.push_back(doc::text(intro, style(9.5, false, look_.ink)));
    }
    blocks.push_back(doc::space(16));
    blocks.push_back(parties());
    blocks.push_back(doc::space(26));
    appendTable(blocks);
    blocks.push_back(doc::space(12));
    blocks.push_back(totalsRow());
    blocks.push_back(doc::space(22));
    if (sheet.coupon()) {
      std::vector<BlockPtr> fiscal{doc::qrCode(sheet.coupon()->qrCode, 64), doc::space(10)};
      for (const QString& line : sheet.fiscalLines()) fiscal.push_back(small(line));
      fiscal.push_back(doc::space(10));
      blocks.push_back(doc::column(std::move(fiscal)));
    }
    for (const QString& note : sheet.notes()) {
      blocks.push_back(doc::column({doc::text(note, style(9, false, look_.ink)), doc::space(6)}));
    }
    const QString footer = sheet.footerText();
    if (!footer.isEmpty()) blocks.push_back(doc::column({doc::space(4), small(footer)}));
    return blocks;
  }

  BlockPtr header() const {
    const Company& company = sheet_.company();
    const TextStyle nameStyle = style(16, true, look_.heading);
    // The company name appears once: large on the left without a logo, or as the first line on the
    // right beside one.
    BlockPtr left = printsLogo()
                        ? doc::image(images_.logo, 190, look_.logoSize, Qt::AlignLeft | Qt::AlignTop)
                        : doc::text(company.name, nameStyle);
    std::vector<BlockPtr> right;
    qreal rightWidth = 0;
    if (printsLogo()) {
      const TextStyle named = style(10.5, true, look_.ink, Qt::AlignRight);
      right.push_back(doc::text(company.name, named));
      rightWidth = doc::textWidth(company.name, named);
    }
    for (const QString& line : sheet_.senderLines()) {
      right.push_back(small(line, Qt::AlignRight));
      // The widest line sets the column, measured in the size it is drawn in: lines of 150 and 180
      // points give 181, and one of 420 is held to 300.
      rightWidth = std::max(rightWidth, doc::textWidth(line, style(8.5, false, look_.muted)));
    }
    // The right column takes what its lines need, up to three fifths.
    return doc::row({{left, 1}, {doc::column(std::move(right)), 0, std::min(rightWidth + 1, 300.0)}}, 16);
  }

  BlockPtr parties() const {
    std::vector<BlockPtr> left{doc::text(texts::in(texts::recipientCaption, language_).toUpper(), caption()), doc::space(4)};
    const QStringList recipients = sheet_.recipientLines();
    for (int i = 0; i < recipients.size(); ++i) {
      // The first recipient line is set larger, bold and in ink; the others are muted.
      left.push_back(doc::text(recipients[i], i == 0 ? style(11.5, true, look_.ink) : style(9.5, false, look_.muted)));
    }
    std::vector<BlockPtr> right;
    for (const SheetFact& fact : sheet_.facts()) {
      right.push_back(doc::row({{doc::text(fact.label, style(9, false, look_.muted)), 4},
                                {doc::text(fact.value, style(9, true, look_.ink, Qt::AlignRight)), 5}}));
      right.push_back(doc::space(3));
    }
    return doc::row({{doc::column(std::move(left)), 5}, {doc::column(std::move(right)), 4}}, 24);
  }

  // Adds the heading and each item row as blocks of their own, not as one table block. They line
  // up because they share the same widths and right-alignment flags, so both must come from the
  // same column list.
  void appendTable(std::vector<BlockPtr>& blocks) const {
    const QStringList columns = sheet_.columns();
    const std::vector<double> widths = InvoiceSheet::columnWidths(static_cast<int>(columns.size()));
    std::vector<bool> right;
    for (int c = 0; c < columns.size(); ++c) right.push_back(InvoiceSheet::isNumeric(c));
    doc::TableRowStyle head{caption(), QMarginsF(4, 0, 4, 6), true, 0.8, look_.ink};
    blocks.push_back(doc::tableRow(columns, widths, right, head));
    const std::vector<QStringList> rows = sheet_.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The last row closes the table with a heavier line: three rows get 0.5, 0.5 and 1.0.
      const bool last = i + 1 == rows.size();
      doc::TableRowStyle body{style(9.5, false, look_.ink), QMarginsF(4, 6, 4, 6), false, last ? 1.0 : 0.5,
                              look_.rule};
      blocks.push_back(doc::tableRow(rows[i], widths, right, body));
    }
  }

  // Puts the VAT breakdown on the left and the totals in a column of 240 points on the right.
  BlockPtr totalsRow() const {
    const std::vector<SheetVatRow> breakdown = sheet_.vatBreakdown();
    BlockPtr left = doc::space(0);
    // With fewer than two rates the left cell stays an empty block, which still takes the free
    // width and keeps the totals at the right edge.
    if (breakdown.size() >= 2) {
      const std::vector<double> widths{1.2, 1.6, 1.4, 1.6};
      const std::vector<bool> right{false, true, true, true};
      std::vector<BlockPtr> block{doc::text(texts::in(texts::vatByRateCaption, language_).toUpper(), caption()),
                                  doc::space(4)};
      block.push_back(doc::tableRow({texts::in(texts::headRate, language_), texts::in(texts::headBase, language_),
                                     texts::in(texts::headVat, language_), texts::in(texts::headWithVat, language_)},
                                    widths, right, {caption(), QMarginsF(4, 0, 4, 6), true, 0.5, look_.rule}));
      for (std::size_t i = 0; i < breakdown.size(); ++i) {
        const SheetVatRow& r = breakdown[i];
        // The last row has a line width of 0, so the breakdown ends without a rule.
        const bool last = i + 1 == breakdown.size();
        block.push_back(doc::tableRow({r.rate, r.base, r.vat, r.withVat}, widths, right,
                                      {style(9.5, false, look_.ink), QMarginsF(4, 6, 4, 6), false, last ? 0 : 0.5,
                                       look_.rule}));
      }
      left = doc::inset(doc::column(std::move(block)), QMarginsF(0, 2, 24, 0));
    }
    std::vector<BlockPtr> lines;
    for (const SheetTotal& total : sheet_.totals()) {
      const TextStyle label = total.emphasised ? style(11.5, true, look_.ink) : style(9.5, false, look_.muted);
      const TextStyle labelStyle = label;
      const TextStyle value =
          total.emphasised ? style(11.5, true, look_.ink, Qt::AlignRight) : style(9.5, false, look_.ink, Qt::AlignRight);
      if (total.emphasised) lines.push_back(doc::rule(0.8, look_.ink, 0, 0.8));
      lines.push_back(doc::space(3));
      // The amount gets its measured width and the label the rest, so a long label cannot squeeze
      // the figure.
      lines.push_back(doc::row({{doc::text(total.label, labelStyle), 1},
                                {doc::text(total.value, value), 0, doc::textWidth(total.value, value) + 1}},
                               8));
      lines.push_back(doc::space(3));
    }
    return doc::row({{left, 1}, {doc::column(std::move(lines)), 0, 240}});
  }

  // The position decides the picture: box 0 can hold the signature, box 1 the stamp, and others
  // none. The picture area is 52 high even when empty, so the lines to sign on stay level across
  // the boxes.
  BlockPtr signatureBox(int index, const QString& label) const {
    BlockPtr picture = doc::space(0);
    if (index == 0 && !images_.signature.isNull()) {
      // A width of 1e6 is no real limit; the height, 40 here and 50 for the stamp, bounds the
      // picture.
      picture = doc::image(images_.signature, 1e6, 40, Qt::AlignLeft | Qt::AlignBottom);
    } else if (index == 1 && !images_.stamp.isNull()) {
      picture = doc::image(images_.stamp, 1e6, 50, Qt::AlignHCenter | Qt::AlignBottom);
    }
    const Qt::Alignment align = index == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    return doc::column({doc::fixedHeight(picture, 52, Qt::AlignBottom),
                        doc::rule(0.6, look_.ink, 0, 0.6), small(label, align)});
  }

  // The same blocks on paper and in the PDF, so that a body that fits one
  // PDF page fits the sheet on screen.
  BlockPtr footer(int page, int count) const {
    std::vector<BlockPtr> blocks;
    // Treating the sheet as page 1 of 1 makes the last-page test below succeed, so the signatures
    // and "1/1" appear whatever numbers are passed in.
    if (paper_) {
      page = 1;
      count = 1;
    }
    // Pages count from 1: of three pages only 3/3 carries the signature boxes.
    if (page == count && look_.showSignatures) {
      const QStringList labels = sheet_.signatureLabels();
      std::vector<RowCell> boxes;
      for (int i = 0; i < labels.size(); ++i) boxes.push_back({signatureBox(i, labels[i]), 1});
      blocks.push_back(doc::row(std::move(boxes), 36, Qt::AlignBottom));
      blocks.push_back(doc::space(18));
    }
    blocks.push_back(doc::rule(0.6, look_.rule, 0, 0.6));
    const TextStyle tiny = style(6.8, false, look_.muted);
    std::vector<RowCell> cells;
    for (const QStringList& lines : sheet_.footerColumns()) {
      std::vector<BlockPtr> column;
      for (const QString& line : lines) column.push_back(doc::text(line, tiny));
      cells.push_back({doc::column(std::move(column)), 1});
    }
    const QString mark = texts::in(texts::pageWord, language_) + QStringLiteral(" %1/%2").arg(page).arg(count);
    TextStyle markStyle = tiny;
    markStyle.align = Qt::AlignRight;
    // The mark takes only its measured width, leaving the rest to the footer columns, which share
    // it equally. Measuring with `tiny` is enough, as only the alignment differs.
    cells.push_back({doc::text(mark, markStyle), 0, doc::textWidth(mark, tiny) + 1});
    blocks.push_back(doc::row(std::move(cells), 12));
    return doc::column(std::move(blocks));
  }

 private:
  const InvoiceSheet& sheet_;
  InvoiceLook look_;
  // Decoded once in the constructor, because footer() runs again for each page.
  InvoiceImages images_;
  AppLanguage language_;
  bool paper_;
};

}  // namespace

// Resolves the design into finished colours. The layout name has to be set before the heading
// colour, since minimal() reads it.
InvoiceLook InvoiceLook::of(const InvoiceDesign& design) {
  InvoiceLook look;
  look.layout = design.layout;
  look.accent = colour(design.accent);
  look.ink = colour(design.ink);
  // Mixes 62 % ink with 38 % white in each channel: a channel of 0 becomes 0.38, about 97 of 255,
  // and 1 stays 1.
  look.muted = QColor::fromRgbF(static_cast<float>(look.ink.redF() * 0.62 + 0.38),
                                static_cast<float>(look.ink.greenF() * 0.62 + 0.38),
                                static_cast<float>(look.ink.blueF() * 0.62 + 0.38));
  look.heading = look.minimal() ? look.ink : look.accent;
  look.rule = colour(0xFFDDE2DE);
  look.showLogo = design.showLogo;
  look.logoSize = design.logoSize;
  look.showSignatures = design.showSignatures;
  return look;
}

InvoiceImages InvoiceImages::of(const Company& company) {
  return InvoiceImages{.logo = decoded(company.logoBytes(), "logo"),
                       .signature = decoded(company.signatureBytes(), "signature"),
                       .stamp = decoded(company.stampBytes(), "stamp")};
}

doc::PageFlow invoiceFlow(const InvoiceSheet& sheet, QSizeF pageSize, InvoiceMedium medium) {
  // The layout keeps a copy of the sheet alive for the footer callback.
  auto owned = std::make_shared<InvoiceSheet>(sheet);
  auto layout = std::make_shared<InvoiceLayout>(*owned, medium);
  const InvoiceLook look = InvoiceLook::of(sheet.company().invoiceDesign);
  doc::PageFlow flow;
  flow.pageSize = pageSize;
  // The band layout has a strip 22 high at the top of the page, so its top margin of 48 leaves 26
  // between strip and body.
  flow.margins = QMarginsF(48, look.band() ? 48 : 42, 48, 36);
  flow.title = sheet.heading();
  flow.body = layout->body();
  // Both pointers must be captured: the layout only refers to *owned, so holding the layout alone
  // would leave that reference dangling once this function returns.
  flow.footer = [owned, layout](int page, int count) { return layout->footer(page, count); };
  if (look.band()) {
    // Copied out so that the callback does not refer to the local `look`.
    const QColor accent = look.accent;
    flow.background = [accent](QPainter& painter, const QRectF& page) {
      painter.fillRect(QRectF(page.left(), page.top(), page.width(), 22), accent);
    };
  }
  return flow;
}

}  // namespace vt
