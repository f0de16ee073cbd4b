/*
 * Builds the form for adding or changing an item and writes the result to the items repository.
 * The constructor creates the widgets and remembers the number texts it opened with, and refresh()
 * then fills in the texts, visibility and error messages from the current state. Saving validates
 * through refresh(), assembles an Item from the fields and the latest stored copy, and awaits the
 * write. Success runs the callback that closes the sheet, while failure leaves the form open with
 * a message. An empty original_ marks a new item throughout.
 */
#include "features/items/presentation/item_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "features/companies/data/selected_company.h"
#include "features/fiscal/domain/atk_units.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/item_barcodes.h"
#include "features/items/domain/default_unit.h"
#include "features/items/items_texts.h"
#include "features/ledger/domain/account_codes.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "platform/utils/validators.h"
#include "ui/app_switch.h"
#include "ui/fit_row.h"
#include "ui/form_sheet.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = items_texts;
namespace {

QLineEdit* lineEdit(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromUtf8(name));
  return edit;
}

// Starts without text, which refresh() or save() sets later. An empty tone leaves the label's
// default look.
QLabel* smallLabel(const char* name, const QString& tone) {
  QLabel* label = makeLabel(QString(), TextRole::bodySmall);
  label->setObjectName(QString::fromUtf8(name));
  label->setWordWrap(true);
  if (!tone.isEmpty()) setTone(label, tone);
  return label;
}

// The stored value when the field still shows what it opened with, so that a
// change made by a document meanwhile is not undone; else what is typed.
double keptOrTyped(const QString& typed, const QString& opened, double openedValue, std::optional<double> stored) {
  // The comparison is on text, not on numbers. If stock opened as 10 and a sale has since lowered
  // the stored value to 7, an untouched field returns 7, while typing 12 returns 12. Without a
  // stored copy the untouched field falls back to the unrounded value it opened with.
  if (typed == opened) return stored.value_or(openedValue);
  return parseAmount(typed);
}

}  // namespace

QString stockText(double stock) { return formatQuantity(stock); }

// Does nothing when no company is selected. The item is taken by value because the coroutine and
// the form outlive the caller's expression; the container is held by reference and must outlive
// the sheet. The form's saved callback closes the sheet, and the result is ignored, so a caller
// learns only that the sheet has closed.
Future<void> showItemEditor(QWidget* context, ProviderContainer& container, std::optional<Item> item) {
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  Future<std::optional<bool>> closed = showFormSheet<bool>(
      context, container,
      [&container, companyId, item](CloseForm<bool> close) -> QWidget* {
        return new ItemEditor(container, *companyId, item, [close] { close(true); });
      },
      600);
  co_await closed;
}

