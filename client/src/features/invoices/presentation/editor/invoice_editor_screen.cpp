/*
 * Builds the invoice editor page and takes a document from new form, read draft or stored record
 * to saving and issuing. The fields write into form_, and totals and preview are computed from it
 * again. refresh is the hub: it runs on watched changes and after state changes, loads the form
 * once, and rebuilds the fields only when builtShape_ or revision_ differ from what was built.
 * Longer steps are coroutines; those that go on to use the screen hold a QPointer to it, because
 * the user may leave while they wait.
 */
#include "features/invoices/presentation/editor/invoice_editor_screen.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "features/assets/data/assets_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/invoice_design_views.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/pending_draft.h"
#include "features/invoices/domain/invoice_sheet.h"
#include "features/invoices/invoice_editor_texts.h"
#include "features/invoices/invoices_module.h"
#include "features/invoices/invoices_texts.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/invoices/presentation/editor/doc_type_blocks.h"
#include "features/invoices/presentation/editor/draft_fill.h"
#include "features/invoices/presentation/editor/editor_fields.h"
#include "features/invoices/presentation/editor/invoice_alerts.h"
#include "features/invoices/presentation/editor/invoice_line_editor.h"
#include "features/invoices/presentation/pending_doc_type.h"
#include "features/invoices/presentation/widgets/invoice_paper.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/default_unit.h"
#include "features/items/domain/stock_moves.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/money_format.h"
#include "platform/utils/id.h"
#include "ui/app_card.h"
#include "ui/card_button.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/file_choosers.h"
#include "ui/flow_layout.h"
#include "ui/form_sheet.h"
#include "ui/modal_dialog.h"
#include "ui/page_body.h"
#include "ui/reveal_field.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"

namespace vt {
namespace texts = invoice_editor_texts;
namespace rules = editor_rules;
namespace {

// Width from which the live preview stands beside the form: 900 is wide, 899 is not.
constexpr int kWideLayout = 900;
constexpr int kPreviewDelayMs = 250;
constexpr AppIcon kUpload{0xf09b};
constexpr AppIcon kEye{0xe8f4};
constexpr AppIcon kSend{0xe163};
constexpr AppIcon kAdd{0xe145};

const AppL10n& l10nOf(ProviderContainer& container) { return *container.read(appL10nProvider); }

QPushButton* button(const char* name, const char* variant, std::optional<AppIcon> icon = std::nullopt) {
  auto* b = new QPushButton;
  b->setObjectName(QString::fromLatin1(name));
  b->setProperty("variant", variant);
  if (icon) {
    // The flag is captured by value, so the colour callback does not depend on the variant pointer
    // and picks the colour from the theme it is handed.
    const bool filled = QByteArray(variant) == "filled";
    b->setIcon(icon->toIcon(18, [filled](const AppTheme& theme) {
      return filled ? theme.colors().onPrimary : theme.colors().primary;
    }));
  }
  return b;
}

QLabel* spacedCaption(const QString& text) {
  QLabel* caption = captionLabel(text.toUpper());
  QFont font = caption->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
  caption->setFont(font);
  return caption;
}

QWidget* switchRow(const char* name, const QString& text, bool on, bool enabled, std::function<void(bool)> onToggled,
                   int width) {
  auto* row = new AppToggleRow(text, QString(), on, std::move(onToggled), true);
  row->setObjectName(QString::fromLatin1(name));
  row->setEnabled(enabled);
  row->setFixedWidth(width);
  return row;
}

// The header shows its actions whenever it lays them out again; an action
// that comes and goes stands in a holder of its own, which the header shows.
QWidget* held(QPushButton* action) {
  auto* holder = new QWidget;
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(action);
  return holder;
}

// The paper on a sheet: rounded corners and one soft shadow.
QWidget* onSheet(QWidget* paper) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("previewSheet"));
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(paper);
  return sheet;
}

}  // namespace

// Builds the frame that stays for the life of the screen: header, segments, the two columns and
// the bottom buttons. Whatever depends on the document goes into formHost_ through rebuildForm.
// refresh comes last because it writes to all these widgets without testing them for null.
InvoiceEditorScreen::InvoiceEditorScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind,
                                         QString invoiceId, bool proforma, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      kind_(kind),
      invoiceId_(std::move(invoiceId)) {
  setObjectName(QStringLiteral("InvoiceEditorScreen"));
  form_.kind = kind;
  // A starting value for a new document; load may replace it with a type chosen before the editor
  // was opened, or with the whole stored invoice.
  form_.docType = rules::localTypeOf(kind);
  // Applies to a new document only, since a stored invoice brings its own intro through formOf.
  if (proforma && invoiceId_.isEmpty()) form_.intro = QStringLiteral("PRO-FATURË / OFERTË");

  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(kPreviewDelayMs);
  connect(previewTimer_, &QTimer::timeout, this, [this] { refreshPreview(); });
  // Runs from the event loop, after the constructor has finished, because the gate is handed this
  // widget. With this as context the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, this, [this] { guardClient(); });
  // What the save road reads stays loaded while the editor is open.
  watcher_.listen(journalStreamProvider, [](const auto*, const auto&) {});
  watcher_.listen(accountMappingProvider, [](const auto*, const auto&) {});

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(14);

  fill_ = button("invoiceFill", "outlined", kUpload);
  connect(fill_, &QPushButton::clicked, this, [this] { fillFromFile(); });
  previewButton_ = button("invoicePreview", "outlined", kEye);
  connect(previewButton_, &QPushButton::clicked, this, [this] { showPreviewPage(); });
  save_ = button("invoiceSave", "outlined");
  connect(save_, &QPushButton::clicked, this, [this] { save(false); });
  issue_ = button("invoiceIssue", "filled", kSend);
  connect(issue_, &QPushButton::clicked, this, [this] { save(true); });
  // save_ goes in without a holder: refreshButtons hides and shows the other three actions, but
  // only enables or disables this one.
  header_ = new PageHeader(
      QString(), QString(),
      [this] { router_.goNamed(kind_ == InvoiceKind::sale ? routes::sales : routes::purchases); },
      {held(fill_), held(previewButton_), save_, held(issue_)});
  column->addWidget(header_);

  segments_ = new QWidget;
  auto* segmentRow = new QHBoxLayout(segments_);
  segmentRow->setContentsMargins(0, 0, 0, 0);
  segmentRow->setSpacing(0);
  contentSegment_ = button("invoiceContentSegment", "segment");
  designSegment_ = button("invoiceDesignSegment", "segment");
  for (QPushButton* segment : {contentSegment_, designSegment_}) {
    segment->setCheckable(true);
    segmentRow->addWidget(segment);
  }
  segmentRow->addStretch(1);
  // A click on a checked segment unchecks it, so refresh sets both states again from designShown_.
  // Clearing builtShape_ makes that refresh rebuild the form in any case.
  connect(contentSegment_, &QPushButton::clicked, this, [this] {
    designShown_ = false;
    builtShape_.clear();
    refresh();
  });
  connect(designSegment_, &QPushButton::clicked, this, [this] {
    designShown_ = true;
    builtShape_.clear();
    refresh();
  });
  column->addWidget(segments_);

  auto* split = new QHBoxLayout;
  split->setSpacing(24);
  auto* formColumn = new QWidget;
  formHost_ = new QVBoxLayout(formColumn);
  formHost_->setContentsMargins(0, 0, 0, 0);
  formHost_->setSpacing(14);
  // The stretch factors share the width 6 to 5 where the contents allow it: of 1,100 pixels the
  // form gets 600 and the preview 500.
  split->addWidget(formColumn, 6);
  previewColumn_ = new QWidget;
  auto* previewLayout = new QVBoxLayout(previewColumn_);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previewLayout->setSpacing(8);
  previewCaption_ = spacedCaption(QString());
  previewLayout->addWidget(previewCaption_);
  // The stretch stays last; refreshPreview inserts the paper at index 1, between the caption and
  // this stretch, so the caption must stay the first entry.
  previewLayout->addStretch(1);
  split->addWidget(previewColumn_, 5, Qt::AlignTop);
  column->addLayout(split);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  // A second pair of buttons with the same actions as in the header. refresh and refreshButtons
  // treat each pair together, so a new state or text has to reach both.
  saveBottom_ = button("invoiceSaveBottom", "outlined");
  connect(saveBottom_, &QPushButton::clicked, this, [this] { save(false); });
  issueBottom_ = button("invoiceIssueBottom", "filled", kSend);
  connect(issueBottom_, &QPushButton::clicked, this, [this] { save(true); });
  bottom->addWidget(saveBottom_);
  bottom->addWidget(issueBottom_);
  column->addLayout(bottom);
  column->addStretch(1);

  setScrollingPage(this, content, 1480);
  refresh();
}

