/*
 * Shows one invoice with its actions, lines, totals, payments and fiscal coupons, and carries out
 * what the user starts there. The watcher calls refresh, which gathers the watched values into a
 * key and rebuilds the whole column only if that key has changed. The actions are coroutines that
 * pass the work to the invoices controller or to the till, fiscal and print functions. They don't
 * edit the page themselves; it changes when the watched values do. The screen can be destroyed
 * while an action waits, so code after a wait checks a QPointer before it uses the screen.
 */
#include "features/invoices/presentation/detail/invoice_detail_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/fiscal/coupon_dialogs.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/domain/sheet_coupon_of.h"
#include "features/fiscal/receipt_views.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/domain/settlements.h"
#include "features/invoices/invoices_module.h"
#include "features/invoices/presentation/detail/invoice_detail_texts.h"
#include "features/invoices/presentation/detail/issue_check.h"
#include "features/invoices/presentation/detail/send_invoice_dialog.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/invoices/presentation/invoice_print.h"
#include "features/invoices/presentation/lists/status_pill.h"
#include "features/invoices/presentation/widgets/invoice_paper.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/pos/data/pos_checkout_service.h"
#include "features/pos/pos_dialogs.h"
#include "navigation/app_router.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/facts_card.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/modal_dialog.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"

namespace vt {
namespace texts = invoice_detail_texts;
namespace {

// The button is made without a parent; the layout or header it is put into adopts it.
QPushButton* button(const QString& name, const char* variant, char16_t icon, const QString& text) {
  auto* made = new QPushButton(text);
  made->setObjectName(name);
  made->setProperty("variant", variant);
  // The QByteArray makes this a comparison of text; two plain char pointers would be compared by
  // address. The result decides the icon colour, which has to stand out against a filled button.
  const bool filled = QByteArray(variant) == "filled";
  made->setIcon(AppIcon{icon}.toIcon(
      18, [filled](const AppTheme& theme) { return filled ? theme.colors().onPrimary : theme.colors().primary; }));
  return made;
}

// One way a payment can come in: a named account of the company, or the
// cash or bank account of the chart where the company has none of that kind.
struct PaidVia {
  QString label;
  QString method;
  std::optional<QString> accountId;
};

// Lists the company's accounts in their given order, then adds a general entry for each kind that
// none of them covers. One bank account gives that account and then cash; no accounts give bank
// and then cash. The list therefore has at least two entries, which recordPayment relies on when
// it looks up the chosen one.
QList<PaidVia> paidViaChoices(const QList<BankAccount>& accounts, const AppL10n& l10n) {
  QList<PaidVia> choices;
  bool cash = false;
  bool bank = false;
  for (const BankAccount& account : accounts) {
    choices.append({account.name, account.isCash ? QStringLiteral("cash") : QStringLiteral("bank"), account.id});
    cash = cash || account.isCash;
    // There are only two kinds here: an account not marked as cash counts as a bank account.
    bank = bank || !account.isCash;
  }
  if (!bank) choices.append({texts::bank.in(l10n), QStringLiteral("bank"), std::nullopt});
  if (!cash) choices.append({texts::cash.in(l10n), QStringLiteral("cash"), std::nullopt});
  return choices;
}

// Returning a reference is fine because the routes are constants that live as long as the program.
const RouteName& listRoute(InvoiceKind kind) { return kind == InvoiceKind::sale ? routes::sales : routes::purchases; }
const RouteName& detailRoute(InvoiceKind kind) {
  return kind == InvoiceKind::sale ? routes::saleDetail : routes::purchaseDetail;
}

// A list that holds no value gives the same empty answer as an id that isn't in it. The invoice is
// returned as a copy, so it stays valid when the list is replaced.
std::optional<Invoice> findIn(const AsyncValue<QList<Invoice>>& invoices, const QString& id) {
  if (!invoices.hasValue()) return std::nullopt;
  for (const Invoice& invoice : *invoices.valueOrNull())
    if (invoice.id == id) return invoice;
  return std::nullopt;
}

// Sends the cancellation coupon unless it was sent already, then cancels the
// invoice with the reason added to its note; why it failed, or nothing.
Future<std::optional<QString>> cancelRoad(ProviderContainer& container, QString label,
                                          std::shared_ptr<bool> couponSent, Invoice sale) {
  if (!*couponSent) {
    Future<std::optional<QString>> sending = sendCancellationCoupon(container, sale, label);
    const std::optional<QString> failure = co_await sending;
    // Stopping here leaves the invoice as it was and the flag false, so the next attempt sends the
    // coupon again.
    if (failure) co_return failure;
    *couponSent = true;
  }
  const QString mark = QStringLiteral("ANULUAR · ") + label;
  // The mark goes on a line of its own below an existing note, or stands alone if there was none.
  // The sale is this call's own copy, so a second attempt starts from the old note and doesn't add
  // the mark twice.
  sale.note = sale.note.isEmpty() ? mark : sale.note + u'\n' + mark;
  // The subscription lives until the coroutine ends, so the controller keeps a listener through
  // the wait and while its state is read, even if the page has been closed.
  const Subscription holding = container.listen(invoicesControllerProvider, {});
  Future<bool> cancelling = container.notifier(invoicesControllerProvider).cancel(sale);
  if (co_await cancelling) co_return std::nullopt;
  const AsyncValue<void>& state = container.read(invoicesControllerProvider);
  // Only an empty optional means success. The empty string still tells the dialog that the
  // cancellation failed, just without a reason.
  co_return state.hasError() ? errorMessage(state.error()) : QString();
}

// Carries out a return into `made`; why it failed, or nothing.
Future<std::optional<QString>> returnRoad(ProviderContainer& container, Company company, Invoice sale,
                                          ReturnChoice choice, std::shared_ptr<std::optional<PosSale>> made) {
  std::optional<QString> failure;
  try {
    Future<PosSale> refunding = pos::refund(container, company, choice.method, choice.quantities, sale);
    *made = co_await refunding;
  } catch (...) {
    // The exception becomes text for the dialog, and `made` stays empty, which is how returnGoods
    // knows that no return came of it.
    failure = errorMessage(std::current_exception());
  }
  co_return failure;
}

}  // namespace

InvoiceDetailScreen::InvoiceDetailScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind,
                                         QString invoiceId, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      kind_(kind),
      invoiceId_(std::move(invoiceId)) {
  setObjectName(QStringLiteral("InvoiceDetailScreen"));
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 32);
  column_->setSpacing(16);
  setScrollingPage(this, content, 1000);
  // This first call fills the page and also sets up the watches, since refresh is where the
  // providers are watched. It needs column_, so it has to come after the layout is made.
  refresh();
}

