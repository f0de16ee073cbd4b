#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <vector>

#include "features/ledger/domain/journal_entry.h"

namespace vt {

// The journal as one table, newest entry first: a heading row per entry ("#"
// and number, date and description, the manual or automatic pill) followed
// by a row per line (code, the chart's name or the line's own description,
// debit, credit). The row index is made once per new journal; cells are
// formatted only when they are drawn.
class JournalTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { accountColumn, nameColumn, debitColumn, creditColumn, columnCount_ };

  explicit JournalTableModel(QObject* parent = nullptr);

  // The company's entries oldest first, as the journal stream gives them.
  // The same list again (shared data) changes nothing.
  void setEntries(const QList<JournalEntry>& entriesOldestFirst);
  // The texts of the language shown: pills and column titles.
  void setTexts(QString manual, QString automatic, QStringList headers);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The entry a row belongs to.
  const JournalEntry& entryAt(int row) const;

 private:
  struct Row {
    int entry;
    // -1 for the entry's heading.
    int line;
  };

  QList<JournalEntry> entries_;
  std::vector<Row> rows_;
  QString manual_;
  QString automatic_;
  QStringList headers_;
};

}  // namespace vt