InvoiceEditorScreen::~InvoiceEditorScreen() = default;

void InvoiceEditorScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A rebuild replaces every field, so it is done only when a threshold is crossed and not for
  // each pixel. Resizing from 1,000 to 950 changes nothing, while 910 to 890 takes the preview
  // column away.
  const bool wide = width() >= kWideLayout;
  const bool compact = ResponsiveContext::isCompact(this);
  if (wide != wide_ || compact != compact_) {
    wide_ = wide;
    compact_ = compact;
    builtShape_.clear();
    refresh();
  }
}

std::optional<Company> InvoiceEditorScreen::company() const {
  return watcher_.container().read(selectedCompanyProvider);
}

// Empty while the item stream has no value yet. refresh watches that stream and hands the items to
// the existing line editors once they arrive.
QList<Item> InvoiceEditorScreen::activeItems() const {
  QList<Item> active;
  if (const QList<Item>* items = watcher_.container().read(itemsStreamProvider).valueOrNull())
    for (const Item& item : *items)
      if (!item.isArchived) active.append(item);
  return active;
}

// Fills form_ once. For a stored invoice it returns with loaded_ still false as long as the list
// is not there or lacks the id, and the next refresh tries again. After success it does nothing
// more, so later changes in the list do not overwrite what the user is typing.
void InvoiceEditorScreen::load() {
  if (loaded_) return;
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> selected = company();
  const QString prefix = selected ? selected->invoicePrefix : QString();
  if (invoiceId_.isEmpty()) {
    takePendingDraft();
    if (const std::optional<DocType> pending = container.read(pendingDocTypeProvider)) {
      // A pending type of the other kind is ignored, but it is cleared below all the same, so it
      // cannot turn up in a later editor.
      if (facts(*pending).kind == kind_) form_.docType = *pending;
      QPointer<InvoiceEditorScreen> self(this);
      // The provider is changed from the event loop and not here, because load can be running
      // inside a watcher callback.
      QTimer::singleShot(0, this, [self] {
        if (self) self->watcher_.container().notifier(pendingDocTypeProvider).set(std::nullopt);
      });
    }
    // A different purchase type handed over beforehand already answers the question, so the dialog
    // is skipped for it.
    if (kind_ == InvoiceKind::purchase && form_.docType == DocType::purchaseLocal)
      QTimer::singleShot(0, this, [this] { askPurchaseKind(); });
    // Asked after the type is settled, because the number depends on it. No value means it cannot
    // be given yet: the field starts empty and refresh asks again while numberPending_ is set.
    const std::optional<QString> number =
        container.notifier(invoicesControllerProvider).nextNumber(kind_, prefix, form_.docType);
    form_.number = number.value_or(QString());
    numberPending_ = !number;
    form_.reverseCharge = facts(form_.docType).reverseCharge;
    // A new document starts with one line, and it too needs the final type, which decides its
    // account and rate.
    form_.lines = {rules::newLine(form_.docType, selected, defaultUnit.in(l10nOf(container)))};
  } else {
    const QList<Invoice>* invoices = container.read(invoicesStreamProvider).valueOrNull();
    if (!invoices) return;
    const auto found = std::find_if(invoices->begin(), invoices->end(),
                                    [this](const Invoice& invoice) { return invoice.id == invoiceId_; });
    if (found == invoices->end()) return;
    const QList<Partner>* partners = container.read(partnersStreamProvider).valueOrNull();
    form_ = rules::formOf(*found, partners ? *partners : QList<Partner>{});
  }
  loaded_ = true;
  // Makes refresh see a revision that was not built yet, so the fields are created from the loaded
  // form.
  ++revision_;
}

// Asks the gate whether this editor may be used and returns to the list of the kind if not. The
// screen is tested before allowed, as router_ is one of its members.
Future<void> InvoiceEditorScreen::guardClient() {
  QPointer<InvoiceEditorScreen> self(this);
  ProviderContainer& container = watcher_.container();
  Future<bool> asked = container.read(formSheetGateProvider)(this, container);
  const bool allowed = co_await asked;
  if (self && !allowed) router_.goNamed(kind_ == InvoiceKind::sale ? routes::sales : routes::purchases);
}

void InvoiceEditorScreen::takePendingDraft() {
  ProviderContainer& container = watcher_.container();
  const std::optional<PendingDraftValue>& pending = container.read(pendingDraftProvider);
  // A draft of the other kind is left in the provider for the editor it belongs to.
  if (!pending || pending->kind != kind_) return;
  const std::optional<PendingDraftValue> taken = container.notifier(pendingDraftProvider).take();
  if (!taken) return;
  QPointer<InvoiceEditorScreen> self(this);
  // Applied in a later pass of the event loop: load is still running here and goes on to set the
  // number and the lines of form_, which would overwrite a draft filled in now.
  QTimer::singleShot(0, this, [self, taken] {
    if (self) self->applyDraft(taken->draft, taken->companyId);
  });
}

