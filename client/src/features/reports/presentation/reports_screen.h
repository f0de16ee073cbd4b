#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/ledger/domain/balances.h"
#include "features/reports/domain/financial_statements.h"
#include "features/reports/domain/report_period.h"
#include "features/reports/domain/statement_form.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace vt {

class ChoiceChipRow;
class ErrorView;
class PageHeader;

// The name the PDF of a statement or form is proposed under: its title and
// the company's name, each a file-name part of at most 100 characters.
QString statementPdfName(const QString& title, const QString& companyName);

// The tabs of the statements page before the forms.
enum class ReportTab { income, position, cashFlow, equity, trialBalance, openItems, statementData };
inline constexpr int kFirstFormTab = 7;

// The financial statements of the selected company over a chosen period:
// the four statements with the comparison column and the balance check, the
// trial balance, open receivables and payables, the statement data and the
// firm's own forms. It keeps the company's Balances and computes a period's
// statements from them once; a tab or the comparison switch recomputes
// nothing. Skeletons while what the tab reads has not arrived, the error
// with a retry when its first read failed; a later failure keeps the last
// value. Below 720 of height the whole page scrolls as one list. A preset
// is the period of the day it was last applied, read from `today` then, so
// a page left open past midnight moves on when a preset is tapped again.
class ReportsScreen : public QWidget {
 public:
  explicit ReportsScreen(ProviderContainer& container, TodayClock today = &QDate::currentDate,
                         QWidget* parent = nullptr);

  ReportPreset preset() const { return preset_; }
  Period period() const { return presetPeriod(preset_, presetDay_, custom_); }
  bool compare() const { return compare_; }
  int tab() const { return tab_; }
  int tabCount() const;
  const QList<StatementForm>& forms() const { return forms_; }

  void selectPreset(ReportPreset preset);
  void selectTab(int index);
  void setCompare(bool on);
  Future<void> pickRange();
  // The Form action: the current form, or a new copy of the statement on
  // screen, in the editor.
  void editForm();
  // Deletes the current form and shows the income statement.
  Future<void> deleteForm();
  // The open statement or form as a PDF through the share window.
  Future<void> sharePdf();
  // The six-sheet workbook of the period.
  Future<void> exportWorkbook();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitHeight();
  void fitTabs();
  void refresh();
  void rebuildPresets(const AppL10n& l10n);
  void rebuildTabs(const AppL10n& l10n, bool missingData);
  const FinancialStatements::All& statements();
  QHash<QString, AmountPair> values();
  QString tabTitle(const AppL10n& l10n, int index) const;
  // Shows the view kept under `key`, built by `build` the first time. A
  // view kept with an `update` is brought in place to `state` when it was
  // last shown at another; one without is kept under a key of its state.
  void showContent(const QString& key, const QString& state, const std::function<QWidget*()>& build,
                   const std::function<void(QWidget*, QScrollArea*)>& update = {});
  // Forgets the kept views when what they show changed.
  void keepViewsOf(const QString& data);

  Watcher watcher_;
  TodayClock today_;
  // The day the preset was applied on.
  QDate presetDay_;
  ReportPreset preset_ = ReportPreset::year;
  std::optional<Period> custom_;
  bool compare_ = true;
  int tab_ = 0;

  std::optional<Company> company_;
  std::optional<Balances> balances_;
  QList<StatementForm> forms_;
  // The statements of one period over one Balances.
  const void* computedFrom_ = nullptr;
  Period computedPeriod_;
  FinancialStatements::All computed_;
  // Whether those books hold opening data; read once per Balances.
  const void* openingFrom_ = nullptr;
  bool hasOpening_ = false;

  QScrollArea* page_ = nullptr;
  PageHeader* header_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* excel_ = nullptr;
  QPushButton* form_ = nullptr;
  QPushButton* delete_ = nullptr;
  QWidget* presetHost_ = nullptr;
  ChoiceChipRow* presetChips_ = nullptr;
  QString presetKey_;
  QPushButton* chooseDates_ = nullptr;
  QLabel* periodLabel_ = nullptr;
  QCheckBox* compareBox_ = nullptr;
  QTabBar* tabs_ = nullptr;
  // The tabs as a list to choose from where the strip would not fit.
  QComboBox* tabPicker_ = nullptr;
  QString tabsKey_;
  QStackedWidget* view_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;
  QString dataKey_;
  // The views shown since the data last changed, each in its scroll area
  // with the state it shows.
  struct Kept {
    QScrollArea* area = nullptr;
    QWidget* view = nullptr;
    QString state;
  };
  QHash<QString, Kept> kept_;
};

}  // namespace vt
