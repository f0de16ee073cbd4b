/*
 * Builds the pieces that report documents share: a text style, the company heading, the page
 * footer and a filled background. The functions return document blocks or, for the footer, a
 * function that makes one for a given page; nothing is drawn until a block's paint is called.
 */
#include "features/reports/presentation/pdf_heading.h"

#include <QPainter>
#include <QStringList>

namespace vt::report_pdf {
namespace {

// Takes its height from the child alone, so the fill adds no padding and changes no layout.
class Shaded : public doc::Block {
 public:
  Shaded(doc::BlockPtr child, QColor colour) : child_(std::move(child)), colour_(colour) {}
  qreal height(qreal width) const override { return child_->height(width); }
  void paint(QPainter& painter, const QRectF& box) const override {
    // The fill goes first, as it would otherwise cover the child.
    painter.fillRect(box, colour_);
    child_->paint(painter, box);
  }

 private:
  doc::BlockPtr child_;
  QColor colour_;
};

}  // namespace

doc::TextStyle style(qreal size, QColor colour, bool bold, Qt::Alignment align) {
  doc::TextStyle made;
  made.size = size;
  made.color = colour;
  made.bold = bold;
  made.align = align;
  made.lineHeight = 1.25;
  return made;
}

// Empty parts leave no separator behind: with only a NUI of 81 and a city X the result is "NUI 81
// · X".
QString identityLine(const Company& company) {
  QStringList items;
  if (!company.nui.isEmpty()) items << QStringLiteral("NUI ") + company.nui;
  if (!company.fiscalNumber.isEmpty()) items << QStringLiteral("NF ") + company.fiscalNumber;
  if (!company.vatNumber.isEmpty()) items << QStringLiteral("TVSH ") + company.vatNumber;
  QStringList place;
  if (!company.address.isEmpty()) place << company.address;
  if (!company.city.isEmpty()) place << company.city;
  if (!place.isEmpty()) items << place.join(QStringLiteral(", "));
  return items.join(QStringLiteral(" · "));
}

doc::BlockPtr companyHeading(const Company& company, qreal nameSize, qreal identitySize) {
  std::vector<doc::BlockPtr> left{doc::text(company.name, style(nameSize, kDark, true))};
  const QString identity = identityLine(company);
  // A company without any of these details gets no empty second line.
  if (!identity.isEmpty()) left.push_back(doc::text(identity, style(identitySize, kGrey)));
  return doc::row({{.block = doc::column(std::move(left)), .flex = 1},
                   {.block = doc::text(QStringLiteral("Vantorel"), style(11, kProduct, true, Qt::AlignRight)),
                    .fixed = 90}},
                  12);
}

std::function<doc::BlockPtr(int, int)> footer(const QString& note) {
  // Holds its own copy of the note, since the function is called after footer has returned.
  return [note](int page, int count) {
    return doc::column(
        {doc::space(8),
         doc::row({{.block = doc::text(note, style(7.5, kGrey)), .flex = 1},
                   {.block = doc::text(QString::number(page) + u'/' + QString::number(count),
                                       style(7.5, kGrey, false, Qt::AlignRight)),
                    .fixed = 60}},
                  8)});
  };
}

doc::BlockPtr shaded(doc::BlockPtr child, QColor colour) { return std::make_shared<Shaded>(std::move(child), colour); }

}  // namespace vt::report_pdf