// Looks the invoice up at the moment of the action, so a click works on the current data and not
// on what the last rebuild saw. It uses read and not watch, so it adds no subscription. The cast
// is there because the method is const and the container is reached through a non-const watcher.
std::optional<Invoice> InvoiceDetailScreen::shown() const {
  return findIn(const_cast<Watcher&>(watcher_).container().read(invoicesStreamProvider), invoiceId_);
}

// Shows the error that the controller's last run left in its state, so call it straight after a
// failed run. Without an error there it shows nothing.
void InvoiceDetailScreen::reportFailure() {
  const AsyncValue<void>& state = watcher_.container().read(invoicesControllerProvider);
  if (state.hasError()) showSnackBar(this, errorMessage(state.error()));
}

// A new width can switch between the compact and the wide layout. A resize that leaves the key as
// it was ends in refresh before anything is rebuilt.
void InvoiceDetailScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

// Ends in one of four ways: nothing to redraw, a switch to the invoice's own company, the "not
// found" page, or the full page. The watches at the top come before any comparison of keys, so a
// run that redraws nothing still makes them.
void InvoiceDetailScreen::refresh() {
  const std::shared_ptr<const AppL10n> l10nPtr = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nPtr;
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  const std::optional<Company> company = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<void>& running = watcher_.watch(invoicesControllerProvider);
  const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
  const std::optional<FiscalCoupon> saleCoupon = saleCouponOf(watcher_.watch(invoiceCouponsProvider(invoiceId_)));
  const bool busy = running.isLoading();

  std::optional<Invoice> found = findIn(invoices, invoiceId_);
  // The list of the whole firm is consulted only from here on, when the selected company's list
  // doesn't have the invoice.
  if (!found) {
    // A link to an invoice of another client of the office switches to it.
    const std::optional<Invoice> elsewhere = findIn(watcher_.watch(firmInvoicesProvider), invoiceId_);
    // Having no company selected counts as being in the wrong one. An invoice that the firm's list
    // places in the selected company doesn't cause a switch, since selecting that company again
    // would change nothing.
    const bool switching = elsewhere && (!company || elsewhere->companyId != company->id);
    // The conditional takes in the whole sum, so the language is added to "missing" only. That
    // page shows translated text and must be redrawn when the language changes.
    const QString key = switching ? QStringLiteral("switching") : QStringLiteral("missing") + l10n.localeName();
    if (key == shownKey_) return;
    // Stored before the selection below, because a change of company can bring refresh back here;
    // the equal key then stops it from selecting again.
    shownKey_ = key;
    clearLayout(column_);
    if (switching) {
      watcher_.container().notifier(selectedCompanyIdProvider).select(elsewhere->companyId);
      return;
    }
    auto* empty = new EmptyState(AppIcon{0xea76}, QString(), texts::notFound.in(l10n));
    empty->setObjectName(QStringLiteral("invoiceNotFound"));
    column_->addWidget(empty);
    column_->addStretch(1);
    return;
  }
  const Invoice& invoice = *found;
  const bool sale = invoice.kind == InvoiceKind::sale;
  std::optional<Partner> partner;
  if (partners.hasValue())
    for (const Partner& candidate : *partners.valueOrNull())
      if (candidate.id == invoice.partnerId) partner = candidate;
  const QList<Invoice> all = invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{};
  std::optional<Invoice> linked;
  // One link is shown at most: the invoice made from this document comes first, and the delivery
  // note it was made from is used only if there is none.
  const std::optional<QString> linkId = invoice.invoicedAs() ? invoice.invoicedAs() : invoice.deliveryNoteId();
  std::optional<Invoice> source;
  for (const Invoice& other : all) {
    if (linkId && other.id == *linkId) linked = other;
    if (invoice.returnOf && other.id == *invoice.returnOf) source = other;
  }

  // A purchase gets an empty list, so the loops over coupons further down do nothing for it.
  const QList<FiscalCoupon> coupons = sale ? watcher_.watch(invoiceCouponsProvider(invoice.id)) : QList<FiscalCoupon>{};
  const pos_checkout::Quantities returnable = pos_checkout::returnable(invoice, all);

  const bool compact = ResponsiveContext::isCompact(this);
  // The key decides whether the page is rebuilt. A value that is missing from it causes no redraw
  // when it alone changes, so a newly displayed value belongs here as well. A rebuild also renews
  // the copies of invoice, company and partner that the buttons hold.
  QString key = l10n.localeName() + QString::number(busy) + QString::number(compact) + (company ? company->id : QString()) +
                QString::fromStdString(Json(invoice.extra).dump()) + (linked ? linked->number : QString()) +
                (partner ? partner->id : QString());
  if (saleCoupon) key += saleCoupon->id + saleCoupon->status;
  // The gross amount enters with two decimals, 12.5 as "12.50", so a difference too small to be
  // displayed doesn't cause a rebuild.
  key += invoice.number + invoice.partnerName + toName(invoice.status) + invoice.note +
         QString::number(invoice.payments.size()) + QString::number(invoice.gross(), 'f', 2) +
         QString::number(invoice.lines.size()) + invoice.date.toString() + invoice.dueDate.toString();
  for (const FiscalCoupon& coupon : coupons)
    key += coupon.id + coupon.status + coupon.error + coupon.reason + QString::number(coupon.couponId) +
           coupon.transactionNo.value_or(QString()) + coupon.issuedAt.toString(Qt::ISODate);
  // What is left to return is worked out from the other invoices too, so it can change while this
  // one stays the same; the return button depends on it.
  for (auto it = returnable.cbegin(); it != returnable.cend(); ++it) key += QString::number(it.value());
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(column_);
  const DocType type = invoice.type();
  const bool draft = invoice.status == InvoiceStatus::draft;
  const bool cancelled = invoice.status == InvoiceStatus::cancelled;

  // Actions.
  QList<QWidget*> actions;
  if (draft) {
    auto* issueButton = button(QStringLiteral("invoiceIssue"), "filled", 0xe163, texts::issue.in(l10n));
    // Since busy is in the key, the page is rebuilt when the controller starts and again when it
    // finishes, which is what disables and enables these buttons.
    issueButton->setEnabled(!busy);
    connect(issueButton, &QPushButton::clicked, this, [this] { issue(); });
    actions << issueButton;
  }
  // Money is taken only against a document the ledger posts.
  if (isOpen(invoice.derivedStatus()) && invoice.posts()) {
    // A negative balance is money owed to the partner: at -50.00 the button offers a refund, at
    // 50.00 a payment. recordPayment makes the same test for its dialog.
    const InlineText& payText = invoice.outstanding() < 0 ? texts::recordRefund : texts::recordPayment;
    auto* pay = button(QStringLiteral("invoicePay"), "filled", 0xef63, payText.in(l10n));
    pay->setEnabled(!busy);
    connect(pay, &QPushButton::clicked, this, [this] { recordPayment(); });
    actions << pay;
  }
  // Offered for a delivery note that is issued, not cancelled and not yet invoiced. A company is
  // required because makeInvoice takes the number prefix and the VAT status from it.
  if (type == DocType::deliveryNote && !invoice.invoicedAs() && !draft && !cancelled && company) {
    auto* make = button(QStringLiteral("invoiceMake"), "filled", 0xe8b0, texts::makeInvoice.in(l10n));
    make->setEnabled(!busy);
    connect(make, &QPushButton::clicked, this, [this] { makeInvoice(); });
    actions << make;
  }
  // A document that is itself a return can't be returned again from here.
  if (sale && !invoice.returnOf && !draft && !cancelled && company) {
    // Taking goods back runs through the till's return dialog.
    bool anything = false;
    // One quantity above zero is enough: 0, 0 and 2 show the button, while 0 and 0 hide it.
    for (const double left : returnable) anything = anything || left > 0;
    if (anything) {
      auto* back = button(QStringLiteral("invoiceReturn"), "outlined", 0xe166, texts::goodsReturn.in(l10n));
      back->setEnabled(!busy);
      connect(back, &QPushButton::clicked, this, [this] { returnGoods(); });
      actions << back;
    }
  }
  if (sale && company) {
    auto* pdf = button(QStringLiteral("invoicePdf"), "outlined", 0xe415, texts::pdf.in(l10n));
    connect(pdf, &QPushButton::clicked, this, [this] { printDocument(); });
    actions << pdf;
    auto* mail = button(QStringLiteral("invoiceSend"), "outlined", 0xe158, texts::sendByEmail.in(l10n));
    std::optional<SheetCoupon> mailed;
    if (saleCoupon) mailed = sheetCouponOf(*saleCoupon);
    // The handler runs long after refresh has returned, so it holds copies. The PDF button above
    // needs none, because printDocument reads everything again.
    connect(mail, &QPushButton::clicked, this, [this, invoice, company, partner, mailed] {
      showSendInvoiceDialog(this, watcher_.container(), *company, invoice, partner, mailed);
    });
    actions << mail;
  }
  // Hidden as soon as saleCouponOf finds a coupon, so a second one isn't offered from this page.
  if (sale && company && !draft && !cancelled && !saleCoupon) {
    auto* fiscal = button(QStringLiteral("invoiceFiscal"), "tonal", 0xef6b, texts::fiscalCoupon.in(l10n));
    connect(fiscal, &QPushButton::clicked, this, [this, invoice] {
      issueFiscalCoupon(this, watcher_.container(), invoice);
    });
    actions << fiscal;
  }
  auto* more = new QToolButton;
  more->setObjectName(QStringLiteral("invoiceMenu"));
  more->setAutoRaise(true);
  more->setPopupMode(QToolButton::InstantPopup);
  more->setIcon(AppIcon{0xe5d4}.toIcon(20, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }));
  // setMenu below doesn't take ownership; the menu is destroyed with the tool button because that
  // is its parent.
  auto* menu = new QMenu(more);
  // The route name has to be put together exactly as in the invoices module, which registers the
  // edit page as the detail name plus "Edit".
  connect(menu->addAction(texts::edit.in(l10n)), &QAction::triggered, this, [this, id = invoice.id] {
    router_.goNamed(detailRoute(kind_).nameText() + QStringLiteral("Edit"), {{QStringLiteral("invoiceId"), id}});
  });
  if (!cancelled) {
    QAction* cancelAction = menu->addAction(texts::cancelInvoice.in(l10n));
    cancelAction->setObjectName(QStringLiteral("invoiceCancel"));
    // A sale is cancelled through the dialog that also cancels its fiscal coupon.
    connect(cancelAction, &QAction::triggered, this, [this, sale] {
      if (sale)
        cancelSale();
      else
        cancel();
    });
  }
  // Only a draft can be deleted. Once issued, a document can be cancelled from here but not
  // removed.
  if (draft) {
    QAction* removeAction = menu->addAction(texts::remove.in(l10n));
    removeAction->setObjectName(QStringLiteral("invoiceDelete"));
    connect(removeAction, &QAction::triggered, this, [this] { remove(); });
  }
  more->setMenu(menu);
  actions << more;

  auto* header = new PageHeader(
      invoice.number + QStringLiteral(" · ") + invoice.partnerName, QString(),
      [this] { router_.goNamed(listRoute(kind_)); }, actions);
  column_->addWidget(header);

  // The status line under the title.
  auto* status = new QWidget;
  auto* flow = new FlowLayout(status, 10);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->addWidget(new StatusPill(invoice, l10n));
  // The two local types are left unlabelled; any other type is named beside the status.
  if (type != DocType::purchaseLocal && type != DocType::saleLocal) {
    auto* typeLabel = new QLabel(docTypeLabel(type, l10n));
    setTextStyle(typeLabel, TextRole::labelLarge);
    setTone(typeLabel, QStringLiteral("muted"));
    flow->addWidget(typeLabel);
  }
  // The outer lambda may capture by reference because it is called only while refresh runs. The
  // click handler outlives refresh, so it keeps its own copy of the id.
  auto linkTo = [&](const QString& text, const QString& id) {
    auto* link = new QPushButton(text);
    link->setObjectName(QStringLiteral("invoiceLink"));
    link->setProperty("variant", "text");
    connect(link, &QPushButton::clicked, this, [this, id] {
      router_.goNamed(routes::saleDetail, {{QStringLiteral("invoiceId"), id}});
    });
    flow->addWidget(link);
  };
  // The caption makes the same test that chose linkId, so the words always fit the document they
  // lead to.
  if (linked)
    linkTo((invoice.invoicedAs() ? texts::invoicedAs : texts::fromDeliveryNote).in(l10n) + linked->number, linked->id);
  auto* dates = new ElidedLabel(formatDate(invoice.date) + QStringLiteral(" · ") + texts::dueDate.in(l10n).toLower() +
                                u' ' + formatDate(invoice.dueDate));
  setTextStyle(dates, TextRole::bodyMedium);
  flow->addWidget(dates);
  if (source) linkTo(texts::returnOf.in(l10n) + source->number, source->id);
  column_->addWidget(status);

  if (company) {
    auto* view = button(QStringLiteral("invoiceView"), "tonal", 0xe8f4, texts::viewAsInvoice.in(l10n));
    std::optional<SheetCoupon> printed;
    if (saleCoupon) printed = sheetCouponOf(*saleCoupon);
    connect(view, &QPushButton::clicked, this, [this, invoice, company, partner, printed] {
      // The language is read when the button is pressed, while the invoice, company, partner and
      // coupon are those of the last rebuild.
      const AppL10n& language = *watcher_.container().read(appL10nProvider);
      showInvoiceFullScreen(this, InvoiceSheet(invoice, *company, partner, language, printed));
    });
    // A widget of its own, which the next refresh takes away whole.
    auto* views = new QWidget;
    auto* row = new FlowLayout(views, 8);
    row->addWidget(view);
    if (saleCoupon) {
      auto* asCoupon = button(QStringLiteral("invoiceViewCoupon"), "tonal", 0xef6b, texts::viewAsCoupon.in(l10n));
      // Nobody waits for the future, which is why it is discarded openly; previewCoupon catches
      // its errors and shows them itself.
      connect(asCoupon, &QPushButton::clicked, this,
              [this, coupon = *saleCoupon, company] { (void)previewCoupon(coupon, *company); });
      row->addWidget(asCoupon);
    }
    column_->addWidget(views);
  }

  // The lines. Compact, each description has a line of its own above its
  // figures, which keep their columns.
  auto* lines = new QWidget;
  auto* grid = new QGridLayout(lines);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  const QStringList heads{texts::columnDescription.in(l10n), texts::columnQuantity.in(l10n),
                          texts::columnPrice.in(l10n), texts::columnVat.in(l10n), texts::net.in(l10n)};
  // The compact layout has no heading for the description, because there the text takes a full row
  // and column 0 of the figures stays empty.
  for (int c = compact ? 1 : 0; c < heads.size(); ++c) {
    auto* head = new QLabel(heads[c].toUpper());
    setTextStyle(head, TextRole::labelSmall);
    head->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    grid->addWidget(head, 0, c);
    // In the wide layout the description gets 6 of 14 parts of the spare width and each of the
    // four figures 2. In the compact one column 0 is never given a stretch.
    grid->setColumnStretch(c, c == 0 ? 6 : 2);
  }
  const QFont mono = MonoTextStyle::mono(AppTheme::current()).font;
  int r = 1;
  for (const InvoiceLine& line : invoice.lines) {
    auto* description = new QLabel(line.description);
    description->setWordWrap(true);
    if (compact) {
      // The description spans all columns, and the increment puts the figures in the row below it,
      // so a line takes two grid rows here and one in the wide layout.
      grid->addWidget(description, r++, 0, 1, heads.size());
    } else {
      // Room for two lines of text and two pixels more; a longer description is cut off so that
      // the rows stay low.
      description->setMaximumHeight(QFontMetrics(description->font()).lineSpacing() * 2 + 2);
      grid->addWidget(description, r, 0);
    }
    // The last cell is the line's value after its discount and before VAT: 3 pieces at 10.00 with
    // 10 % off give 3 * 10 * 0.9 = 27.00.
    const QStringList cells{formatQuantity(line.quantity) + u' ' + line.unit, formatPrice(line.unitPrice, false),
                            label(line.vatRate, l10n),
                            formatMoney(cents(line.quantity * line.unitPrice * (1 - line.discountPercent / 100)))};
    // The cells start in grid column 1, since column 0 belongs to the description; their order has
    // to follow the headings above.
    for (int c = 0; c < cells.size(); ++c) {
      auto* cell = new QLabel(cells[c]);
      cell->setAlignment(Qt::AlignRight | Qt::AlignTop);
      if (c < 2) cell->setFont(mono);
      if (c == 3) setTextStyle(cell, TextRole::titleSmall);
      grid->addWidget(cell, r, c + 1);
    }
    ++r;
  }
  column_->addWidget(new AppCard(lines));

  // Totals, payments and the note.
  QList<TotalsLine> totals{{texts::net.in(l10n), formatMoney(invoice.net())}};
  // Only the standard and the reduced rate get a VAT line of their own.
  for (const RateTotal& rate : invoice.byRate())
    if (rate.vatRate == VatRate::standard || rate.vatRate == VatRate::reduced)
      totals.append({texts::vatWord.in(l10n) + u' ' + label(rate.vatRate, l10n), formatMoney(rate.vat)});
  totals.append({texts::total.in(l10n), formatMoney(invoice.gross()), true});
  // A paid sum of zero or below gets no line here. The payments themselves are listed further down
  // whatever their sign.
  if (invoice.paid() > 0) totals.append({texts::paid.in(l10n), formatMoney(invoice.paid())});
  if (isOpen(invoice.derivedStatus()))
    totals.append({texts::outstanding.in(l10n), formatMoney(invoice.outstanding()), true});
  column_->addWidget(new AppCard(new TotalsBlock(totals)));
  if (!invoice.payments.empty()) {
    QList<std::pair<QString, QString>> rows;
    for (const Payment& payment : invoice.payments) {
      // The two settlements and cash are recognised by name, and whatever else is stored is shown
      // as bank.
      const InlineText& how = payment.method == kCreditSettlement ? texts::creditSettlement
                              : payment.method == kOffsetSettlement ? texts::offsetSettlement
                              : payment.method == QStringLiteral("cash")     ? texts::cash
                                                                             : texts::bank;
      QString value = formatMoney(payment.amount) + QStringLiteral(" · ") + how.in(l10n);
      if (!payment.reference.isEmpty()) value += QStringLiteral(" · ") + payment.reference;
      rows.append({payment.date.toString(QStringLiteral("dd.MM.yyyy")), value});
    }
    column_->addWidget(new FactsCard(texts::paid.in(l10n), rows));
  }
  if (!invoice.note.isEmpty()) column_->addWidget(new FactsCard(QString(), {{texts::note.in(l10n), invoice.note}}));
  if (company) {
    // The first sale coupon is passed to each card along with the card's own coupon. It is looked
    // for in a separate pass beforehand, so it is known even for a coupon that stands ahead of it
    // in the list.
    std::optional<FiscalCoupon> referenced;
    for (const FiscalCoupon& coupon : coupons)
      if (!referenced && coupon.type == u"sale") referenced = coupon;
    for (const FiscalCoupon& coupon : coupons)
      column_->addWidget(makeFiscalCouponCard(watcher_.container(), coupon, *company, referenced));
  }
  // Takes up the spare height, so the cards stay together at the top.
  column_->addStretch(1);
}

