#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include "features/ledger/domain/journal_entry.h"
#include "features/reports/domain/statement_data.h"
#include "platform/l10n/app_l10n.h"

class QVBoxLayout;

namespace vt {

class ProviderContainer;

// The figures the books cannot give, one card per kind: its entries in the
// company's journal (newest first) with a delete button each, and Add,
// which posts a new entry through StatementData::post. Opening stock and
// capital are needed: without an entry their card is flagged as missing.
class StatementDataTab : public QWidget {
 public:
  StatementDataTab(ProviderContainer& container, QString companyId, QDate today, QWidget* parent = nullptr);

  // The company's journal as it stands; the cards follow it.
  void setJournal(const QList<JournalEntry>& journal);
  // Opens the add dialog of `kind` (objectName "statementDataDialog").
  QWidget* add(StatementDataKind kind);

 private:
  void remove(const QString& id);

  ProviderContainer& container_;
  QString companyId_;
  QDate today_;
  QVBoxLayout* cards_ = nullptr;
};

// The kinds' titles in the active language.
QString statementDataTitle(const AppL10n& l10n, StatementDataKind kind);
// The statement entries of `kind` in `journal`, newest first.
QList<JournalEntry> statementEntriesOf(const QList<JournalEntry>& journal, StatementDataKind kind);

}  // namespace vt