// Brings the screen in line with the providers and form_. The order matters: load needs the
// watched values, title and shape need the loaded form, and the buttons come last. It may run at
// any time, so whatever it does without a rebuild must leave the user's input alone.
void InvoiceEditorScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company>& selected = watcher_.watch(selectedCompanyProvider);
  watcher_.watch(itemsStreamProvider);
  watcher_.watch(partnersStreamProvider);
  watcher_.watch(invoicesControllerProvider);
  // The list is watched here only while something waits for it: a stored invoice that is not
  // loaded yet, or a number that could not be given.
  if ((!invoiceId_.isEmpty() && !loaded_) || numberPending_) watcher_.watch(invoicesStreamProvider);
  load();
  if (numberPending_ && loaded_) {
    const std::optional<QString> number = watcher_.container().notifier(invoicesControllerProvider).nextNumber(
        kind_, selected ? selected->invoicePrefix : QString(), form_.docType);
    if (number) {
      numberPending_ = false;
      // A number that has reached the form in the meantime is kept; the late one fills an empty
      // field only.
      if (form_.number.isEmpty()) {
        form_.number = *number;
        if (number_) number_->setText(*number);
      }
    }
  }

  QString title = form_.loaded ? form_.loaded->number : QString();
  if (!form_.loaded) {
    // A new document of the local type is titled as a new sale or purchase, one of another type by
    // its type's name. A stored one shows its number.
    if (form_.docType == rules::localTypeOf(kind_))
      title = (kind_ == InvoiceKind::sale ? texts::newSale : texts::newPurchase).in(l10n);
    else
      title = docTypeLabel(form_.docType, l10n);
  }
  header_->setTitle(title);
  fill_->setText(texts::fill.in(l10n));
  previewButton_->setText(texts::preview.in(l10n));
  for (QPushButton* b : {save_, saveBottom_}) b->setText(texts::save.in(l10n));
  for (QPushButton* b : {issue_, issueBottom_}) b->setText(texts::issue.in(l10n));
  contentSegment_->setText(texts::content.in(l10n));
  designSegment_->setText(texts::design.in(l10n));
  contentSegment_->setChecked(!designShown_);
  designSegment_->setChecked(designShown_);
  // The design belongs to a company and to its sales documents, so a purchase, or a sale without a
  // company, gets no switch between content and design.
  segments_->setVisible(kind_ == InvoiceKind::sale && selected.has_value());
  previewCaption_->setText(texts::livePreview.in(l10n).toUpper());

  // Everything the built fields depend on besides form_, as one string. The digits stand for VAT
  // charged, wide, compact and design shown: a VAT company on a wide window with the content shown
  // ends in "1100". A new dependency of rebuildForm must be added here, or the old widgets stay.
  const QString shape = l10n.localeName() + u'|' + (selected ? selected->id + selected->sector : QString()) + u'|' +
                        QString::number(selected && rules::chargesVat(selected)) + QString::number(wide_) + QString::number(compact_) +
                        QString::number(designShown_) +
                        // The letterhead card shows the logo it was built with.
                        (designShown_ && selected && selected->logoBase64
                             ? QString::number(qHash(*selected->logoBase64))
                             : QString());
  if (shape != builtShape_ || builtRevision_ != revision_) {
    builtShape_ = shape;
    builtRevision_ = revision_;
    rebuildForm();
  } else {
    // The same widgets stay, so cursor and half-typed text survive; only the item options of the
    // lines are renewed.
    const QList<Item> items = activeItems();
    for (InvoiceLineEditor* editor : std::as_const(lineEditors_)) editor->setItems(items);
    // A new design or letterhead shows in the preview.
    if (selected != shownCompany_) schedulePreview();
  }
  shownCompany_ = selected;
  refreshButtons();
}

