#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/reports/presentation/card_tables.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppRouter;
class ChoiceChipRow;
class EmptyState;
class ErrorView;
class PageHeader;
class ReportGrid;
class CardPicker;

// The general ledger, the account, partner and item cards, the margins, the
// detailed sales and purchases and the stock shortages of the selected
// company over a chosen period: each tab shows its facts and its view, and
// exports the same table as CSV, Excel or PDF. The tab and the partner or
// item come from the route; every other choice lives as long as the screen.
// A skeleton stands while a list the tab needs has not arrived, its error
// with a retry when its first read failed; a later failure keeps the last
// list.
class CardsScreen : public QWidget {
  Q_OBJECT

 public:
  // A preset is the period of the day it was last applied, read from `today`
  // then.
  CardsScreen(ProviderContainer& container, AppRouter& router, const QString& tab, const QString& id,
              TodayClock today = &QDate::currentDate, QWidget* parent = nullptr);

  CardTab tab() const { return tab_; }
  CardPreset preset() const { return preset_; }
  Period period() const;
  const std::optional<QString>& accountCode() const { return accountCode_; }
  const std::optional<QString>& partnerId() const { return partnerId_; }
  const std::optional<QString>& itemId() const { return itemId_; }
  // The current tab's facts and whether its table may be exported.
  const QList<CardFact>& facts() const { return facts_; }
  bool canExport() const;
  // The current tab's table; none while it waits for a choice or a list.
  std::optional<ReportTable> table() const;

  void selectTab(CardTab tab);
  void selectPreset(CardPreset preset);
  void chooseAccount(std::optional<QString> code);
  void choosePartner(std::optional<QString> id);
  void chooseItem(std::optional<QString> id);
  // Asks for a range between 1 January 2015 and 1 January 2100; a confirmed
  // range becomes the custom period, a cancel changes nothing.
  Future<void> pickRange();
  // Saves the current tab's table; says in a snack bar what was saved, or
  // why it could not be; a cancel says nothing.
  Future<void> exportTable(DownloadKind kind);

 private:
  void refresh();
  void rebuildPresetChips();
  void showFacts(const QList<CardFact>& facts);
  void showLedger(const std::shared_ptr<const AppL10n>& language, const QList<JournalEntry>& journal,
                  std::shared_ptr<const std::vector<LedgerHead>> heads, const QString& key);
  void showGrid(ReportTable table, std::function<void(int)> onRowTap);
  void showEmpty(const QString& message);
  // A card's table, or `noRows` when it has neither lines nor an opening;
  // a line's row opens its document.
  void showStatement(const ReportTable& table, const CardStatement& statement, const QString& noRows);
  void openInvoice(const QString& invoiceId, InvoiceKind kind);

  Watcher watcher_;
  AppRouter& router_;
  TodayClock today_;
  // The day the preset was applied on.
  QDate presetDay_;

  CardTab tab_ = CardTab::generalLedger;
  CardPreset preset_ = CardPreset::year;
  std::optional<Period> customRange_;
  std::optional<QString> accountCode_;
  std::optional<QString> partnerId_;
  std::optional<QString> itemId_;
  QString query_;

  // What the last refresh made of the current tab.
  std::function<ReportTable()> makeTable_;
  // The general ledger's export: its labels, and its rows made from the
  // journal and the heads shown as they are written (a table of all its
  // lines is made only for the PDF).
  std::optional<std::pair<ReportTable, ReportRowWalk>> ledgerExport_;
  bool hasRows_ = false;
  QList<CardFact> facts_;
  std::optional<Company> company_;
  std::function<void(int)> rowTap_;
  QSet<QString> expanded_;
  QString ledgerKey_;
  // The heads the ledger's blocks show.
  std::shared_ptr<const std::vector<LedgerHead>> ledgerHeads_;

  PageHeader* header_ = nullptr;
  QPushButton* csv_ = nullptr;
  QPushButton* excel_ = nullptr;
  QPushButton* pdf_ = nullptr;
  ChoiceChipRow* tabChips_ = nullptr;
  QWidget* presetHost_ = nullptr;
  ChoiceChipRow* presetChips_ = nullptr;
  QString presetKey_;
  QPushButton* chooseDates_ = nullptr;
  QLabel* periodLabel_ = nullptr;
  CardPicker* accountPicker_ = nullptr;
  CardPicker* partnerPicker_ = nullptr;
  CardPicker* itemPicker_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* factsRow_ = nullptr;
  QStackedWidget* view_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  ReportGrid* grid_ = nullptr;
  QWidget* gridHolder_ = nullptr;
  QWidget* ledger_ = nullptr;
  QVBoxLayout* ledgerBlocks_ = nullptr;
};

}  // namespace vt
