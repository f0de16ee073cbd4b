/*
 * Builds the row of fields for one invoice line and turns an edit into a whole new line value. A
 * field's callback copies line_, sets one member and passes the copy to changed(), which stores
 * it, redraws the total and the stock hint, then tells the owner. Typing a description also
 * rebuilds the suggestion rows; each carries an index into items_ or the create marker, and
 * choosing one leads to link() or create(). Both of those end in changed() too, so line_ is the
 * one state the widgets and the owner follow.
 */
#include "features/invoices/presentation/editor/invoice_line_editor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/invoices/invoice_editor_texts.h"
#include "features/invoices/presentation/editor/editor_fields.h"
#include "features/invoices/presentation/editor/invoice_editor_rules.h"
#include "features/tax/domain/vat_rate_label.h"
#include "platform/async/async_errors.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "platform/utils/validators.h"
#include "ui/app_icon.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = invoice_editor_texts;
namespace {

// Which option a suggestion row stands for: an index into the items, or
// the create entry.
constexpr int kOptionRole = Qt::UserRole + 1;
// Negative, so it cannot be mistaken for an index into items_.
constexpr int kCreateEntry = -1;
constexpr AppIcon kClose{0xe5cd};

}  // namespace

InvoiceLineEditor::InvoiceLineEditor(InvoiceLine line, QList<Item> items, LineEditorOptions options,
                                     CreateItem createItem, std::function<void(InvoiceLine)> onChanged,
                                     std::function<void()> onRemove, const AppL10n& l10n, QWidget* parent)
    : QWidget(parent),
      line_(std::move(line)),
      items_(std::move(items)),
      options_(options),
      createItem_(std::move(createItem)),
      onChanged_(std::move(onChanged)),
      onRemove_(std::move(onRemove)),
      l10n_(l10n) {
  setObjectName(QStringLiteral("line:") + line_.id);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 12);
  auto* host = new QWidget;
  auto* row = new FlowLayout(host, 8);
  outer->addWidget(host);

  description_ = textField(QStringLiteral("lineDescription"), line_.description, [this](const QString& text) {
    InvoiceLine next = line_;
    next.description = text;
    // The link holds only while the trimmed text equals the item's name: linked to "Paper", typing
    // "Paper " keeps itemId and "Papers" clears it. It is also cleared when the linked item is not
    // in items_.
    if (const std::optional<Item> item = linked(); !item || text.trimmed() != item->name) next.itemId.reset();
    changed(next);
    refreshOptions(text);
  });
  options_model_ = new QStandardItemModel(this);
  completer_ = new QCompleter(options_model_, this);
  // The rows were already picked by editor_rules::itemOptions and their text includes a detail
  // line, so the completer must not filter them again.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(8);
  // Attached with setWidget and not QLineEdit::setCompleter, which would write the chosen row's
  // two-line text into the field. The popup therefore has to be opened by hand in
  // refreshOptions().
  completer_->setWidget(description_);
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
    // The index belongs to the completer's own completion model, so the option is read from the
    // row's data, not from its row number.
    const int option = index.data(kOptionRole).toInt();
    if (option == kCreateEntry) {
      create(description_->text().trimmed());
    } else if (option >= 0 && option < items_.size()) {
      link(items_[option]);
    }
  });
  auto* descriptionBox = new QWidget;
  auto* descriptionColumn = new QVBoxLayout(descriptionBox);
  descriptionColumn->setContentsMargins(0, 0, 0, 0);
  descriptionColumn->setSpacing(2);
  descriptionColumn->addWidget(captioned(captionLabel(texts::description.in(l10n)), description_));
  hint_ = makeLabel(QString(), TextRole::bodySmall);
  hint_->setObjectName(QStringLiteral("lineHint"));
  hint_->setWordWrap(true);
  descriptionColumn->addWidget(hint_);
  descriptionBox->setFixedWidth(300);
  row->addWidget(descriptionBox);

  quantity_ = textField(
      QStringLiteral("lineQuantity"), editor_rules::quantityText(line_.quantity),
      [this](const QString& text) {
        InvoiceLine next = line_;
        next.quantity = parseAmount(text);
        changed(next);
      },
      true);
  row->addWidget(captioned(captionLabel(texts::quantity.in(l10n)), quantity_, 90));
  unit_ = textField(QStringLiteral("lineUnit"), line_.unit, [this](const QString& text) {
    InvoiceLine next = line_;
    next.unit = text;
    changed(next);
  });
  row->addWidget(captioned(captionLabel(texts::unit.in(l10n)), unit_, 80));
  price_ = textField(
      QStringLiteral("linePrice"), formatPrice(line_.unitPrice, false),
      [this](const QString& text) {
        InvoiceLine next = line_;
        next.unitPrice = parseAmount(text);
        changed(next);
      },
      true);
  row->addWidget(captioned(captionLabel(texts::unitPrice.in(l10n)), price_, 120));
  QLineEdit* discount = textField(
      QStringLiteral("lineDiscount"), formatNumber(line_.discountPercent, 0),
      [this](const QString& text) {
        InvoiceLine next = line_;
        next.discountPercent = parseAmount(text);
        changed(next);
      },
      true);
  row->addWidget(captioned(captionLabel(texts::discount.in(l10n)), discount, 90));
  auto* vat = new QComboBox;
  vat->setObjectName(QStringLiteral("lineVat"));
  for (VatRate rate : allVatRates()) vat->addItem(label(rate, l10n), static_cast<int>(rate));
  // A rate missing from the list gives index -1, which shows the box without a selection.
  vat->setCurrentIndex(vat->findData(static_cast<int>(line_.vatRate)));
  vat->setEnabled(options_.vatEditable);
  // activated fires for a choice by the user only, so setCurrentIndex in link() does not come back
  // through here.
  connect(vat, &QComboBox::activated, this, [this, vat](int index) {
    InvoiceLine next = line_;
    next.vatRate = static_cast<VatRate>(vat->itemData(index).toInt());
    changed(next);
  });
  vat_ = vat;
  row->addWidget(captioned(captionLabel(texts::vatRate.in(l10n)), vat, 150));
  account_ = textField(QStringLiteral("lineAccount"), line_.account, [this](const QString& text) {
    InvoiceLine next = line_;
    next.account = text;
    changed(next);
  });
  row->addWidget(captioned(captionLabel(texts::account.in(l10n)), account_, 90));
  total_ = new QLabel;
  total_->setObjectName(QStringLiteral("lineTotal"));
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  // A box of fixed size: a new total then does not lay out the whole form.
  total_->ensurePolished();
  total_->setFixedSize(110, total_->sizeHint().height());
  row->addWidget(captioned(captionLabel(QString()), total_, 110));

  if (options_.pharmacy) {
    // Without an expiry the calendar opens a year ahead.
    QWidget* expiry = clearableDateField(
        QStringLiteral("lineExpiry"), line_.expiryDate,
        [this](const QDate& day) { changed(line_.copyWith({.expiryDate = day})); },
        [this] {
          InvoiceLine next = line_;
          next.expiryDate.reset();
          changed(next);
        },
        invoiceDates(365));
    row->addWidget(captioned(captionLabel(texts::expiry.in(l10n)), expiry, 150));
    // Batch, serial and category are stored trimmed, while description, unit and account go into
    // the line exactly as typed.
    row->addWidget(captioned(captionLabel(texts::batch.in(l10n)),
                             textField(QStringLiteral("lineBatch"), line_.batch,
                                       [this](const QString& text) { changed(line_.copyWith({.batch = text.trimmed()})); }),
                             130));
  }
  if (options_.weapons) {
    row->addWidget(captioned(captionLabel(texts::serial.in(l10n)),
                             textField(QStringLiteral("lineSerial"), line_.serial,
                                       [this](const QString& text) { changed(line_.copyWith({.serial = text.trimmed()})); }),
                             170));
    row->addWidget(captioned(
        captionLabel(texts::category.in(l10n)),
        textField(QStringLiteral("lineCategory"), line_.category,
                  [this](const QString& text) { changed(line_.copyWith({.category = text.trimmed()})); }),
        110));
  }
  auto* remove = new QToolButton;
  remove->setObjectName(QStringLiteral("lineRemove"));
  remove->setAutoRaise(true);
  remove->setIcon(kClose.toIcon(18, [](const AppTheme& theme) { return theme.muted(); }));
  connect(remove, &QToolButton::clicked, this, [this] {
    if (onRemove_) onRemove_();
  });
  remove_ = remove;
  remove_->setEnabled(static_cast<bool>(onRemove_));
  row->addWidget(captioned(captionLabel(QString()), remove));
  // Fills the total and the hint for the starting line. It has to come after the widgets are made,
  // and changed() recognises this call and does not report it.
  changed(line_);
}