// Also called on its own around the reading of a file, when nothing but the buttons changes.
void InvoiceEditorScreen::refreshButtons() {
  const bool busy = watcher_.container().read(invoicesControllerProvider).isLoading();
  const bool issuable = rules::mayIssue(form_);
  // Filling is closed for an issued document, while issuing is closed for each stored one that is
  // not a draft.
  const bool canFill = !form_.loaded || form_.loaded->status != InvoiceStatus::issued;
  fill_->setVisible(canFill);
  fill_->setEnabled(!busy && !reading_);
  fill_->setIcon(reading_ ? QIcon() : kUpload.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  // On a wide window the preview stands beside the form, so the button is needed only on a
  // narrower one.
  previewButton_->setVisible(!wide_ && company().has_value());
  for (QPushButton* b : {save_, saveBottom_}) b->setEnabled(!busy);
  for (QPushButton* b : {issue_, issueBottom_}) {
    b->setVisible(issuable);
    b->setEnabled(!busy);
  }
}

// Discards the fields and creates them again from form_, so anything the user entered must already
// be in form_ when this runs. The callbacks of the fields see to that by writing each change at
// once.
void InvoiceEditorScreen::rebuildForm() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = l10nOf(container);
  const std::optional<Company> selected = company();
  const bool sale = kind_ == InvoiceKind::sale;
  clearLayout(formHost_);
  lineEditors_.clear();
  // refreshTotals tests these two for null to choose between updating and creating, so they must
  // not go on pointing at widgets of the cleared form.
  importCard_ = nullptr;
  totals_ = nullptr;

  if (designShown_ && selected && sale) {
    formHost_->addWidget(makeLetterheadCard(container, *selected));
    const bool hasLogo = selected->logoBase64 && !selected->logoBase64->isEmpty();
    QPointer<InvoiceEditorScreen> self(this);
    formHost_->addWidget(new AppCard(makeInvoiceDesignPanel(
        selected->invoiceDesign,
        [self](InvoiceDesign design) {
          if (!self) return;
          // The company is read again at the moment of the choice. The copy from the time of
          // building could be out of date, and saving it would undo other changes made since.
          std::optional<Company> current = self->company();
          if (!current) return;
          current->invoiceDesign = design;
          saveCompanyDesign(self->watcher_.container(), *current);
        },
        hasLogo, l10n)));
    formHost_->addStretch(1);
    previewColumn_->setVisible(wide_);
    schedulePreview();
    return;
  }

  // Document type.
  if (!form_.loaded) {
    // The type can be chosen until the document is stored. Afterwards it is fixed, and a caption
    // names it unless it is the local type.
    formHost_->addWidget(
        new DocTypeSelector(kind_, form_.docType, [this](DocType type) { setDocType(type); }, l10n));
  } else if (form_.docType != rules::localTypeOf(kind_)) {
    formHost_->addWidget(spacedCaption(docTypeLabel(form_.docType, l10n)));
  }

  // The head of the document; on a compact window its switches are as wide
  // as the partner, which fits a phone's width.
  const int sideWidth = compact_ ? 320 : 360;
  auto* headBody = new QWidget;
  auto* head = new FlowLayout(headBody, 12);
  // Choosing a partner replaces the term with the partner's own, even one typed before. The field
  // for it is created further down, which works because this callback runs later.
  partner_ = makePartnerPicker(container, sale, [this](const Partner& partner) {
    form_.partner = partner;
    form_.termDays = partner.paymentTermDays;
    if (term_) term_->setText(QString::number(form_.termDays));
    schedulePreview();
  });
  partner_.widget->setObjectName(QStringLiteral("invoicePartner"));
  partner_.widget->setFixedWidth(320);
  partner_.setValue(form_.partner);
  head->addWidget(partner_.widget);

  number_ = textField(QStringLiteral("invoiceNumber"), form_.number, [this](const QString& text) {
    form_.number = text;
    // Typing settles the number: a pending one would otherwise be written over it by a later
    // refresh.
    numberPending_ = false;
    numberError_->setVisible(false);
    schedulePreview();
  });
  auto* numberBox = new QWidget;
  auto* numberColumn = new QVBoxLayout(numberBox);
  numberColumn->setContentsMargins(0, 0, 0, 0);
  numberColumn->setSpacing(2);
  numberColumn->addWidget(captioned(captionLabel(texts::number.in(l10n)), number_));
  numberError_ = makeLabel(texts::required.in(l10n), TextRole::bodySmall);
  numberError_->setObjectName(QStringLiteral("invoiceNumberError"));
  setTone(numberError_, QStringLiteral("error"));
  numberError_->setVisible(false);
  numberColumn->addWidget(numberError_);
  numberBox->setFixedWidth(180);
  head->addWidget(numberBox);
  if (!sale) {
    supplierNumber_ = textField(QStringLiteral("invoiceSupplierNumber"), form_.supplierNumber,
                                [this](const QString& text) { form_.supplierNumber = text; });
    head->addWidget(captioned(captionLabel(texts::supplierNumber.in(l10n)), supplierNumber_, 200));
  } else {
    supplierNumber_ = nullptr;
  }
  head->addWidget(captioned(captionLabel(texts::date.in(l10n)),
                            dateField(QStringLiteral("invoiceDate"), form_.date,
                                      [this](const QDate& day) {
                                        form_.date = day;
                                        schedulePreview();
                                      },
                                      invoiceDates()),
                            170));
  term_ = textField(
      QStringLiteral("invoiceTerm"), QString::number(form_.termDays),
      [this](const QString& text) {
        bool ok = false;
        const int days = text.trimmed().toInt(&ok);
        // A text that is no whole number counts as 30 days: "45" gives 45, while "" or "x" gives
        // 30. The field keeps the text as typed.
        form_.termDays = ok ? days : 30;
        schedulePreview();
      },
      true);
  head->addWidget(captioned(captionLabel(texts::term.in(l10n)), term_, 150));
  if (!sale) {
    // When the type itself demands the reverse charge, the switch is shown on and cannot be moved.
    // build combines the two the same way, so the display agrees with what is stored.
    const bool locked = facts(form_.docType).reverseCharge;
    head->addWidget(switchRow("invoiceReverseCharge", texts::reverseCharge.in(l10n), form_.reverseCharge || locked,
                              !locked,
                              [this](bool on) {
                                form_.reverseCharge = on;
                                schedulePreview();
                              },
                              sideWidth));
  }
  if (rules::costsApply(form_)) {
    auto* costs = new QWidget;
    auto* costsColumn = new QVBoxLayout(costs);
    costsColumn->setContentsMargins(0, 0, 0, 0);
    costsColumn->addWidget(switchRow("invoiceUpdateCosts", texts::updateCosts.in(l10n), form_.updateItemCosts, true,
                                     [this](bool on) { form_.updateItemCosts = on; }, sideWidth));
    QLabel* hint = makeLabel(texts::updateCostsHint.in(l10n), TextRole::bodySmall);
    setTone(hint, QStringLiteral("muted"));
    hint->setWordWrap(true);
    costsColumn->addWidget(hint);
    costs->setFixedWidth(sideWidth);
    head->addWidget(costs);
  }
  // Without a VAT registration the choice is not offered and the form keeps the value it has,
  // which is deductible for a new document.
  if (!sale && selected && selected->isVatRegistered) {
    auto* deductible = new QWidget;
    deductible->setFixedWidth(sideWidth);
    // Compact, the two choices stand one over the other, each whole.
    auto* row = new QBoxLayout(compact_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, deductible);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QPushButton* yes = button("invoiceVatDeductible", "segment");
    QPushButton* no = button("invoiceVatNotDeductible", "segment");
    yes->setText(texts::vatDeductible.in(l10n));
    no->setText(texts::vatNotDeductible.in(l10n));
    for (QPushButton* b : {yes, no}) {
      b->setCheckable(true);
      row->addWidget(b);
    }
    yes->setChecked(form_.vatDeductible);
    no->setChecked(!form_.vatDeductible);
    // Both states are set by hand because a click on a checkable button toggles it: without
    // setChecked(true) a second click on the active choice would leave neither checked. Net and
    // VAT do not depend on the choice, so nothing is computed again.
    connect(yes, &QPushButton::clicked, this, [this, yes, no] {
      form_.vatDeductible = true;
      yes->setChecked(true);
      no->setChecked(false);
    });
    connect(no, &QPushButton::clicked, this, [this, yes, no] {
      form_.vatDeductible = false;
      yes->setChecked(false);
      no->setChecked(true);
    });
    head->addWidget(deductible);
  }
  formHost_->addWidget(new AppCard(headBody));

  // The type's own block.
  if (form_.docType == DocType::purchaseImport) {
    // Lines with a blank description are left out here as in storedLines, so the card works with
    // the same lines the stored invoice will have.
    std::vector<InvoiceLine> described;
    for (const InvoiceLine& line : form_.lines)
      if (!line.description.trimmed().isEmpty()) described.push_back(line);
    importCard_ = new ImportCostingCard(
        form_.costing, described,
        [this](ImportCosting costing) {
          // The costs are spread over the lines, so a change here alters the totals as well as the
          // preview.
          form_.costing = std::move(costing);
          refreshTotals();
          schedulePreview();
        },
        l10n);
    formHost_->addWidget(importCard_);
  }
  if (form_.docType == DocType::saleExport)
    formHost_->addWidget(new ExportShipmentCard(
        form_.shipment,
        [this](ExportShipment shipment) {
          form_.shipment = std::move(shipment);
          schedulePreview();
        },
        l10n));

  if (sale) {
    intro_ = textField(QStringLiteral("invoiceIntro"), form_.intro, [this](const QString& text) {
      form_.intro = text;
      schedulePreview();
    });
    auto* introBox = new QWidget;
    auto* introColumn = new QVBoxLayout(introBox);
    introColumn->setContentsMargins(0, 0, 0, 0);
    introColumn->setSpacing(2);
    introColumn->addWidget(captioned(captionLabel(texts::intro.in(l10n)), intro_));
    QLabel* hint = makeLabel(texts::introHint.in(l10n), TextRole::bodySmall);
    setTone(hint, QStringLiteral("muted"));
    introColumn->addWidget(hint);
    formHost_->addWidget(introBox);
  } else {
    intro_ = nullptr;
  }

  // Lines and totals.
  auto* linesBody = new QWidget;
  auto* linesColumn = new QVBoxLayout(linesBody);
  linesColumn->setContentsMargins(0, 0, 0, 0);
  linesColumn->setSpacing(6);
  linesColumn->addWidget(makeLabel(texts::lines.in(l10n), TextRole::titleMedium));
  linesHost_ = new QVBoxLayout;
  linesHost_->setSpacing(0);
  linesColumn->addLayout(linesHost_);
  QPushButton* add = button("invoiceAddLine", "text", kAdd);
  add->setText(texts::addLine.in(l10n));
  connect(add, &QPushButton::clicked, this, [this] {
    // The new line goes into form_ before its editor is created, so the count that decides about
    // removing is already right. The loop then updates the older editors: with the second line the
    // first one becomes removable too.
    form_.lines.push_back(rules::newLine(form_.docType, company(), defaultUnit.in(l10nOf(watcher_.container()))));
    addLineEditor(form_.lines.back());
    for (InvoiceLineEditor* editor : std::as_const(lineEditors_)) editor->setRemovable(form_.lines.size() >= 2);
    refreshTotals();
    schedulePreview();
  });
  linesColumn->addWidget(add, 0, Qt::AlignLeft);
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFixedHeight(24);
  linesColumn->addWidget(rule);
  totalsHost_ = new QVBoxLayout;
  linesColumn->addLayout(totalsHost_);
  formHost_->addWidget(new AppCard(linesBody));
  // Needs linesHost_, which is why it comes after the layouts above. refreshTotals at the end of
  // this method needs totalsHost_ in the same way.
  rebuildLines();

  note_ = textField(QStringLiteral("invoiceNote"), form_.note, [this](const QString& text) {
    form_.note = text;
    schedulePreview();
  });
  formHost_->addWidget(captioned(captionLabel(texts::note.in(l10n)), note_));
  formHost_->addStretch(1);

  // Must come before refreshPreview, which returns at once when the column is not visible.
  previewColumn_->setVisible(wide_ && selected.has_value());
  refreshTotals();
  refreshPreview();
}