// Goes through its checks from the outside in: there must be an invoice and a company, the type
// must be one that is issued here, the items must be at hand for a sale, and issueRefusal must
// have no objection. Only then does the controller get the invoice.
Future<void> InvoiceDetailScreen::issue() {
  const std::optional<Invoice> invoice = shown();
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!invoice || !company) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  if (invoice->type() == DocType::purchaseAsset) {
    // Asset purchases are issued in the editor, which registers the assets.
    router_.goNamed(detailRoute(kind_).nameText() + QStringLiteral("Edit"),
                    {{QStringLiteral("invoiceId"), invoice->id}});
    co_return;
  }
  const AsyncValue<QList<Item>>& items = container.read(itemsStreamProvider);
  // A sale goes no further without the list of items. A failed load is reported, and while the
  // list is still loading the click has no effect. A purchase carries on with an empty list.
  if (invoice->kind == InvoiceKind::sale && !items.hasValue()) {
    if (items.hasError()) showSnackBar(this, errorMessage(items.error()));
    co_return;
  }
  const QList<Item> known = items.hasValue() ? *items.valueOrNull() : QList<Item>{};
  if (const std::optional<QString> refusal = issueRefusal(*invoice, known, *company, l10n)) {
    showSnackBar(this, *refusal);
    co_return;
  }
  QPointer<InvoiceDetailScreen> self(this);
  Future<bool> issuing = container.notifier(invoicesControllerProvider).issue(*invoice);
  const bool done = co_await issuing;
  if (self && !done) reportFailure();
}

