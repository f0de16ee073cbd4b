#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/ledger/domain/journal_line.h"
#include "features/ledger/domain/journal_source.h"

namespace vt {

// A dated set of debit and credit lines of one company.
struct JournalEntry {
  // Derived entries carry a fixed identifier built from their source record,
  // so that posting the record again replaces its entry.
  QString id{};
  QString companyId{};
  // The booking day.
  QDate date{};
  QString description{};
  // In posting order.
  QList<JournalLine> lines{};
  JournalSource source = JournalSource::manual;
  // The record that produced the entry (invoice, payment, asset, ...).
  std::optional<QString> sourceId{};
  // Shown after "#"; 0 for entries of the posting rules. Neither unique nor
  // gap-free.
  int number = 0;

  // The lines' debits summed and rounded to cents.
  double totalDebit() const;
  // The lines' credits summed and rounded to cents.
  double totalCredit() const;
  // The rounded totals differ by less than 0.005. An entry without lines is
  // balanced.
  bool isBalanced() const;

  bool operator==(const JournalEntry&) const = default;
};

}  // namespace vt
