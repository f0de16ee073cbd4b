#pragma once

#include <QStyledItemDelegate>
#include <memory>

#include "features/invoices/domain/invoice.h"

namespace vt {

class AppL10n;
class InvoiceListModel;
class StatusPill;

// Draws each row of an InvoiceListModel as one card: on a wide view the
// direction badge, number and partner, the detail line, the amounts and the
// status pill; on a compact view (narrower than 760) the reduced three-line
// form. The whole card is the tap target of the view it serves.
class InvoiceRow : public QStyledItemDelegate {
  Q_OBJECT

 public:
  InvoiceRow(const InvoiceListModel& model, QObject* parent = nullptr);
  ~InvoiceRow() override;

  void setL10n(std::shared_ptr<const AppL10n> l10n);
  void setCompact(bool compact) { compact_ = compact; }
  bool isCompact() const { return compact_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Rows stand this far apart.
  static constexpr int gap = 8;

 private:
  void paintWide(QPainter& painter, const QRect& card, const Invoice& invoice) const;
  void paintCompact(QPainter& painter, const QRect& card, const Invoice& invoice) const;
  // One pill widget, set to each invoice in turn and drawn into the row.
  StatusPill& pillFor(const Invoice& invoice) const;
  void paintPill(QPainter& painter, const QRect& area, const Invoice& invoice) const;

  const InvoiceListModel& model_;
  std::shared_ptr<const AppL10n> l10n_;
  mutable std::unique_ptr<StatusPill> pill_;
  bool compact_ = false;
};

}  // namespace vt