// The way for purchases: it cancels at once, without a dialog and without a coupon.
Future<void> InvoiceDetailScreen::cancel() {
  const std::optional<Invoice> invoice = shown();
  if (!invoice) co_return;
  QPointer<InvoiceDetailScreen> self(this);
  Future<bool> cancelling = watcher_.container().notifier(invoicesControllerProvider).cancel(*invoice);
  const bool done = co_await cancelling;
  if (self && !done) reportFailure();
}

// The dialog does the asking and cancelRoad the work. The dialog calls it through `submit`, so a
// failure can be handed back to the dialog as the function's result. The dialog's own result isn't
// needed afterwards.
Future<void> InvoiceDetailScreen::cancelSale() {
  const std::optional<Invoice> invoice = shown();
  if (!invoice) co_return;
  ProviderContainer& container = watcher_.container();
  const std::optional<AppUser> user = container.read(currentUserProvider);
  const QList<FiscalCoupon> coupons = container.read(invoiceCouponsProvider(invoice->id));
  std::optional<FiscalCoupon> saleCoupon;
  bool cancelledAtTaxOffice = false;
  for (const FiscalCoupon& coupon : coupons) {
    if (!saleCoupon && coupon.type == u"sale") saleCoupon = coupon;
    cancelledAtTaxOffice = cancelledAtTaxOffice || coupon.isCancel();
  }
  // Nothing is offered if the sale has no coupon or if a cancelling coupon is already among them.
  // couponSent then starts as true, and cancelRoad goes straight to the invoice.
  const std::optional<FiscalCoupon> offered = cancelledAtTaxOffice ? std::nullopt : saleCoupon;
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // Once the tax office took the cancellation, a retry after a failed save
  // of the invoice does not send it again.
  auto couponSent = std::make_shared<bool>(!offered.has_value());
  // Captures the container and copies, not the page, so a cancellation that is under way doesn't
  // depend on the page. The shared flag is the same one for every attempt from this dialog.
  CancelSubmit submit = [container = &container, l10n, couponSent, sale = *invoice](CancelDecision decision) {
    return cancelRoad(*container, decision.label(*l10n), couponSent, sale);
  };
  Future<std::optional<CancelDecision>> asking =
      showCancelCouponDialog(this, container, user ? user->name : QString(), offered, *invoice, std::move(submit));
  co_await asking;
}

