/*
 * Turns a ReportTable into the texts, alignments and kinds that an item view asks for. setTable
 * moves the table in and resets the views; data and headerData then read table_ on each request,
 * through reportCellText and alignmentOf. Rows, columns and labels thus have one source, and
 * nothing formatted is kept.
 */
#include "platform/tables/report_table_model.h"

#include <QDate>
#include <cmath>

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

// The kind matters for doubles only: an integer takes toString even in a money column. Outside
// money, 12.0 asks formatNumber for no decimals and 12.5 for two.
QString reportCellText(const QVariant& value, ColumnKind kind) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return formatDate(value.toDate());
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double number = value.toDouble();
    if (kind == ColumnKind::money) return formatMoney(number);
    return formatNumber(number, number == std::trunc(number) ? 0 : 2);
  }
  return value.toString();
}

Qt::Alignment alignmentOf(ColumnKind kind) {
  const bool numeric = kind == ColumnKind::number || kind == ColumnKind::money;
  return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

ReportTableModel::ReportTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportTableModel::setTable(ReportTable table) {
  // Views must hear of the reset on both sides of the move; indexes taken before it no longer
  // hold.
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= table_.columns.size()) return {};
  const ColumnKind kind = table_.columns[index.column()].kind;
  switch (role) {
    case Qt::DisplayRole: {
      const QVariantList& row = table_.rows[index.row()];
      // A row may be shorter than the columns; its absent cells show as empty text.
      return index.column() < row.size() ? reportCellText(row[index.column()], kind) : QString();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignmentOf(kind));
    case kindRole:
      return static_cast<int>(kind);
    default:
      return {};
  }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= table_.columns.size()) return {};
  if (role == Qt::DisplayRole) return table_.columns[section].label.toUpper();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(table_.columns[section].kind));
  return {};
}

}  // namespace vt
