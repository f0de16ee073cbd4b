/*
 * Gives the report page tests a page they can feed and inspect without a backend. A test calls
 * open(), adds entries to the journal stream, lets settle() run the queued work and then looks at
 * the widgets. The journal the page reads and the store its dialogs save to are two separate
 * objects, so a saved entry does not come back to the page by itself.
 */
#pragma once

#include "features/reports/presentation/reports_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/reports/data/local_statement_forms_repository.h"
#include "features/reports/data/statement_forms_repository.h"
#include "features/reports/presentation/form_editor.h"
#include "features/reports/presentation/statement_data_tab.h"
#include "features/reports/presentation/statement_rows.h"
#include "features/reports/presentation/statement_views.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/data/local_entity_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/money_format.h"
#include "support/temporary_preferences.h"
#include "ui/date_range_dialog.h"
#include "ui/filter_chips.h"
#include "ui/form_field.h"
#include "ui/page_body.h"

// What the reports page tests share: a container over a journal and invoices
// the test feeds, statement forms whose saves can fail, and the page's parts
// found by name.

namespace vt::test {

// Debits one account and credits the other with the same amount, so the entry balances: "1100",
// "7000", 200 puts 200 on the debit side of 1100 and on the credit side of 7000. The company is
// the one the container selects.
inline JournalEntry move(const char* id, QDate date, const char* debit, const char* credit, double amount,
                  JournalSource source = JournalSource::manual, std::optional<QString> sourceId = std::nullopt) {
  return JournalEntry{.id = id,
                      .companyId = "c1",
                      .date = date,
                      .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}},
                      .source = source,
                      .sourceId = sourceId};
}

// The labels' texts and what the painted statement rows show.
inline QStringList visibleTexts(QWidget* widget) {
  // Visibility is taken relative to the widget, so this also works on a page that was not shown on
  // screen, and hidden parts are left out.
  QStringList texts;
  for (QLabel* label : widget->findChildren<QLabel*>())
    if (label->isVisibleTo(widget)) texts << label->text();
  for (StatementRows* rows : widget->findChildren<StatementRows*>())
    if (rows->isVisibleTo(widget)) texts << rows->texts();
  return texts;
}

// A forms store whose saves and deletes fail while `failing` is set.
class FlakyForms : public LocalStatementFormsRepository {
 public:
  // Fails through the returned future and not by a throw, and leaves the store untouched, so the
  // same save can succeed once failing is cleared.
  Future<void> save(QString firmId, StatementForm form) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return LocalStatementFormsRepository::save(std::move(firmId), std::move(form));
  }
  Future<void> remove(QString id) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return LocalStatementFormsRepository::remove(std::move(id));
  }
  bool failing = false;
};

class ReportsScreenTest : public ::testing::Test {
 protected:
  ReportsScreenTest();

  // Has to come before the helpers that search the screen, which is null until then. The clock
  // lambda reads today at each call, so a change takes effect on an open page.
  void open() {
    screen = std::make_unique<ReportsScreen>(*container, [this] { return today; });
    screen->resize(1200, 900);
    settle();
  }
  // One round of events can queue further work, such as a rebuild after a stream's value, so
  // several rounds are run.
  static void settle() {
    for (int i = 0; i < 5; ++i) drainEvents();
  }
  QWidget* current() const { return screen->findChild<QStackedWidget*>("reportsView")->currentWidget(); }
  QTabBar* tabs() const { return screen->findChild<QTabBar*>("reportsTabs"); }
  static DateRangeDialog* rangeDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<DateRangeDialog*>(top); found && found->isVisible()) return found;
    return nullptr;
  }
  ChoiceChipRow* presets() const {
    for (auto* row : screen->findChildren<ChoiceChipRow*>("reportsPresets"))
      if (row->isVisibleTo(screen.get())) return row;
    return nullptr;
  }
  // Tab 6 holds the statement data; its dot is a widget on the tab's right side, and no widget
  // there means no dot.
  bool dotShown() const { return tabs()->tabButton(6, QTabBar::RightSide) != nullptr; }

  // The clock the page reads; a test moves it.
  QDate today{2025, 5, 15};
  TemporaryPreferences preferences;
  // An add hands over the whole journal, not an addition: an entry that should stay has to be
  // passed again. Until the first add the page is still loading.
  StreamController<QList<JournalEntry>> journal{{.broadcast = true}};
  StreamController<QList<Invoice>> invoices{{.broadcast = true}};
  std::shared_ptr<LocalEntityRepository<JournalEntry>> journalStore =
      std::make_shared<LocalEntityRepository<JournalEntry>>(std::make_shared<JournalEntryCodec>());
  std::shared_ptr<FlakyForms> forms = std::make_shared<FlakyForms>();
  std::unique_ptr<ProviderContainer> container;
  // Built on the container and declared after it, so it is destroyed first.
  std::unique_ptr<ReportsScreen> screen;
};

}  // namespace vt::test