// Replaces the editors of all lines, in the order of form_.lines.
void InvoiceEditorScreen::rebuildLines() {
  clearLayout(linesHost_);
  lineEditors_.clear();
  for (const InvoiceLine& line : form_.lines) addLineEditor(line);
}

// Creates the editor of a line that is already in form_.lines. Changes and removal come back
// through callbacks and are matched by the line's id, since positions shift when a line is
// removed.
void InvoiceEditorScreen::addLineEditor(const InvoiceLine& line) {
  const std::optional<Company> selected = company();
  const bool sale = kind_ == InvoiceKind::sale;
  // The sector options depend on the direction: pharmacy applies to purchases, weapons to sales. A
  // type with a forced rate locks the rate of its lines.
  const LineEditorOptions options{
      .sale = sale,
      .vatEditable = !facts(form_.docType).forcedVat.has_value(),
      .pharmacy = !sale && selected && selected->sector == QStringLiteral("pharmacy"),
      .weapons = sale && selected && selected->sector == QStringLiteral("weapons")};
  CreateItem create;
  // On a sale the callback stays unset, in keeping with offersCreate, which offers no new item
  // there.
  if (!sale) create = [this](QString name, InvoiceLine from) { return createItem(std::move(name), std::move(from)); };
  // A copy is needed: line refers to an element of form_.lines, and adding or erasing lines can
  // move or destroy that element while the callback lives on.
  const QString id = line.id;
  auto* editor = new InvoiceLineEditor(
      line, activeItems(), options, create, [this](InvoiceLine changed) { lineChanged(changed); },
      [this, id] {
        // The last line cannot be removed, so a document in the editor keeps at least one.
        if (form_.lines.size() < 2) return;
        std::erase_if(form_.lines, [&id](const InvoiceLine& each) { return each.id == id; });
        for (InvoiceLineEditor* each : std::as_const(lineEditors_))
          if (each->line().id == id) {
            lineEditors_.removeOne(each);
            // The request comes from the editor itself, so it is deleted later from the event loop
            // and not while its own code is still running. The loop ends right after, because the
            // list it walks has changed.
            each->deleteLater();
            break;
          }
        for (InvoiceLineEditor* each : std::as_const(lineEditors_)) each->setRemovable(form_.lines.size() >= 2);
        refreshTotals();
        schedulePreview();
      },
      l10nOf(watcher_.container()));
  editor->setRemovable(form_.lines.size() >= 2);
  lineEditors_.append(editor);
  linesHost_->addWidget(editor);
}

// Takes over the whole line as the editor reports it. An id that is no longer in the form changes
// nothing there.
void InvoiceEditorScreen::lineChanged(const InvoiceLine& line) {
  for (InvoiceLine& each : form_.lines)
    if (each.id == line.id) each = line;
  refreshTotals();
  schedulePreview();
}

// Computes the sums from the stored form of the lines, so sign, forced rate and import costs are
// already in the figures.
void InvoiceEditorScreen::refreshTotals() {
  if (!totalsHost_) return;
  const AppL10n& l10n = l10nOf(watcher_.container());
  const double net = rules::net(form_);
  const double vat = rules::vat(form_);
  // The total adds the two rounded sums, so it agrees with the amounts shown above it.
  const QList<TotalsLine> lines{{texts::net.in(l10n), formatMoney(net)},
                                {texts::vat.in(l10n), formatMoney(vat)},
                                {texts::total.in(l10n), formatMoney(cents(net + vat)), true}};
  // Updated in place: replacing the block would lay out every line again.
  if (totals_) {
    totals_->setLines(lines);
  } else {
    totals_ = new TotalsBlock(lines);
    totals_->setObjectName(QStringLiteral("invoiceTotals"));
    totalsHost_->addWidget(totals_);
  }
  if (importCard_) {
    std::vector<InvoiceLine> described;
    for (const InvoiceLine& line : form_.lines)
      if (!line.description.trimmed().isEmpty()) described.push_back(line);
    importCard_->setLines(described);
  }
}

void InvoiceEditorScreen::schedulePreview() {
  // start() restarts a running timer, so quick typing leads to one update 250 ms after the last
  // change. A hidden column costs no work, and rebuildForm draws the preview itself when it shows
  // the column.
  if (previewColumn_->isVisible()) previewTimer_->start();
}

// The form as an invoice for display, with the status it has now. For a new document each call
// yields another id, so save does not use this but builds its own once.
Invoice InvoiceEditorScreen::current() const {
  const std::optional<Company> selected = company();
  const std::optional<AppUser>& user = watcher_.container().read(currentUserProvider);
  return rules::build(form_, selected ? selected->id : QString(),
                      form_.loaded ? form_.loaded->status : InvoiceStatus::draft, user ? user->name : QString());
}

void InvoiceEditorScreen::refreshPreview() {
  const std::optional<Company> selected = company();
  if (!selected || !previewColumn_->isVisible()) return;
  InvoiceSheet sheet(current(), *selected, form_.partner, l10nOf(watcher_.container()));
  if (paper_) {
    // The paper is kept and only its content replaced; it is created the first time there is a
    // company and a visible column.
    paper_->setSheet(std::move(sheet));
    return;
  }
  paper_ = new InvoicePaper(std::move(sheet));
  paper_->setObjectName(QStringLiteral("invoiceLivePreview"));
  // The cast holds because the constructor gave the column a QVBoxLayout. Index 1 is the place
  // right below the caption.
  auto* layout = static_cast<QVBoxLayout*>(previewColumn_->layout());
  layout->insertWidget(1, onSheet(paper_));
}

Future<void> InvoiceEditorScreen::showPreviewPage() {
  const std::optional<Company> selected = company();
  // Nothing to show without a company, as the sheet is made from its data. The sheet is built once
  // here, so the page shows the form as it was on opening.
  if (!selected) co_return;
  Future<void> shown =
      showInvoiceFullScreen(this, InvoiceSheet(current(), *selected, form_.partner, l10nOf(watcher_.container())));
  co_await shown;
}

