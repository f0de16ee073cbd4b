/*
 * Builds the filter panel, reads its fields into one ColumnFilterValues and paints the rounded
 * frame behind them. Edits of the fields are wired to changed(), which rebuilds values_ from the
 * widgets and passes the whole set to the callback. Code that alters several widgets itself raises
 * quiet_ first, so that the signals it causes do not reach the callback half done. The captions
 * stay blank until setTexts runs, while setPartners may come before or after it.
 */
#include "features/invoices/presentation/lists/column_filter_bar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/invoices/presentation/lists/invoice_list_texts.h"
#include "platform/theme/app_theme.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = invoice_list_texts;
namespace {

// The day before the first pickable day stands for "no date".
const QDate kNoDate(2014, 12, 31);

// Qt shows the special value text whenever the date equals the minimum, so a field at kNoDate
// looks blank. The text is a single space because an empty one would switch this feature off and
// show 31.12.2014.
QDateEdit* dateField() {
  auto* field = new QDateEdit;
  field->setCalendarPopup(true);
  field->setDateRange(kNoDate, QDate(2100, 1, 1));
  field->setSpecialValueText(QStringLiteral(" "));
  field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  field->setDate(kNoDate);
  field->setFixedWidth(150);
  return field;
}

// Turns the blank position back into an absent bound, so kNoDate never leaves this file as a real
// date.
std::optional<QDate> dateOf(const QDateEdit* field) {
  return field->date() == kNoDate ? std::nullopt : std::optional(field->date());
}

}  // namespace

ColumnFilterBar::ColumnFilterBar(InvoiceKind kind, std::function<void(const ColumnFilterValues&)> onChanged,
                                 QWidget* parent)
    : QWidget(parent), kind_(kind), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("columnFilterBar"));
  auto* flow = new FlowLayout(this, 12);
  flow->setContentsMargins(14, 12, 14, 12);
  // Stacks a caption over a field and remembers the caption in labels_. The order of the calls
  // below therefore decides which text setTexts gives to which field. The button is added without
  // this helper and has no entry in labels_.
  auto labelled = [&](QWidget* field, int width) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel;
    setTextStyle(caption, TextRole::labelMedium);
    labels_.append(caption);
    column->addWidget(caption);
    field->setFixedWidth(width);
    column->addWidget(field);
    flow->addWidget(box);
  };
  number_ = new QLineEdit;
  number_->setObjectName(QStringLiteral("filterNumber"));
  labelled(number_, 180);
  partner_ = new QComboBox;
  partner_->setObjectName(QStringLiteral("filterPartner"));
  labelled(partner_, 240);
  from_ = dateField();
  from_->setObjectName(QStringLiteral("filterDateFrom"));
  labelled(from_, 150);
  to_ = dateField();
  to_->setObjectName(QStringLiteral("filterDateTo"));
  labelled(to_, 150);
  amountFrom_ = new QLineEdit;
  amountFrom_->setObjectName(QStringLiteral("filterAmountFrom"));
  amountFrom_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  labelled(amountFrom_, 120);
  amountTo_ = new QLineEdit;
  amountTo_->setObjectName(QStringLiteral("filterAmountTo"));
  amountTo_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  labelled(amountTo_, 120);
  enteredBy_ = new QLineEdit;
  enteredBy_->setObjectName(QStringLiteral("filterEnteredBy"));
  labelled(enteredBy_, 160);
  clear_ = new QPushButton;
  clear_->setObjectName(QStringLiteral("filterClear"));
  clear_->setProperty("variant", "text");
  flow->addWidget(clear_);

  // The signals are connected only after the fields have their starting values, so building the
  // bar reports nothing.
  for (QLineEdit* field : {number_, amountFrom_, amountTo_, enteredBy_})
    connect(field, &QLineEdit::textChanged, this, [this] { changed(); });
  connect(partner_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
  connect(from_, &QDateEdit::dateChanged, this, [this] { changed(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { changed(); });
  connect(clear_, &QPushButton::clicked, this, [this] { clearAll(); });
}

void ColumnFilterBar::setTexts(const AppL10n& l10n) {
  const QString dot = QStringLiteral(" · ");
  // One caption per labelled() call in the constructor, in the same order. A field added there
  // needs its text at the same place here, as the loop below indexes this list by label position.
  const QStringList captions{texts::numberField.in(l10n),
                             (kind_ == InvoiceKind::sale ? texts::customerField : texts::supplierField).in(l10n),
                             texts::dateWord.in(l10n) + dot + texts::fromWord.in(l10n).toLower(),
                             texts::dateWord.in(l10n) + dot + texts::toWord.in(l10n).toLower(),
                             texts::amountWord.in(l10n) + dot + texts::fromWord.in(l10n).toLower(),
                             texts::amountWord.in(l10n) + dot + texts::toWord.in(l10n).toLower(),
                             texts::enteredBy.in(l10n)};
  for (int i = 0; i < labels_.size(); ++i) labels_[i]->setText(captions[i]);
  clear_->setText(texts::clear.in(l10n));
  // Item 0 stands for every partner. It may be missing, or already added without a text by
  // setPartners, so it is created only when needed and renamed on each language change.
  if (partner_->count() == 0) partner_->addItem(QString());
  partner_->setItemText(0, texts::all.in(l10n));
}

void ColumnFilterBar::setPartners(const QList<Partner>& partners) {
  QList<Partner> sorted = partners;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Partner& a, const Partner& b) { return QString::compare(a.name, b.name) < 0; });
  QList<QString> ids;
  for (const Partner& partner : sorted) ids.append(partner.id);
  // The same ids in the same order leave the combo box alone, which spares a rebuild while the
  // user may be working with it.
  if (ids == partnerIds_) return;
  // clear, addItem and setCurrentIndex all move the current index; without quiet_ each move would
  // run changed() and could overwrite the chosen partner with none before it is looked up below.
  quiet_ = true;
  const QString all = partner_->count() > 0 ? partner_->itemText(0) : QString();
  partner_->clear();
  partner_->addItem(all);
  for (const Partner& partner : sorted) partner_->addItem(partner.name);
  partnerIds_ = ids;
  // Combo positions are one higher than those in partnerIds_, because of item 0. With ids a, b, c
  // and b chosen, indexOf gives 1 and item 2 is selected; without a match -1 becomes item 0.
  const int chosen = values_.partnerId ? static_cast<int>(partnerIds_.indexOf(*values_.partnerId)) : -1;
  partner_->setCurrentIndex(chosen + 1);
  quiet_ = false;
}