// The order matters: the opened texts are set before the fields that show them, and refresh()
// comes last because it uses nearly every widget created here.
ItemEditor::ItemEditor(ProviderContainer& container, QString companyId, std::optional<Item> item,
                       std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      companyId_(std::move(companyId)),
      original_(std::move(item)),
      onSaved_(std::move(onSaved)) {
  setObjectName(QStringLiteral("itemEditor"));
  // A new item takes its starting values from a default Item, while original_ stays empty so that
  // later code can still tell new from existing.
  const Item start = original_.value_or(Item{});
  openedSale_ = formatPrice(start.salePrice, false);
  openedPurchase_ = formatPrice(start.purchasePrice, false);
  openedStock_ = stockText(start.stock);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  title_ = makeLabel(QString(), TextRole::titleLarge);
  column->addWidget(title_);

  // Stacks a caption, the input and any small labels below it. The caption keeps the address of
  // its text so that refresh() can translate it again, so only constants that outlive the editor
  // may be passed. The stretch at the end holds the input at the top when a neighbour in the row
  // is taller.
  const auto labelled = [this](const InlineText& text, QWidget* input, QList<QLabel*> below = {}) {
    auto* box = new QWidget;
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    QLabel* caption = makeLabel(QString(), TextRole::labelMedium);
    setTone(caption, QStringLiteral("muted"));
    captions_.append({caption, &text});
    lines->addWidget(caption);
    lines->addWidget(input);
    for (QLabel* label : below) lines->addWidget(label);
    lines->addStretch(1);
    return box;
  };
  // Side by side where they fit, else one under another.
  const auto row = [column](QList<std::pair<QWidget*, int>> parts) {
    auto* line = new FitRow;
    for (const auto& [part, stretch] : parts) line->addPart(part, stretch);
    column->addWidget(line);
  };

  name_ = lineEdit("itemName", start.name);
  nameError_ = smallLabel("itemNameError", QStringLiteral("error"));
  nameError_->hide();
  code_ = lineEdit("itemCode", start.code);
  row({{labelled(texts::name, name_, {nameError_}), 2}, {labelled(texts::code, code_), 1}});

  barcodes_ = lineEdit("itemBarcodes", formatBarcodes(start.barcodes));
  barcodesHint_ = smallLabel("itemBarcodesHint", QStringLiteral("muted"));
  column->addWidget(labelled(texts::otherBarcodes, barcodes_, {barcodesHint_}));

  group_ = lineEdit("itemGroup", start.category);
  groupHint_ = smallLabel("itemGroupHint", QStringLiteral("muted"));
  station_ = new QComboBox;
  station_->setObjectName(QStringLiteral("itemStation"));
  // The row order is a contract with refresh(), which labels rows 0, 1 and 2 by index. The data
  // holds the stored value, independent of language.
  for (const char* value : {"", "kitchen", "bar"}) station_->addItem(QString(), QString::fromUtf8(value));
  // findData gives -1 for a value that is not listed, and max turns that into row 0, the nowhere
  // row. The other lists below use the same fallback.
  station_->setCurrentIndex(std::max(0, station_->findData(start.station)));
  row({{labelled(texts::tillGroup, group_, {groupHint_}), 1}, {labelled(texts::preparedAt, station_), 1}});

  sale_ = lineEdit("itemSalePrice", openedSale_);
  sale_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  saleError_ = smallLabel("itemSalePriceError", QStringLiteral("error"));
  saleError_->hide();
  purchase_ = lineEdit("itemPurchasePrice", openedPurchase_);
  purchase_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // A new item starts in the piece word of the window's language.
  unit_ = lineEdit("itemUnit", original_ ? start.unit : defaultUnit.in(*container.read(appL10nProvider)));
  unit_->setFixedWidth(100);
  // The coupon hint is derived from the unit word, so it has to follow each keystroke.
  connect(unit_, &QLineEdit::textChanged, this, [this] { refresh(); });
  row({{labelled(texts::salePrice, sale_, {saleError_}), 1},
       {labelled(texts::purchasePrice, purchase_), 1},
       {labelled(texts::unit, unit_), 0}});

  atkUnit_ = new QComboBox;
  atkUnit_->setObjectName(QStringLiteral("itemAtkUnit"));
  // Row 0 has empty data and gets its text in refresh(); the unit codes follow from row 1.
  atkUnit_->addItem(QString(), QString());
  for (const AtkUnit& unit : AtkUnits::units()) atkUnit_->addItem(unit.code + QStringLiteral(" · ") + unit.name, unit.code);
  atkUnit_->setCurrentIndex(std::max(0, atkUnit_->findData(start.atkUnit)));
  // Sizes the box by a fixed minimum length instead of its longest entry, so long unit names do
  // not widen the row.
  atkUnit_->setMinimumContentsLength(12);
  atkUnit_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  couponHint_ = smallLabel("itemCouponHint", QStringLiteral("muted"));
  atkCategory_ = new QComboBox;
  atkCategory_->setObjectName(QStringLiteral("itemAtkCategory"));
  // TT is the default category and is stored as an empty string, so it goes first and the loop
  // skips it to avoid listing it twice. An item that has "TT" stored finds no matching data, falls
  // to row 0 and so still shows TT.
  atkCategory_->addItem(AtkUnits::categoryByCode(QStringLiteral("TT"))->text(), QString());
  for (const AtkCategory& category : AtkUnits::categories())
    if (category.code != QStringLiteral("TT")) atkCategory_->addItem(category.text(), category.code);
  atkCategory_->setCurrentIndex(std::max(0, atkCategory_->findData(start.atkCategory)));
  atkCategory_->setMinimumContentsLength(12);
  atkCategory_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  row({{labelled(texts::atkUnit, atkUnit_, {couponHint_}), 1}, {labelled(texts::atkCategory, atkCategory_), 1}});

  vat_ = new QComboBox;
  vat_->setObjectName(QStringLiteral("itemVatRate"));
  // The rate's name is kept as data, because the visible label changes with the language and could
  // not be read back reliably.
  for (VatRate rate : allVatRates()) vat_->addItem(label(rate), toName(rate));
  vat_->setCurrentIndex(std::max(0, vat_->findData(toName(start.vatRate))));
  column->addWidget(labelled(texts::vatRate, vat_));

  // Hands the new label back through the reference and returns the surrounding box, so that the
  // caller can hide the whole line.
  const auto switchLine = [column](AppSwitch* toggle, QLabel*& text) {
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    text = makeLabel(QString(), TextRole::bodyMedium);
    line->addWidget(toggle);
    line->addWidget(text, 1);
    column->addWidget(box);
    return box;
  };
  // The value is set before refresh(), which reads it to decide whether the stock controls are
  // shown.
  service_ = new AppSwitch(start.isService, [this](bool on) {
    service_->setValue(on);
    refresh();
  });
  service_->setObjectName(QStringLiteral("itemService"));
  switchLine(service_, serviceLabel_);
  track_ = new AppSwitch(start.tracksStock, [this](bool on) {
    track_->setValue(on);
    refresh();
  });
  track_->setObjectName(QStringLiteral("itemTracksStock"));
  trackRow_ = switchLine(track_, trackLabel_);
  stock_ = lineEdit("itemStock", openedStock_);
  stock_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  stock_->setFixedWidth(160);
  stockBox_ = labelled(texts::stockWord, stock_);
  column->addWidget(stockBox_);

  failure_ = smallLabel("itemSaveFailure", QStringLiteral("error"));
  failure_->hide();
  column->addWidget(failure_);
  save_ = new QPushButton;
  save_->setObjectName(QStringLiteral("itemSave"));
  save_->setProperty("variant", "filled");
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  column->addWidget(save_);
  // These are the two fields that refresh() validates. Their messages follow the typing only after
  // a first attempt to save, so a fresh form does not open with errors.
  for (QLineEdit* checked : {name_, sale_})
    connect(checked, &QLineEdit::textChanged, this, [this] {
      if (attempted_) refresh();
    });
  // Queued so that the focus is set once control returns to the event loop, after the form has
  // been handed to its sheet. Qt drops the call if the field is destroyed before then.
  QMetaObject::invokeMethod(name_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
  refresh();
}

// Can run at any time after construction and leaves what the user typed or chose alone. It is
// called on a language change, on a unit or switch change, and around a save.
void ItemEditor::refresh() {
  // Watching, rather than reading, is what makes a language change call refresh() again.
  const std::shared_ptr<const AppL10n>& l10nPtr = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nPtr;
  title_->setText(original_ ? original_->name : texts::newItem.in(l10n));
  for (const auto& [caption, text] : captions_) caption->setText(text->in(l10n));
  barcodesHint_->setText(texts::barcodesHint.in(l10n));
  groupHint_->setText(texts::tillGroupHint.in(l10n));
  for (int i = 0; i < vat_->count(); ++i)
    if (const std::optional<VatRate> rate = vatRateFromName(vat_->itemData(i).toString()))
      vat_->setItemText(i, label(*rate, l10n));
  station_->setItemText(0, texts::nowhere.in(l10n));
  station_->setItemText(1, texts::kitchen.in(l10n));
  station_->setItemText(2, texts::bar.in(l10n));
  atkUnit_->setItemText(0, texts::fromUnitWord.in(l10n));
  couponHint_->setText(texts::couponPrefix.in(l10n) + AtkUnits::codeFor(unit_->text()));
  serviceLabel_->setText(texts::service.in(l10n));
  trackLabel_->setText(texts::trackStock.in(l10n));
  // A service hides both stock controls; goods show the quantity only while tracking is on. Hiding
  // does not reset the values, so item() has to check the service switch itself.
  trackRow_->setVisible(!service_->value());
  stockBox_->setVisible(!service_->value() && track_->value());
  save_->setText(texts::save.in(l10n));
  save_->setEnabled(!saving_);
  // save() reads the outcome from the visibility of these labels, so each pass must both show and
  // hide them.
  if (attempted_) {
    const Validators validators(l10nPtr);
    const std::optional<QString> nameMessage = validators.required(name_->text());
    nameError_->setText(nameMessage.value_or(QString()));
    nameError_->setVisible(nameMessage.has_value());
    const std::optional<QString> saleMessage = validators.amount(sale_->text());
    saleError_->setText(saleMessage.value_or(QString()));
    saleError_->setVisible(saleMessage.has_value());
  }
}

// Turns the form into an Item without changing any state. The argument is the item's latest known
// copy; it is empty for a new item or when the list has not loaded, and untouched numbers then
// keep the values they opened with.
Item ItemEditor::item(const std::optional<Item>& stored) const {
  const bool service = service_->value();
  const Item start = original_.value_or(Item{});
  // Designated initializers must follow the declaration order of Item. A field added there has to
  // be listed here too, or editing an item resets it to its default. The service switch also picks
  // the revenue and expense accounts and forces tracking off, whatever the hidden switch says.
  return Item{
      .id = original_ ? original_->id : newId(),
      .companyId = companyId_,
      .name = name_->text().trimmed(),
      .code = code_->text().trimmed(),
      .unit = unit_->text().trimmed(),
      // The fields show two decimals; a price kept from a till menu or an
      // import (1.1017) is not cut to them unless the user types over it.
      .salePrice = keptOrTyped(sale_->text(), openedSale_, start.salePrice,
                               stored ? std::optional(stored->salePrice) : std::nullopt),
      .purchasePrice = keptOrTyped(purchase_->text(), openedPurchase_, start.purchasePrice,
                                   stored ? std::optional(stored->purchasePrice) : std::nullopt),
      .vatRate = vatRateFromName(vat_->currentData().toString()).value_or(VatRate::standard),
      .isService = service,
      .tracksStock = !service && track_->value(),
      .stock = keptOrTyped(stock_->text(), openedStock_, start.stock,
                           stored ? std::optional(stored->stock) : std::nullopt),
      .revenueAccount = service ? accounts::kServiceRevenue : accounts::kGoodsRevenue,
      .expenseAccount = service ? accounts::kProfessionalServices : accounts::kCostOfGoodsSold,
      .isArchived = original_ ? original_->isArchived : false,
      .category = group_->text().trimmed(),
      .station = station_->currentData().toString(),
      .barcodes = parseBarcodes(barcodes_->text()),
      .atkUnit = atkUnit_->currentData().toString(),
      .atkCategory = atkCategory_->currentData().toString(),
  };
}

// Runs from validation to closing the form. It stops early while another save is under way or when
// a message is showing.
Future<void> ItemEditor::save() {
  if (saving_) co_return;
  attempted_ = true;
  refresh();
  // isHidden reports the label's own flag, whereas isVisible would also be false whenever a parent
  // is not on screen and would let invalid input through.
  if (!nameError_->isHidden() || !saleError_->isHidden()) co_return;
  ProviderContainer& container = watcher_.container();
  std::optional<Item> stored;
  // Looks up the current copy by id, so that a price or stock changed while the form was open is
  // kept if its field was not touched.
  if (original_) {
    const AsyncValue<QList<Item>>& items = container.read(itemsStreamProvider);
    if (items.hasValue())
      for (const Item& each : *items.valueOrNull())
        if (each.id == original_->id) stored = each;
  }
  // Built before the wait, so anything typed while the write is running is not part of it.
  const Item saved = item(stored);
  // The form can be destroyed while the write is pending; this pointer then becomes null.
  QPointer<ItemEditor> self(this);
  // Set before the wait so that refresh() disables the button and a second call returns at once.
  saving_ = true;
  failure_->hide();
  refresh();
  // The exception is carried out of the handler so that success and failure both pass the check on
  // self before any member is used.
  std::exception_ptr failed;
  try {
    Future<void> writing = container.read(itemsRepositoryProvider)->upsert(saved);
    co_await writing;
  } catch (...) {
    failed = std::current_exception();
  }
  // The form is gone, so there is nothing left to update; the write itself is not undone.
  if (!self) co_return;
  saving_ = false;
  // Button and fields become usable again with the input intact, so the user can retry.
  if (failed) {
    failure_->setText(texts::notSaved.in(*container.read(appL10nProvider)) + errorMessage(failed));
    failure_->show();
    refresh();
    co_return;
  }
  refresh();
  // Comes last because the callback closes the sheet that holds this editor, and no member should
  // be used after that.
  if (onSaved_) onSaved_();
}

}  // namespace vt