// Each type has its own next number, so the one in the field is replaced, even if it was typed.
// When there is none yet, the field is empty and refresh fills it later. Raising revision_ forces
// a rebuild, because the type decides which fields and cards exist.
void InvoiceEditorScreen::setDocType(DocType type) {
  const std::optional<Company> selected = company();
  const std::optional<QString> number = watcher_.container().notifier(invoicesControllerProvider).nextNumber(
      kind_, selected ? selected->invoicePrefix : QString(), type);
  rules::setDocType(form_, type, number.value_or(QString()));
  numberPending_ = !number;
  ++revision_;
  refresh();
}

Future<void> InvoiceEditorScreen::askPurchaseKind() {
  QPointer<InvoiceEditorScreen> self(this);
  const AppL10n& l10n = l10nOf(watcher_.container());
  // A dialog of the window, not of the editor: it may outlive the editor,
  // whose command then ignores its answer.
  auto* dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("purchaseKindDialog"));
  dialog->setWindowTitle(texts::purchaseKind.in(l10n));
  // Within the window: the choices' words wrap on a narrow one.
  if (window()) dialog->setMaximumWidth(std::max(280, window()->width() - 32));
  auto* column = new QVBoxLayout(dialog);
  QLabel* heading = makeLabel(texts::purchaseKind.in(l10n), TextRole::titleMedium);
  heading->setWordWrap(true);
  column->addWidget(heading);
  // The three common purchase types with a hint each. The hints are pointers to the shared texts,
  // which outlive the dialog.
  const std::vector<std::pair<DocType, const InlineText*>> choices{{DocType::purchaseLocal, &texts::kindLocalHint},
                                                                   {DocType::purchaseExpense, &texts::kindExpenseHint},
                                                                   {DocType::purchaseAsset, &texts::kindAssetHint}};
  for (const auto& [type, hint] : choices) {
    auto* row = new CardButton;
    row->setObjectName(QStringLiteral("purchaseKind:") + toName(type));
    row->setProperty("variant", "text");
    row->setAccessibleName(docTypeLabel(type, l10n));
    auto* words = new QVBoxLayout(row);
    words->setContentsMargins(8, 8, 8, 8);
    words->setSpacing(2);
    for (const QString& line : {docTypeLabel(type, l10n), hint->in(l10n)}) {
      QLabel* label = makeLabel(line, TextRole::bodyMedium, row);
      label->setWordWrap(true);
      // Lets a click on the words reach the button beneath them.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      words->addWidget(label);
    }
    connect(row, &QPushButton::clicked, dialog, [dialog, type] {
      // The choice is kept on the dialog as the type's name, and the callback given to showModal
      // turns it back into a type when the dialog closes.
      dialog->setProperty("chosen", toName(type));
      dialog->accept();
    });
    column->addWidget(row);
  }
  Future<std::optional<DocType>> asked = showModal<std::optional<DocType>>(
      dialog, [](QDialog& shown, int) { return docTypeFromName(shown.property("chosen").toString()); });
  const std::optional<DocType> answer = co_await asked;
  // The same type again is no change: setDocType would fetch a new number and rebuild the form for
  // nothing.
  if (!self || !answer || *answer == form_.docType) co_return;
  setDocType(*answer);
}

// Stores a new item named after the text of a purchase line and returns it to the line's editor.
// Name and line are taken by value, because a coroutine keeps its own copy of them while it waits.
Future<std::optional<Item>> InvoiceEditorScreen::createItem(QString name, InvoiceLine line) {
  const std::optional<Company> selected = company();
  if (!selected) co_return std::nullopt;
  // Unit, purchase price and rate come from the line. The sale price starts at 0, as a purchase
  // says nothing about it.
  const Item item{.id = newId(),
                  .companyId = selected->id,
                  .name = name.trimmed(),
                  .unit = line.unit.isEmpty() ? defaultUnit.in(l10nOf(watcher_.container())) : line.unit,
                  .salePrice = 0,
                  .purchasePrice = line.unitPrice,
                  .vatRate = line.vatRate,
                  .isService = false,
                  .tracksStock = true,
                  .stock = 0,
                  .revenueAccount = QStringLiteral("7000"),
                  .expenseAccount = QStringLiteral("5000")};
  Future<void> writing = watcher_.container().read(itemsRepositoryProvider)->upsert(item);
  co_await writing;
  co_return item;
}

// Decides whether a sale may be issued with the stock there is. Without a shortage it agrees at
// once; otherwise it refuses with a message or, where the company allows negative stock, leaves
// the decision to the user.
Future<bool> InvoiceEditorScreen::stockAllows(Invoice invoice) {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = l10nOf(container);
  const QList<Item>* listed = container.read(itemsStreamProvider).valueOrNull();
  const QList<Item> items = listed ? *listed : QList<Item>{};
  const QList<Shortage> shortages = StockMoves::shortages(invoice, items, form_.loaded);
  if (shortages.isEmpty()) co_return true;
  auto nameOf = [&items](const QString& id) {
    for (const Item& item : items)
      if (item.id == id) return item.name;
    // An item that is not in the list is named by its id, so the message still points to
    // something.
    return id;
  };
  const std::optional<Company> selected = company();
  // Having no company counts as not allowed. The message names the first shortage, while the
  // dialog further down lists them all.
  if (!selected || !selected->allowNegativeStock) {
    const Shortage& first = shortages.first();
    const QString item = nameOf(first.itemId);
    const QString available = rules::quantityText(first.available);
    const QString asked = rules::quantityText(first.asked);
    showSnackBar(this, tr3(l10n,
                           "Not in stock: " + item + " has " + available + ", asked " + asked +
                               ". The administrator can allow selling without stock in the settings.",
                           "S'ka stok: " + item + " ka " + available + ", kërkohen " + asked +
                               ". Administratori mund ta lejojë shitjen pa stok te cilësimet.",
                           "Nema na zalihama: " + item + " ima " + available + ", traženo " + asked +
                               ". Administrator može dozvoliti prodaju bez zaliha u podešavanjima."));
    co_return false;
  }
  auto* dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("stockDialog"));
  dialog->setWindowTitle(texts::stockTitle.in(l10n));
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(makeLabel(texts::stockTitle.in(l10n), TextRole::titleMedium));
  for (const Shortage& shortage : shortages) {
    const QString item = nameOf(shortage.itemId);
    const QString asked = rules::quantityText(shortage.asked);
    const QString available = rules::quantityText(shortage.available);
    column->addWidget(makeLabel(tr3(l10n, item + ": " + asked + " asked, " + available + " in stock",
                                    item + ": kërkohen " + asked + ", në stok " + available,
                                    item + ": traženo " + asked + ", na stanju " + available),
                                TextRole::bodyMedium));
  }
  QLabel* explanation = makeLabel(texts::stockExplanation.in(l10n), TextRole::bodySmall);
  explanation->setWordWrap(true);
  column->addWidget(explanation);
  auto* buttons = new QDialogButtonBox;
  QPushButton* cancel = buttons->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("stockCancel"));
  QPushButton* anyway = buttons->addButton(texts::issueAnyway.in(l10n), QDialogButtonBox::AcceptRole);
  anyway->setObjectName(QStringLiteral("stockIssueAnyway"));
  connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  // Closing the dialog in any way other than the accept button counts as no.
  Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool answer = co_await asked;
  co_return answer;
}