void ColumnFilterBar::changed() {
  if (quiet_) return;
  // Item 0 and the -1 of an empty combo box both mean no partner filter; item 3 reads
  // partnerIds_[2].
  const int partner = partner_->currentIndex();
  values_ = ColumnFilterValues{
      .number = number_->text(),
      .partnerId = partner > 0 && partner - 1 < partnerIds_.size() ? std::optional(partnerIds_[partner - 1])
                                                                   : std::optional<QString>(),
      .from = dateOf(from_),
      .to = dateOf(to_),
      .amountFrom = amountBound(amountFrom_->text()),
      .amountTo = amountBound(amountTo_->text()),
      .enteredBy = enteredBy_->text(),
  };
  onChanged_(values_);
}

// Resets all the fields in silence and then calls changed() once, so the callback gets one empty
// set of values instead of one call per field.
void ColumnFilterBar::clearAll() {
  quiet_ = true;
  for (QLineEdit* field : {number_, amountFrom_, amountTo_, enteredBy_}) field->clear();
  partner_->setCurrentIndex(0);
  from_->setDate(kNoDate);
  to_->setDate(kNoDate);
  quiet_ = false;
  changed();
}

void ColumnFilterBar::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps the 1-wide outline inside the widget: at a width of 100 the line is
  // centred on 0.5 and 99.5 and covers the outermost pixels fully.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.setPen(QPen(theme.colors().outlineVariant, 1));
  painter.setBrush(theme.colors().surfaceContainerLowest);
  painter.drawPath(shape);
}

}  // namespace vt