Future<void> InvoiceDetailScreen::returnGoods() {
  const std::optional<Invoice> invoice = shown();
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  const AsyncValue<QList<Invoice>>& invoices = container.read(invoicesStreamProvider);
  if (!invoice || !company || !invoices.hasValue()) co_return;
  const pos_checkout::Quantities returnable = pos_checkout::returnable(*invoice, *invoices.valueOrNull());
  // The dialog hands back only the user's choice, so the finished return comes out through this
  // shared place, which returnRoad fills.
  auto made = std::make_shared<std::optional<PosSale>>();
  ReturnSubmit submit = [container = &container, made, company = *company, sale = *invoice](ReturnChoice choice) {
    return returnRoad(*container, company, sale, std::move(choice), made);
  };
  QPointer<InvoiceDetailScreen> self(this);
  Future<std::optional<ReturnChoice>> asking = showReturnDialog(this, container, *invoice, returnable, std::move(submit));
  co_await asking;
  // Still empty when the dialog was dismissed or no attempt succeeded; then there is nothing to
  // report.
  if (!self || !*made) co_return;
  const PosSale& done = **made;
  const AppL10n& l10n = *container.read(appL10nProvider);
  QString report = texts::returnSaved.in(l10n) + done.invoice.number;
  // The return can be saved although its coupon failed. Both facts go into one message, and the
  // page still moves on to the new document.
  if (done.fiscalError) report += QStringLiteral(" · ") + texts::couponFailed.in(l10n) + *done.fiscalError;
  showSnackBar(self, report);
  router_.goNamed(routes::saleDetail, {{QStringLiteral("invoiceId"), done.invoice.id}});
}