// Only the hint and the tooltip follow the new list. The line keeps its values and onChanged_ is
// not called.
void InvoiceLineEditor::setItems(QList<Item> items) {
  items_ = std::move(items);
  refreshLinked();
}

// Without a remove callback the button stays disabled whatever is asked for.
void InvoiceLineEditor::setRemovable(bool removable) { remove_->setEnabled(removable && onRemove_); }

// Returns a copy, which stays valid when items_ is replaced. An unlinked line and an id that is
// not in items_ both give none.
std::optional<Item> InvoiceLineEditor::linked() const {
  if (!line_.itemId) return std::nullopt;
  for (const Item& item : items_)
    if (item.id == *line_.itemId) return item;
  return std::nullopt;
}

// Stores the line, then refreshes what is derived from it, and calls onChanged_ last so that the
// owner meets an editor already up to date. `first` must be worked out before line_ and total_ are
// written: it is true for the constructor's call, where the line is unchanged and the total still
// empty.
void InvoiceLineEditor::changed(InvoiceLine line) {
  const bool first = line == line_ && total_->text().isEmpty();
  line_ = std::move(line);
  total_->setText(formatMoney(cents(line_.net() + line_.vat())));
  refreshLinked();
  if (!first && onChanged_) onChanged_(line_);
}

