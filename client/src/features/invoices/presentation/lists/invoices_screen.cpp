/*
 * Builds the invoice list page for one kind, sale or purchase, and keeps it in step with the
 * invoice stream, the company and the language. The constructor lays out widgets with empty texts;
 * refresh() then fills them, hands changed lists to the model through buildRows() and decides
 * which part is visible. The filter controls write into the shared query_ and pass it to the model
 * with applyQuery(). Long lists are prepared on a worker, whose result comes back through a second
 * refresh().
 */
#include "features/invoices/presentation/lists/invoices_screen.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_module.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/invoices/presentation/editor/invoice_alerts.h"
#include "features/invoices/presentation/lists/column_filter_bar.h"
#include "features/invoices/presentation/lists/invoice_list_model.h"
#include "features/invoices/presentation/lists/invoice_list_texts.h"
#include "features/invoices/presentation/lists/invoice_row.h"
#include "features/invoices/presentation/lists/sales_journal_view.h"
#include "features/invoices/presentation/lists/summary_invoice_dialog.h"
#include "features/invoices/presentation/pending_doc_type.h"
#include "features/partners/data/partners_repository.h"
#include "navigation/app_router.h"
#include "platform/async/worker_thread.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/money_format.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"

namespace vt {
namespace texts = invoice_list_texts;
namespace {

// The colour is looked up from the theme handed to the function, not fixed here. The filled form
// takes onPrimary, to stand out on a button whose own background is filled.
QIcon iconOf(char16_t codepoint, bool filled = false) {
  return AppIcon{codepoint}.toIcon(
      18, [filled](const AppTheme& theme) { return filled ? theme.colors().onPrimary : theme.colors().primary; });
}

}  // namespace

// refresh() uses most widget pointers without a test, so they must be set before the call that
// ends this constructor. A new widget with a text needs its text set in refresh(), or it stays
// blank and does not follow the language.
InvoicesScreen::InvoicesScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router), kind_(kind) {
  setObjectName(QStringLiteral("InvoicesScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);

  QList<QWidget*> actions;
  // Purchases get no summary button, no journal switch and no journal view. Those three pointers
  // stay null there, which is why refresh() tests them before use.
  if (kind_ == InvoiceKind::sale) {
    summary_ = new QPushButton;
    summary_->setObjectName(QStringLiteral("summaryInvoice"));
    summary_->setProperty("variant", "outlined");
    summary_->setIcon(iconOf(0xe8b0));
    connect(summary_, &QPushButton::clicked, this, [this] { openSummaryDialog(); });
    actions.append(summary_);
  }
  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("invoiceNew"));
  add_->setProperty("variant", "filled");
  add_->setIcon(iconOf(0xe145, true));
  connect(add_, &QPushButton::clicked, this, [this] { newDocument(); });
  actions.append(add_);
  header_ = new PageHeader(QString(), QString(), {}, actions, content);
  column->addWidget(header_);
  alertSlot_ = new QVBoxLayout;
  alertSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(alertSlot_);

  if (kind_ == InvoiceKind::sale) {
    // The chip values equal their positions: 0 is the list, 1 the journal. The icons below and the
    // texts in refresh() reach the chips by these positions.
    segments_ = new FilterChips<int>({{0, QString()}, {1, QString()}}, 0, [this](const int& chosen) {
      journal_ = chosen == 1;
      segments_->setSelected(chosen);
      refresh();
    });
    segments_->setObjectName(QStringLiteral("journalSwitch"));
    segments_->chips()[1]->setObjectName(QStringLiteral("journalSegment"));
    segments_->chips()[0]->setIcon(iconOf(0xe896));
    segments_->chips()[1]->setIcon(iconOf(0xe935));
    column->addWidget(segments_);
  }

  listPart_ = new QWidget;
  auto* listColumn = new QVBoxLayout(listPart_);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(12);
  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  searchField_ = new QLineEdit;
  searchField_->setObjectName(QStringLiteral("invoiceSearch"));
  searchField_->setFixedWidth(260);
  searchField_->addAction(
      AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
      QLineEdit::LeadingPosition);
  // Typing changes one field of query_ and leaves the status, column and type filters as they
  // were, so the filters combine.
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    query_.search = text;
    applyQuery();
  });
  flow->addWidget(searchField_);
  statusChips_ = new FilterChips<InvoiceFilter>({{InvoiceFilter::all, QString()},
                                                 {InvoiceFilter::open, QString()},
                                                 {InvoiceFilter::overdue, QString()},
                                                 {InvoiceFilter::paid, QString()},
                                                 {InvoiceFilter::draft, QString()}},
                                                InvoiceFilter::all, [this](const InvoiceFilter& chosen) {
                                                  query_.status = chosen;
                                                  statusChips_->setSelected(chosen);
                                                  applyQuery();
                                                });
  statusChips_->setObjectName(QStringLiteral("invoiceStatusChips"));
  flow->addWidget(statusChips_);
  listColumn->addWidget(filters);

  columnsButton_ = new QPushButton;
  columnsButton_->setObjectName(QStringLiteral("columnFiltersToggle"));
  columnsButton_->setProperty("variant", "text");
  connect(columnsButton_, &QPushButton::clicked, this, [this] {
    columnsShown_ = !columnsShown_;
    refresh();
  });
  auto* toggleRow = new QHBoxLayout;
  toggleRow->addWidget(columnsButton_);
  toggleRow->addStretch(1);
  listColumn->addLayout(toggleRow);
  columnBar_ = new ColumnFilterBar(kind_, [this](const ColumnFilterValues& values) {
    query_.columns = values;
    applyQuery();
  });
  listColumn->addWidget(columnBar_);

  // typeLabels and typeOptions_ grow together, so chip i stands for typeOptions_[i]. Position 0
  // holds no type and lifts the filter; refresh() dereferences the options from position 1 on,
  // where there is always a value.
  QStringList typeLabels{QString()};
  typeOptions_ = {std::nullopt};
  for (DocType type : docTypesForKind(kind_)) {
    typeOptions_.append(type);
    typeLabels.append(QString());
  }
  typeChips_ = new ChoiceChipRow(typeLabels, 0, [this](int chosen) {
    query_.docType = typeOptions_[chosen];
    typeChips_->setSelectedIndex(chosen);
    applyQuery();
    // The button for a new document is named after the chosen type, so its text must be set again.
    refresh();
  });
  typeChips_->setObjectName(QStringLiteral("invoiceTypeChips"));
  listColumn->addWidget(typeChips_);
  column->addWidget(listPart_);

  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("invoicesFailed"));
  // Invalidating the provider makes the stream start over; the watch taken in refresh() then
  // brings the outcome back to this screen.
  failed_->setRetry([this] { watcher_.container().invalidate(invoicesStreamProvider); });
  column->addWidget(failed_);
  empty_ = new EmptyState(AppIcon{0xe8b0}, QString(), QString());
  empty_->setObjectName(QStringLiteral("invoicesEmpty"));
  column->addWidget(empty_);

  model_ = new InvoiceListModel(this);
  rows_ = new InvoiceRow(*model_, this);
  view_ = new QListView;
  view_->setObjectName(QStringLiteral("invoiceRows"));
  view_->setModel(model_);
  view_->setItemDelegate(rows_);
  // The view takes one size for all rows, so the delegate must give them the same height within a
  // layout.
  view_->setUniformItemSizes(true);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setMinimumHeight(6 * 72);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setMouseTracking(true);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->viewport()->setAutoFillBackground(false);
  view_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    router_.goNamed(kind_ == InvoiceKind::sale ? routes::saleDetail : routes::purchaseDetail,
                    {{QStringLiteral("invoiceId"), model_->invoiceAt(index.row()).id}});
  });
  column->addWidget(view_, 1);

  if (kind_ == InvoiceKind::sale) {
    // Shares the column with the list at the same stretch; refresh() never shows the two together.
    journalView_ = new SalesJournalView(container);
    column->addWidget(journalView_, 1);
  }

  // A window too low for the filters and the list's least height scrolls
  // the page rather than squeezing the filters into one another.
  setScrollingPage(this, content, 1180);
  refresh();
}

void InvoicesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = ResponsiveContext::isCompactWidth(width());
  // Dragging the window edge sends many resize events, and the rows change just when the width
  // crosses the compact limit. The reset makes the view lay out its items anew, as it would
  // otherwise go on with the old row size.
  if (compact != rows_->isCompact()) {
    rows_->setCompact(compact);
    view_->reset();
  }
}

// Passes the whole query rather than the changed field, so the model needs no memory of which
// control was used.
void InvoicesScreen::applyQuery() { model_->setQuery(query_); }

// Called by refresh() for a list that differs from the last one. Short lists are in the model on
// return; for long ones the model still holds the earlier rows.
void InvoicesScreen::buildRows(const QList<Invoice>& all) {
  // Remembered before the rows exist, so a refresh() during the work, or the one after it, does
  // not start the same build again.
  listed_ = all;
  // Numbers the builds to tell a late result from the current one. If 3000 invoices start build 1
  // and a list of 100 follows, build 2 fills the model at once; when build 1 ends, 1 is not 2 and
  // its rows are dropped.
  const int build = ++rowsBuild_;
  if (all.size() < kRowsBuiltAside) {
    model_->setRows(invoiceListRows(all, kind_));
    return;
  }
  // Sorting and keying a long list takes a few hundred milliseconds: done on
  // a worker, the rows shown until then stay. Of several lists the last one
  // wins.
  QPointer<InvoicesScreen> self(this);
  // The worker gets its own copies of the list and the kind and no pointer to the screen, so it
  // cannot touch a widget or a member.
  runOnWorkerThread<InvoiceListRows>([all, kind = kind_] { return invoiceListRows(all, kind); })
      .then(
          [self, build](const InvoiceListRows& rows) {
            // The screen may have been closed in the meantime, so self must be tested before
            // rowsBuild_ is read through it.
            if (!self || build != self->rowsBuild_) return;
            self->model_->setRows(rows);
            // The header's total, the journal and the choice between list and empty state come
            // from the model, which has its new rows just now.
            self->refresh();
          },
          [](const std::exception_ptr&) {});
}