Future<void> InvoiceDetailScreen::remove() {
  const std::optional<Invoice> invoice = shown();
  if (!invoice) co_return;
  QPointer<InvoiceDetailScreen> self(this);
  Future<bool> removing = watcher_.container().notifier(invoicesControllerProvider).remove(*invoice);
  const bool done = co_await removing;
  if (!self) co_return;
  // After the removal this page has no invoice left to show, so it gives way to the list.
  if (done)
    router_.goNamed(listRoute(kind_));
  else
    reportFailure();
}

// The controller makes the invoice from the delivery note, and the result opens in the editor, not
// on its detail page, so it can be completed there.
Future<void> InvoiceDetailScreen::makeInvoice() {
  const std::optional<Invoice> invoice = shown();
  const std::optional<Company> company = watcher_.container().read(selectedCompanyProvider);
  if (!invoice || !company) co_return;
  QPointer<InvoiceDetailScreen> self(this);
  Future<std::optional<Invoice>> making =
      watcher_.container()
          .notifier(invoicesControllerProvider)
          .invoiceFromDeliveryNote(*invoice, company->invoicePrefix, company->isVatRegistered);
  const std::optional<Invoice> made = co_await making;
  if (!self) co_return;
  if (made)
    router_.goNamed(routes::saleDetail.nameText() + QStringLiteral("Edit"), {{QStringLiteral("invoiceId"), made->id}});
  else
    reportFailure();
}