// Shows a hint only for a linked item that tracks stock. In a sale it is the stock, in the error
// tone from 0 downwards, so 0 warns and 1 stays muted; otherwise it is a fixed text. An empty hint
// is hidden so that it takes no height.
void InvoiceLineEditor::refreshLinked() {
  const std::optional<Item> item = linked();
  QString hint;
  bool short_ = false;
  if (item && item->tracksStock) {
    if (options_.sale) {
      hint = texts::inStock.in(l10n_) + editor_rules::quantityText(item->stock);
      short_ = item->stock <= 0;
    } else {
      hint = texts::linkedHint.in(l10n_);
    }
  }
  hint_->setText(hint);
  hint_->setVisible(!hint.isEmpty());
  setTone(hint_, short_ ? QStringLiteral("error") : QStringLiteral("muted"));
  description_->setToolTip(item ? item->name : QString());
}

void InvoiceLineEditor::refreshOptions(const QString& text) {
  options_model_->clear();
  const QList<Item> matches = editor_rules::itemOptions(items_, text);
  for (const Item& item : matches) {
    QStringList detail;
    if (!item.code.isEmpty()) detail << item.code;
    if (item.tracksStock) {
      // Only a sale replaces the figure with the out-of-stock text; a purchase shows a stock of 0
      // as a number.
      if (options_.sale && item.stock <= 0)
        detail << texts::outOfStock.in(l10n_);
      else
        detail << texts::inStock.in(l10n_) + editor_rules::quantityText(item.stock);
    }
    detail << formatPrice(options_.sale ? item.salePrice : item.purchasePrice);
    auto* row = new QStandardItem(item.name + QStringLiteral("\n") + detail.join(QStringLiteral(" · ")));
    // The row carries the item's place in items_, not in the matches: if items_[7] is the only
    // match, row 0 holds 7.
    row->setData(static_cast<int>(items_.indexOf(item)), kOptionRole);
    row->setEditable(false);
    options_model_->appendRow(row);
  }
  if (createItem_ && editor_rules::offersCreate(items_, text, options_.sale)) {
    auto* row = new QStandardItem(QStringLiteral("+ ") + texts::createItem.in(l10n_) + QStringLiteral(" \"") +
                                  text.trimmed() + u'"');
    row->setData(kCreateEntry, kOptionRole);
    row->setEditable(false);
    options_model_->appendRow(row);
  }
  // The focus check keeps the list closed when the description changes while the user is in
  // another field.
  if (options_model_->rowCount() == 0 || !description_->hasFocus()) {
    completer_->popup()->hide();
    return;
  }
  completer_->complete();
}

// The new line is computed from line_ before a field is touched, and changed(next) runs last, so
// line_ ends as that result even if setting a text triggers a field's callback.
void InvoiceLineEditor::link(const Item& item) {
  const InvoiceLine next = editor_rules::link(line_, item, options_.sale, options_.vatEditable);
  description_->setText(next.description);
  unit_->setText(next.unit);
  price_->setText(formatPrice(next.unitPrice, false));
  account_->setText(next.account);
  // The constructor stores a QComboBox in vat_, which makes this cast valid.
  auto* vat = static_cast<QComboBox*>(vat_);
  vat->setCurrentIndex(vat->findData(static_cast<int>(next.vatRate)));
  changed(next);
}

// Waits for createItem_ and links the line to the item it returns. The name is taken by value
// because the coroutine can outlive the caller's string. A failure or an empty result leaves the
// line as the user typed it.
Future<void> InvoiceLineEditor::create(QString name) {
  if (!createItem_ || name.isEmpty()) co_return;
  // The editor may be deleted during the wait, so no member may be used after co_await until this
  // pointer has been checked.
  QPointer<InvoiceLineEditor> self(this);
  std::optional<Item> item;
  try {
    Future<std::optional<Item>> creating = createItem_(name, line_);
    item = co_await creating;
  } catch (...) {
    co_return;
  }
  if (!self || !item) co_return;
  // setItems() may have brought the new item in during the wait; the check avoids listing it
  // twice.
  if (!items_.contains(*item)) items_.append(*item);
  link(*item);
}

}  // namespace vt