void InvoicesScreen::showAlerts(const std::optional<Company>& company, const QList<Invoice>& invoices,
                                const AppL10n& l10n) {
  std::optional<std::tuple<Company, QList<Invoice>, QString>> wanted;
  // The language is compared by its locale name. Without a company wanted stays empty, and two
  // empty values count as equal.
  if (company) wanted.emplace(*company, invoices, l10n.localeName());
  if (wanted == alerted_) return;
  // Stored before the test for a company, so that showing no card is remembered as well.
  alerted_ = std::move(wanted);
  // The exchange clears alert_ before the old card is deleted, so the member never points at a
  // deleted widget. Deleting the card also takes it out of the layout.
  delete std::exchange(alert_, nullptr);
  if (!company) return;
  alert_ = new InvoiceAlertCard(*company, invoices, l10n);
  alertSlot_->addWidget(alert_);
}

// Runs at construction, on changes the watcher reports, after some clicks and after a worker
// build. It may run at any time and as often as needed, since it derives what is shown from the
// current state.
void InvoicesScreen::refresh() {
  const std::shared_ptr<const AppL10n> l10nPtr = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nPtr;
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  const bool sale = kind_ == InvoiceKind::sale;

  // While nothing has arrived the list counts as empty. The first call still builds, because
  // listed_ holds nothing yet and so differs even from an empty list.
  const QList<Invoice> all = invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{};
  // A list that did not change is the same shared list, so this compares
  // no rows.
  const bool rebuilt = !listed_ || all != *listed_;
  if (rebuilt) buildRows(all);
  // Taken after buildRows(), so a short list is already in it; a long one follows with the next
  // refresh().
  const QList<Invoice>& source = model_->invoices();
  // The alerts get the full list, not the model's, which holds one kind. Until invoices have
  // arrived no company is passed, and no card is shown.
  showAlerts(invoices.hasValue() ? watcher_.watch(selectedCompanyProvider) : std::nullopt, all, l10n);
  header_->setTitle((sale ? texts::salesTitle : texts::purchasesTitle).in(l10n));
  header_->setSubtitle(texts::outstanding.in(l10n) + QStringLiteral(": ") + formatMoney(model_->outstanding()));
  if (summary_) summary_->setText(texts::summaryButton.in(l10n));
  const std::optional<DocType> type = query_.docType;
  const DocType local = sale ? DocType::saleLocal : DocType::purchaseLocal;
  // A chosen type other than the local one names the button; with no type or the local one it
  // reads as a plain new sale or purchase.
  add_->setText(type && *type != local ? docTypeLabel(*type, l10n) : (sale ? texts::newSale : texts::newPurchase).in(l10n));
  if (segments_) {
    segments_->chips()[0]->setText(texts::listSegment.in(l10n));
    segments_->chips()[1]->setText(texts::journalSegment.in(l10n));
  }
  searchField_->setPlaceholderText(texts::search.in(l10n));
  // Must keep the order in which the constructor gave the values to statusChips_, as texts and
  // chips are matched by position.
  const QList<InlineText> chipTexts{texts::all, texts::chipOpen, texts::chipOverdue, texts::chipPaid,
                                    texts::chipDrafts};
  for (int i = 0; i < chipTexts.size(); ++i) statusChips_->chips()[i]->setText(chipTexts[i].in(l10n));
  typeChips_->chips()[0]->setText(texts::all.in(l10n));
  for (int i = 1; i < typeOptions_.size(); ++i) typeChips_->chips()[i]->setText(docTypeLabel(*typeOptions_[i], l10n));
  columnsButton_->setText(texts::columnFilters.in(l10n));
  columnsButton_->setIcon(iconOf(columnsShown_ ? 0xe5ce : 0xe152));
  columnBar_->setTexts(l10n);
  columnBar_->setVisible(columnsShown_);
  // The partners are first watched when the column filters are opened, so a list used without them
  // does not ask for partners.
  if (columnsShown_) {
    const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
    columnBar_->setPartners(partners.hasValue() ? *partners.valueOrNull() : QList<Partner>{});
  }
  empty_->setTitle(texts::emptyTitle.in(l10n));
  empty_->setMessage(texts::emptyMessage.in(l10n));
  rows_->setL10n(l10nPtr);

  // An error that comes after a list has loaded does not count as failed: the known invoices stay
  // on screen.
  const bool failed = !invoices.hasValue() && invoices.hasError();
  failed_->setVisible(failed);
  if (failed) failed_->setError(invoices.error());

  const bool showJournal = sale && journal_;
  listPart_->setVisible(!showJournal);
  if (journalView_) {
    journalView_->setVisible(showJournal && !failed);
    // The journal is worked out just while it is chosen; switching to it calls refresh(), which
    // brings it up to date.
    if (showJournal) journalView_->setInvoices(source, l10n);
  }
  // The delegate may have received a new language above, which the view does not notice by itself.
  // When rows are rebuilt, the model's change brings the repaint instead.
  if (!rebuilt) view_->viewport()->update();
  const bool none = model_->rowCount() == 0;
  // With the two flags above, exactly one of error view, journal, empty state and list is set
  // visible.
  empty_->setVisible(!showJournal && !failed && none);
  view_->setVisible(!showJournal && !failed && !none);
}

void InvoicesScreen::newDocument() {
  // The editor opens on the document type the list is filtered on.
  watcher_.container().notifier(pendingDocTypeProvider).set(query_.docType);
  router_.goNamed(kind_ == InvoiceKind::sale ? routes::saleNew : routes::purchaseNew);
}

void InvoicesScreen::openSummaryDialog() { showSummaryInvoiceDialog(this, watcher_.container(), router_); }

}  // namespace vt