Future<void> InvoiceDetailScreen::printDocument() {
  const std::optional<Invoice> invoice = shown();
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!invoice || !company) co_return;
  // Stays empty if the partners haven't loaded or the id isn't among them; the sheet is then
  // printed without partner data.
  std::optional<Partner> partner;
  const AsyncValue<QList<Partner>>& partners = container.read(partnersStreamProvider);
  if (partners.hasValue())
    for (const Partner& candidate : *partners.valueOrNull())
      if (candidate.id == invoice->partnerId) partner = candidate;
  QPointer<InvoiceDetailScreen> self(this);
  // The block covers the making of the sheet as well as the printing, so an error from either ends
  // up as a message on the page.
  try {
    std::optional<SheetCoupon> printed;
    if (const std::optional<FiscalCoupon> sale = saleCouponOf(container.read(invoiceCouponsProvider(invoice->id))))
      printed = sheetCouponOf(*sale);
    Future<void> printing =
        printInvoice(this, InvoiceSheet(*invoice, *company, partner, *container.read(appL10nProvider), printed));
    co_await printing;
  } catch (...) {
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
  }
}

// The coupon and the company are taken by value because the coroutine can still be waiting after
// the click handler that called it has returned.
Future<void> InvoiceDetailScreen::previewCoupon(FiscalCoupon coupon, Company company) {
  QPointer<InvoiceDetailScreen> self(this);
  try {
    Future<void> showing = showCouponPreview(this, watcher_.container(), std::move(coupon), std::move(company));
    co_await showing;
  } catch (...) {
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
  }
}

