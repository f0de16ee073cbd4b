/*
 * Flattens journal entries and their lines into one table. setEntries keeps the list and builds
 * rows_, an index whose items name an entry and either one of its lines or, with -1, its heading;
 * data and entryAt go from the row number through that index back to the entry. setTexts supplies
 * the language's words separately, so a new language repaints cells without rebuilding the index.
 */
#include "features/ledger/presentation/journal_table_model.h"

#include <QFont>

#include "features/ledger/presentation/ledger_cells.h"
#include "features/ledger/presentation/ledger_table.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_pill.h"

namespace vt {

JournalTableModel::JournalTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void JournalTableModel::setEntries(const QList<JournalEntry>& entriesOldestFirst) {
  // Equal size and data pointer mean the two lists share one buffer. entries_ keeps that buffer
  // alive, so a different list cannot turn up at the same address.
  if (entriesOldestFirst.size() == entries_.size() && entriesOldestFirst.constData() == entries_.constData()) return;
  beginResetModel();
  entries_ = entriesOldestFirst;
  rows_.clear();
  // One heading per entry plus its lines: three entries with 2, 2 and 3 lines need 3 + 7 = 10
  // rows.
  qsizetype count = entries_.size();
  for (const JournalEntry& entry : entries_) count += entry.lines.size();
  rows_.reserve(static_cast<std::size_t>(count));
  // Walks backwards to put the newest first, while an entry's lines keep their order. Two entries
  // of two lines give (1,-1), (1,0), (1,1), (0,-1), (0,0), (0,1).
  for (int e = static_cast<int>(entries_.size()) - 1; e >= 0; --e) {
    rows_.push_back({e, -1});
    const int lines = static_cast<int>(entries_[e].lines.size());
    for (int l = 0; l < lines; ++l) rows_.push_back({e, l});
  }
  endResetModel();
}

void JournalTableModel::setTexts(QString manual, QString automatic, QStringList headers) {
  // The screen sets the texts at every refresh; unchanged ones must not make the views repaint.
  if (manual == manual_ && automatic == automatic_ && headers == headers_) return;
  manual_ = std::move(manual);
  automatic_ = std::move(automatic);
  headers_ = std::move(headers);
  emit headerDataChanged(Qt::Horizontal, 0, columnCount_ - 1);
  // The pill texts appear in the credit column of heading rows, so that column is enough. With no
  // rows the last index would be row -1, hence the test.
  if (!rows_.empty()) emit dataChanged(index(0, creditColumn), index(rowCount() - 1, creditColumn));
}

int JournalTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int JournalTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

// The row must be in range, as it is not checked. The reference points into entries_ and should
// not be kept past the next setEntries.
const JournalEntry& JournalTableModel::entryAt(int row) const { return entries_[rows_[static_cast<std::size_t>(row)].entry]; }

QVariant JournalTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  // row.entry is valid because entries_ and rows_ are replaced together inside one model reset.
  const JournalEntry& entry = entries_[row.entry];
  const int column = index.column();

  if (row.line < 0) {
    switch (role) {
      case Qt::DisplayRole:
        if (column == accountColumn) return QStringLiteral("#") + QString::number(entry.number);
        if (column == nameColumn) {
          const QString day = formatDate(entry.date);
          // The date stands alone when there is no description, without the three spaces that
          // would separate them.
          return entry.description.isEmpty() ? day : day + QStringLiteral("   ") + entry.description;
        }
        // A heading has no amounts, so its credit cell is free for the pill; the debit cell stays
        // empty.
        if (column == creditColumn) return entry.source == JournalSource::manual ? manual_ : automatic_;
        return {};
      case Qt::FontRole:
        if (column == accountColumn) return ledger_cells::mono();
        if (column == creditColumn) return ledger_cells::pill();
        return ledger_cells::heading();
      case ledger_roles::heading:
        return true;
      case ledger_roles::pillTone:
        if (column != creditColumn) return {};
        // Passed as an int, so whoever reads this role has to turn it back into a PillTone.
        return static_cast<int>(entry.source == JournalSource::manual ? PillTone::neutral : PillTone::accent);
      default:
        return {};
    }
  }

  const JournalLine& line = entry.lines[row.line];
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case accountColumn:
          return line.account;
        case nameColumn:
          return ledger_cells::accountName(line.account, line.description);
        case debitColumn:
          // A zero side is left blank: a line with debit 120 and credit 0 shows an amount under
          // debit alone.
          return line.debit != 0 ? formatMoney(line.debit) : QVariant();
        case creditColumn:
          return line.credit != 0 ? formatMoney(line.credit) : QVariant();
        default:
          return {};
      }
    case Qt::FontRole:
      return column == nameColumn ? ledger_cells::body() : ledger_cells::mono();
    case Qt::TextAlignmentRole:
      // Relies on the enum's order: debitColumn is 2 and creditColumn 3, so both amounts go right
      // and the columns before them left.
      return column >= debitColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case ledger_roles::indent:
      return column == accountColumn ? 8 : 0;
    default:
      return {};
  }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Bounded by the titles and not by the columns, so before the first setTexts the header is
  // simply empty.
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) {
    return section >= debitColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

}  // namespace vt
