#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "features/ledger/domain/account.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/ledger/domain/operation_entry.h"
#include "features/ledger/domain/operations.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;

namespace vt {

class AppCard;
class ErrorView;

// The accounts an opening gives balances to: the chart's posting accounts of
// the asset, liability and equity classes, in chart order.
const std::vector<Account>& balanceAccounts();

// The year a year-end closing offers first on `today`: the current year from
// April on, the previous one before.
int defaultCloseYear(const QDate& today);

// The form of one accounting operation: its fields, the lines it would post
// as a preview, and the button that posts them as one journal entry of
// `companyId`. A post that fails keeps everything typed and says why.
class OperationForm : public QWidget {
  Q_OBJECT

 public:
  // `title` is the operation's title in the language it was opened in;
  // `onPosted` runs once the entry is written.
  OperationForm(ProviderContainer& container, AccountingOperation operation, QString title, QString companyId,
                std::function<void()> onPosted, QWidget* parent = nullptr);

  // The lines the form would post now; none while it is incomplete.
  QList<JournalLine> lines() const;

 private:
  void build();
  void refresh();
  void showPreview(const QList<JournalLine>& lines);
  Future<void> post();
  QList<std::pair<QString, OpeningAmount>> openingAmounts() const;

  Watcher watcher_;
  AccountingOperation operation_;
  QString title_;
  QString companyId_;
  std::function<void()> onPosted_;
  QList<JournalEntry> journal_;
  bool journalRead_ = false;
  bool posting_ = false;
  // An offset posted whose documents are still to be settled.
  std::optional<JournalEntry> unsettled_;

  QLabel* heading_ = nullptr;
  QLabel* dateLabel_ = nullptr;
  QDateEdit* date_ = nullptr;
  QLabel* yearLabel_ = nullptr;
  QComboBox* year_ = nullptr;
  QLabel* partnerLabel_ = nullptr;
  QLineEdit* partner_ = nullptr;
  // The company's partners offered while typing, and their ids by folded name.
  QStringListModel* partnerNames_ = nullptr;
  QHash<QString, QString> partnerIds_;
  QLabel* fromLabel_ = nullptr;
  QComboBox* from_ = nullptr;
  QLabel* toLabel_ = nullptr;
  QComboBox* to_ = nullptr;
  QLabel* paidThroughLabel_ = nullptr;
  QComboBox* paidThrough_ = nullptr;
  QLabel* amountLabel_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QList<std::pair<QString, std::pair<QLineEdit*, QLineEdit*>>> openingFields_;
  QLabel* message_ = nullptr;
  ErrorView* journalFailed_ = nullptr;
  AppCard* preview_ = nullptr;
  QGridLayout* previewRows_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* post_ = nullptr;
};

}  // namespace vt