// The amount comes with its sign, negative for a refund. The dialog and the button are held by
// QPointer, since the user can close the dialog while the payment is being recorded.
Future<void> InvoiceDetailScreen::submitPayment(QPointer<QDialog> open, QPointer<QPushButton> save, Invoice invoice,
                                                double amount, QDate date, QString method,
                                                std::optional<QString> accountId, QString reference) {
  QPointer<InvoiceDetailScreen> self(this);
  ProviderContainer& container = watcher_.container();
  // Held as a shared pointer, so the texts are still valid after the wait even if the language is
  // changed meanwhile.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // Keeps a second click from recording the payment twice. The button certainly exists here, as
  // this runs directly from its own click; after the wait it has to be checked.
  save->setEnabled(false);
  Future<bool> recording =
      container.notifier(invoicesControllerProvider).recordPayment(invoice, amount, date, method, accountId, reference);
  const bool done = co_await recording;
  // Closing the dialog during the wait doesn't undo the payment; it only means that no message
  // follows.
  if (!open || !self) co_return;
  if (save) save->setEnabled(true);
  // Success closes the dialog. After a failure it stays open with the entries as typed and the
  // button enabled, so the user can try again.
  if (done) {
    open->accept();
    showSnackBar(self, (amount < 0 ? texts::refundRecorded : texts::paymentRecorded).in(*l10n));
  } else {
    reportFailure();
  }
}

Future<void> InvoiceDetailScreen::recordPayment() {
  const std::optional<Invoice> invoice = shown();
  if (!invoice) co_return;
  QPointer<InvoiceDetailScreen> self(this);
  ProviderContainer& container = watcher_.container();
  // The accounts as stored, not as far as they have loaded: a list read
  // too early would offer the chart's bank in place of the company's.
  QList<BankAccount> accounts;
  try {
    Future<QList<BankAccount>> reading = container.readFuture(bankAccountsStreamProvider);
    accounts = co_await reading;
  } catch (...) {
    if (self) showSnackBar(self, errorMessage(std::current_exception()));
    co_return;
  }
  if (!self) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  const QList<PaidVia> choices = paidViaChoices(accounts, l10n);

  // On a credit note or return the money goes back to the partner: the
  // amount is typed as it leaves, and recorded negative.
  const double open = invoice->outstanding();
  // With -50 outstanding the field is filled with 50, and saving sends -50. A balance of exactly
  // zero would count as a payment.
  const bool refund = open < 0;
  const InlineText& heading = refund ? texts::recordRefund : texts::recordPayment;
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("paymentDialog"));
  dialog->setWindowTitle(heading.in(l10n));
  dialog->setFixedWidth(380);
  auto* form = new QFormLayout(dialog);
  auto* title = new QLabel(heading.in(l10n));
  setTextStyle(title, TextRole::titleLarge);
  form->addRow(title);
  auto* amount = new QLineEdit(formatNumber(std::abs(open)));
  amount->setObjectName(QStringLiteral("paymentAmount"));
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  form->addRow(texts::amount.in(l10n), amount);
  auto* date = new QDateEdit(QDate::currentDate());
  date->setObjectName(QStringLiteral("paymentDate"));
  date->setCalendarPopup(true);
  date->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
  date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  form->addRow(texts::date.in(l10n), date);
  auto* account = new QComboBox;
  account->setObjectName(QStringLiteral("paymentAccount"));
  for (const PaidVia& choice : choices) account->addItem(choice.label);
  form->addRow(texts::paidVia.in(l10n), account);
  auto* note = new QLineEdit;
  note->setObjectName(QStringLiteral("paymentNote"));
  form->addRow(texts::note.in(l10n), note);
  auto* wrong = new QLabel(texts::amountAboveZero.in(l10n));
  wrong->setObjectName(QStringLiteral("paymentAmountWrong"));
  setTone(wrong, QStringLiteral("error"));
  wrong->hide();
  form->addRow(wrong);
  auto* buttons = new QDialogButtonBox;
  QPushButton* cancelButton = buttons->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
  cancelButton->setProperty("variant", "text");
  // The action role matters: a button with the accept role would make the box signal acceptance,
  // whereas this one leaves the closing to submitPayment once the payment is recorded.
  QPushButton* save = buttons->addButton(texts::save.in(l10n), QDialogButtonBox::ActionRole);
  save->setObjectName(QStringLiteral("paymentSave"));
  save->setProperty("variant", "filled");
  connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  form->addRow(buttons);

  QPointer<QDialog> shownDialog(dialog);
  // The dialog is the context of the connection, so the handler goes away together with the fields
  // it points to.
  connect(save, &QPushButton::clicked, dialog, [=, this] {
    const double value = parseAmount(amount->text());
    // The button is disabled while a payment is being recorded, so a click that still arrives then
    // is dropped.
    if (!save->isEnabled()) return;
    // Written as "not above zero" so that zero, negative values and NaN are all refused; a test
    // for "zero or less" would let NaN through.
    wrong->setVisible(!(value > 0));
    if (!(value > 0)) return;
    // A combo box without a selection reports -1, which becomes the first entry here. The upper
    // limit is at least 1, because paidViaChoices gives two entries or more.
    const PaidVia& via = choices.at(std::clamp(account->currentIndex(), 0, static_cast<int>(choices.size()) - 1));
    submitPayment(shownDialog, save, *invoice, refund ? -value : value, date->date(), via.method, via.accountId,
                  note->text().trimmed());
  });
  // The exit code isn't used, because submitPayment has already reported the result. Waiting here
  // keeps the coroutine going until the dialog closes.
  Future<int> closed = showModal<int>(dialog, [](QDialog&, int code) { return code; });
  co_await closed;
}

}  // namespace vt