// Saves with the present status or, with issue set, issues. The checks come first, then the
// invoice is written, then its assets, and at the end the detail page opens. Each check that fails
// ends the run before anything is stored.
Future<void> InvoiceEditorScreen::save(bool issue) {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = l10nOf(container);
  QPointer<InvoiceEditorScreen> self(this);
  const bool numberOk = !form_.number.trimmed().isEmpty();
  if (numberError_) numberError_->setVisible(!numberOk);
  // Runs even when the number is missing, so both fields are marked in one go. The first test is
  // for the callback itself, which may be unset.
  const bool partnerOk = partner_.validate && partner_.validate() && form_.partner;
  if (!numberOk || !partnerOk) {
    // The marks may sit outside the scrolled view: the first is shown.
    revealField(!partnerOk ? partner_.widget : number_);
    co_return;
  }
  if (issue && !rules::mayIssue(form_)) co_return;
  const std::optional<Company> selected = company();
  const std::optional<AppUser>& user = container.read(currentUserProvider);
  // Plain saving keeps the status a stored document has, so an issued one stays issued; a new one
  // becomes a draft.
  const InvoiceStatus status =
      issue ? InvoiceStatus::issued : (form_.loaded ? form_.loaded->status : InvoiceStatus::draft);
  // The form is read once, here. Edits made while the steps below wait are not part of this save,
  // and the id stays the same for the invoice, its assets and the page opened at the end.
  Invoice invoice =
      rules::build(form_, selected ? selected->id : QString(), status, user ? user->name : QString());
  // Asked only when issuing, so a document without such lines can still be kept as a draft.
  if (issue && !invoice.hasIssuableLine()) {
    showSnackBar(this, invoices_texts::nothingToIssue.in(l10n));
    co_return;
  }
  if (issue && kind_ == InvoiceKind::sale) {
    Future<bool> checked = stockAllows(invoice);
    const bool allowed = co_await checked;
    if (!self || !allowed) co_return;
  }
  std::vector<InvoiceLine> assetLines;
  bool converted = false;
  if (issue && kind_ == InvoiceKind::purchase) {
    // Has to happen before saving, since it can change accounts and even the type. The assets are
    // taken from the lines it returns, not from the form.
    rules::AssetRuleResult rule = rules::applyAssetRule(invoice);
    invoice = rule.invoice;
    assetLines = rule.assetLines;
    converted = rule.converted;
  }
  Future<bool> saving = container.notifier(invoicesControllerProvider).save(invoice);
  const bool saved = co_await saving;
  if (!self) co_return;
  if (!saved) {
    showSnackBar(this, texts::notSaved.in(l10n) + container.read(invoicesControllerProvider).errorText());
    co_return;
  }
  const AsyncValue<QList<FixedAsset>>& assets = container.read(assetsStreamProvider);
  const QList<FixedAsset> existing = assets.hasValue() ? *assets.valueOrNull() : QList<FixedAsset>{};
  try {
    for (const InvoiceLine& line : assetLines) {
      const FixedAsset asset = rules::assetOf(invoice, line, texts::purchaseInvoice.in(l10n));
      // An asset's id follows from invoice and line, so one from an earlier run is recognised here
      // and left as it is, including later changes to it.
      if (std::any_of(existing.begin(), existing.end(), [&asset](const FixedAsset& each) { return each.id == asset.id; }))
        continue;
      Future<void> writing = container.read(assetsRepositoryProvider)->upsert(asset);
      co_await writing;
      if (!self) co_return;
    }
  } catch (...) {
    if (self) showSnackBar(this, texts::notSaved.in(l10n) + errorMessage(std::current_exception()));
    co_return;
  }
  if (!self) co_return;
  QStringList message;
  if (converted) message << texts::assetNotice.in(l10n);
  std::optional<QString> notice;
  if (issue && selected) {
    // The list may still hold the old version of this invoice, or the new one already, or neither.
    // Leaving its id out and adding the saved one counts it exactly once.
    QList<Invoice> all;
    if (const QList<Invoice>* invoices = container.read(invoicesStreamProvider).valueOrNull())
      for (const Invoice& each : *invoices)
        if (each.id != invoice.id) all.append(each);
    all.append(invoice);
    notice = InvoiceAlerts::text(l10n, *selected, all, invoice.date);
  }
  // The first condition that holds decides: a document that posts is called issued whatever its
  // type, and the names for a proforma and a delivery note apply to those that do not post.
  const InlineText& done = !issue                                      ? texts::saved
                           : invoice.posts()                            ? texts::issued
                           : invoice.isProforma()                       ? texts::proformaIssued
                           : invoice.type() == DocType::deliveryNote    ? texts::deliveryNoteIssued
                                                                        : texts::documentIssued;
  message << (notice ? done.in(l10n) + u'\n' + *notice : done.in(l10n));
  showSnackBar(this, message.join(u'\n'));
  router_.goNamed(kind_ == InvoiceKind::sale ? routes::saleDetail : routes::purchaseDetail,
                  {{QStringLiteral("invoiceId"), invoice.id}});
}

