#pragma once

#include <QList>
#include <QWidget>

#include "features/ledger/domain/journal_entry.h"
#include "features/ledger/domain/operation_entry.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/watcher.h"

class QGridLayout;
class QVBoxLayout;

namespace vt {

class ErrorView;
class PageHeader;
class SectionTitle;
class SkeletonList;

// The entries the operations page lists as posted: openings, offsets,
// transfers, advances and year closes, newest first, at most 30.
QList<JournalEntry> postedOperations(const QList<JournalEntry>& journal);

// The client page of the postings no document makes: one card per
// operation, each opening its form in a sheet, and the entries already
// posted this way.
class OperationsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit OperationsScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Card {
    AccountingOperation operation;
    QWidget* view;
    InlineText title;
    InlineText subtitle;
  };

  void refresh();
  void placeCards();
  void open(AccountingOperation operation, const InlineText& title);

  Watcher watcher_;
  PageHeader* header_ = nullptr;
  QWidget* cardArea_ = nullptr;
  QGridLayout* cardGrid_ = nullptr;
  QList<Card> cards_;
  int columns_ = 0;
  SectionTitle* postedTitle_ = nullptr;
  SkeletonList* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* postedList_ = nullptr;
  QVBoxLayout* postedRows_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
