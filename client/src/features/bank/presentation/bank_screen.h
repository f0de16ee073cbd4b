#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/bank/domain/cash_book.h"
#include "features/bank/domain/cash_movement.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "platform/tables/report_table.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vt {

class AppCard;
class AppRouter;
class EmptyState;
class ErrorView;
class FlowLayout;
class IconView;
class PageHeader;
class ReportGrid;

// The statement lines of one account as the page shows them: newest first,
// only the unmatched ones when `unmatchedOnly`.
QList<BankTransaction> statementLinesShown(const QList<BankTransaction>& lines, const QString& accountId,
                                           bool unmatchedOnly);

// The cash book as a table: nine columns, one row per book row and the
// totals (rounded sums of money in and out, and the closing balance).
ReportTable cashBookTable(const QList<CashBookRow>& rows, double openingBalance, const AppL10n& l10n);

// "Bank & cash": the statement lines of the company's accounts with their
// matching, manual lines, statement import and new accounts; and the till's
// cash book with its movements and export.
class BankScreen : public QWidget {
  Q_OBJECT

 public:
  BankScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

 private:
  void build();
  void refresh();
  void refreshStatement(const AppL10n& l10n);
  void refreshCashBook(const AppL10n& l10n);
  void lineTapped(int row);
  void cashRowTapped(int row);
  Future<void> importStatement();
  void exportCashBook();

  Watcher watcher_;
  AppRouter& router_;
  std::optional<QString> selectedAccount_;
  bool unmatchedOnly_ = false;
  bool cashBook_ = false;
  QList<BankAccount> accounts_;
  QList<BankTransaction> shown_;
  QList<CashBookRow> bookRows_;
  QList<CashMovement> movements_;
  QString chipsKey_;

  PageHeader* header_ = nullptr;
  QPushButton* newAccount_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* addLine_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* movement_ = nullptr;
  QButtonGroup* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* chips_ = nullptr;
  FlowLayout* chipFlow_ = nullptr;
  AppCard* balanceCard_ = nullptr;
  IconView* balanceIcon_ = nullptr;
  QLabel* accountName_ = nullptr;
  QLabel* accountIban_ = nullptr;
  QLabel* balanceCaption_ = nullptr;
  QLabel* balance_ = nullptr;
  ErrorView* linesFailed_ = nullptr;
  EmptyState* noLines_ = nullptr;
  ReportGrid* lines_ = nullptr;
  ErrorView* bookFailed_ = nullptr;
  EmptyState* noBook_ = nullptr;
  ReportGrid* book_ = nullptr;
};

}  // namespace vt