namespace {

// What was read, shown for a yes or no; nothing in it can be changed.
Future<bool> reviewDraft(QWidget* parent, const AppL10n& l10n, const InvoiceDraft& draft,
                         const std::vector<InvoiceLine>& lines, const std::optional<Partner>& matched) {
  // This is no coroutine: the references passed in are read before the function returns its
  // future, so they need not live until the user answers.
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("pdfReviewDialog"));
  dialog->setWindowTitle(texts::reviewTitle.in(l10n));
  dialog->setMinimumWidth(440);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(10);
  column->addWidget(makeLabel(texts::reviewTitle.in(l10n), TextRole::titleLarge));
  auto* facts = new QFormLayout;
  auto addRow = [facts](const QString& label, const QString& value) {
    QLabel* caption = makeLabel(label, TextRole::bodySmall);
    setTone(caption, QStringLiteral("muted"));
    QLabel* shown = makeLabel(value, TextRole::bodyMedium);
    shown->setWordWrap(true);
    facts->addRow(caption, shown);
  };
  // Shows the matched partner's name, else the name read from the document marked as new, else
  // that there is none. applyDraft creates a partner in just the second case.
  QString partner = texts::noPartner.in(l10n);
  if (matched)
    partner = matched->name;
  else if (draft.partner && !draft.partner->name.isEmpty())
    partner = draft.partner->name + QStringLiteral(" · ") + texts::newPartner.in(l10n);
  addRow(texts::partner.in(l10n), partner);
  if (!draft.number.isEmpty()) addRow(texts::number.in(l10n), draft.number);
  if (draft.date) addRow(texts::date.in(l10n), draft.date->toString(QStringLiteral("dd.MM.yyyy")));
  if (draft.dueDate) addRow(texts::dueDate.in(l10n), draft.dueDate->toString(QStringLiteral("dd.MM.yyyy")));
  addRow(texts::lines.in(l10n), draft_fill::linesCountText(l10n, static_cast<int>(lines.size())));
  // Sums the lines as they were read, rounding once at the end. The form's own totals can differ
  // afterwards, as sign, forced rate and import costs of the type are applied there.
  double net = 0.0;
  double vat = 0.0;
  for (const InvoiceLine& line : lines) {
    net += line.net();
    vat += line.vat();
  }
  net = cents(net);
  vat = cents(vat);
  addRow(texts::net.in(l10n), formatMoney(net));
  addRow(texts::vat.in(l10n), formatMoney(vat));
  addRow(texts::total.in(l10n), formatMoney(cents(net + vat)));
  column->addLayout(facts);
  // Gives a value when the document's own total does not agree with the lines; the form can be
  // filled all the same.
  if (const std::optional<double> gross = draft.totalMismatch(lines)) {
    QLabel* mismatch = makeLabel(draft_fill::mismatchText(l10n, cents(net + vat), *gross), TextRole::bodyMedium);
    mismatch->setObjectName(QStringLiteral("reviewMismatch"));
    mismatch->setWordWrap(true);
    setTone(mismatch, QStringLiteral("error"));
    column->addWidget(mismatch);
  }
  QLabel* explanation = makeLabel(texts::reviewExplanation.in(l10n), TextRole::bodySmall);
  explanation->setWordWrap(true);
  column->addWidget(explanation);
  if (draft.used && draft.limit) {
    QLabel* reads = makeLabel(draft_fill::readsText(l10n, *draft.used, *draft.limit), TextRole::bodySmall);
    setTone(reads, QStringLiteral("muted"));
    column->addWidget(reads);
  }
  auto* buttons = new QDialogButtonBox;
  QPushButton* cancel = buttons->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("reviewCancel"));
  QPushButton* fill = buttons->addButton(texts::fillForm.in(l10n), QDialogButtonBox::AcceptRole);
  fill->setObjectName(QStringLiteral("reviewFill"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  return showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

}  // namespace

// Lets the user choose a file, has it read into a draft and hands that to applyDraft, which asks
// before the form is changed.
Future<void> InvoiceEditorScreen::fillFromFile() {
  ProviderContainer& container = watcher_.container();
  QPointer<InvoiceEditorScreen> self(this);
  const OpenFileChooser& choose = container.read(openFileChooserProvider);
  std::optional<ChosenFile> file;
  try {
    Future<std::optional<ChosenFile>> chosen =
        choose(this, QStringLiteral("PDF / foto (*.pdf *.jpg *.jpeg *.png *.webp)"));
    file = co_await chosen;
  } catch (...) {
    if (self) showSnackBar(this, texts::readFailed.in(l10nOf(container)) + errorMessage(std::current_exception()));
    co_return;
  }
  // No file means the user cancelled the choice; this and an empty file end without a message.
  if (!self || !file || file->bytes.isEmpty()) co_return;
  const AppL10n& l10n = l10nOf(container);
  // Checked before reading_ is set and the reader is called, so a file that is too large costs no
  // read.
  if (file->bytes.size() > kMaxReadBytes) {
    showSnackBar(this, texts::tooLarge.in(l10n));
    co_return;
  }
  const std::optional<Company> selected = company();
  if (!selected) co_return;
  // Disables the fill button until the reader is done, so a second file cannot be started
  // meanwhile.
  reading_ = true;
  refreshButtons();
  InvoiceDraft draft;
  // Errors are gathered as text and not shown at once, so that success and failure share the lines
  // below that reset reading_ and free the button.
  QString failure;
  try {
    Future<InvoiceDraft> reading = container.read(invoiceReaderProvider)
                                       ->read(selected->id, file->name, kind_, mediaTypeOf(file->name), file->bytes);
    draft = co_await reading;
  } catch (const InvoiceReadException& refused) {
    // A used-up quota has a text of its own that names the limit, or 0 when none was given.
    failure = refused.error() == QStringLiteral("quota") ? draft_fill::quotaText(l10n, refused.limit().value_or(0))
                                                          : texts::readFailed.in(l10n) + refused.error();
  } catch (...) {
    failure = texts::readFailed.in(l10n) + errorMessage(std::current_exception());
  }
  if (!self) co_return;
  reading_ = false;
  refreshButtons();
  if (!failure.isEmpty()) {
    showSnackBar(this, failure);
    co_return;
  }
  Future<void> applying = applyDraft(draft, selected->id);
  co_await applying;
}

// Shared by the file button and a draft handed over from elsewhere. Nothing is stored and the form
// is not touched until the user has agreed. Draft and company id are taken by value, since the
// caller may be gone while this waits.
Future<void> InvoiceEditorScreen::applyDraft(InvoiceDraft draft, QString companyId) {
  ProviderContainer& container = watcher_.container();
  QPointer<InvoiceEditorScreen> self(this);
  const AppL10n& l10n = l10nOf(container);
  if (!draft.hasContent()) {
    showSnackBar(this, texts::nothingRecognised.in(l10n));
    co_return;
  }
  // Account and VAT come from the form's present type and the selected company, so the review
  // shows the lines with the values they will have in the form.
  const std::vector<InvoiceLine> lines = draft.toLines(rules::defaultAccount(form_.docType),
                                                       texts::asPerInvoice.in(l10n) + draft.number,
                                                       rules::chargesVat(company()));
  const QList<Partner>* partners = container.read(partnersStreamProvider).valueOrNull();
  const std::optional<Partner> matched =
      draft_fill::matchPartner(draft.partner, partners ? *partners : QList<Partner>{});
  Future<bool> reviewed = reviewDraft(window(), l10n, draft, lines, matched);
  const bool agreed = co_await reviewed;
  if (!self || !agreed) co_return;
  std::optional<Partner> partner = matched;
  if (!matched && draft.partner && !draft.partner->name.isEmpty()) {
    // The new partner is stored before the form refers to it; if that fails, the form stays as it
    // was.
    const Partner created = draft_fill::newPartnerOf(*draft.partner, companyId, kind_, draft.termDays());
    try {
      Future<void> writing = container.read(partnersRepositoryProvider)->upsert(created);
      co_await writing;
    } catch (...) {
      if (self) showSnackBar(this, texts::readFailed.in(l10n) + errorMessage(std::current_exception()));
      co_return;
    }
    if (!self) co_return;
    partner = created;
  }
  draft_fill::apply(form_, draft, lines, partner);
  // The fields still show the old values, and only a new revision makes refresh build them again
  // from form_.
  ++revision_;
  refresh();
  showSnackBar(this, texts::filled.in(l10n));
  // A more specific purchase type chosen earlier is kept, and the question is left out.
  if (kind_ == InvoiceKind::purchase &&
      (form_.docType == DocType::purchaseLocal || form_.docType == DocType::saleLocal)) {
    Future<void> asked = askPurchaseKind();
    co_await asked;
  }
}

}  // namespace vt
