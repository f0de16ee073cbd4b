/*
 * Builds the parts of the invoice editor that depend on the document type: the type chips, the
 * import costing card and the export shipment card. Each card keeps its own copy of the data it
 * edits. An edit goes from the field's callback through change(), which replaces that copy and
 * hands the whole new value to the owner's callback. The import card also holds the invoice lines,
 * because its figures depend on both; new lines or an edited cost redraw the same totals block.
 */
#include "features/invoices/presentation/editor/doc_type_blocks.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "features/invoices/invoice_editor_texts.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/invoices/presentation/editor/editor_fields.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"

namespace vt {
namespace texts = invoice_editor_texts;
namespace {

// Zero gives an empty text, so an amount not filled in starts as a blank field and not as a zero
// the user has to delete first.
QString amountText(double value) { return value == 0 ? QString() : formatNumber(value, 2); }

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  return line;
}

}  // namespace

// Keeps no state of its own: the chosen type and the callback go straight to the chips. The chips
// follow the order of docTypesForKind.
DocTypeSelector::DocTypeSelector(InvoiceKind kind, DocType current, std::function<void(DocType)> onChanged,
                                 const AppL10n& l10n, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("docTypeSelector"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  QLabel* caption = captionLabel(texts::docType.in(l10n).toUpper());
  // font() returns a const reference, so the spacing is set on a copy and takes effect with
  // setFont.
  QFont font = caption->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
  caption->setFont(font);
  column->addWidget(caption);
  QList<FilterChips<DocType>::Option> options;
  for (DocType type : docTypesForKind(kind)) options.append({type, docTypeLabel(type, l10n)});
  auto* chips = new FilterChips<DocType>(options, current, std::move(onChanged));
  // Chips and options are paired by index, which relies on the chips standing in the order of the
  // options; the double bound keeps the loop inside both lists. The name is built from toName and
  // not from the label, so it is the same in every language.
  for (int i = 0; i < chips->chips().size() && i < options.size(); ++i)
    chips->chips()[i]->setObjectName(QStringLiteral("docType:") + toName(options[i].first));
  column->addWidget(chips);
}

// The parameters are moved into the members before the body runs, so the body must read costing_
// and lines_, not the emptied parameters. l10n is kept as a reference for later refreshes and has
// to outlive the card.
ImportCostingCard::ImportCostingCard(ImportCosting costing, std::vector<InvoiceLine> lines,
                                     std::function<void(ImportCosting)> onChanged, const AppL10n& l10n,
                                     QWidget* parent)
    : QWidget(parent),
      costing_(std::move(costing)),
      lines_(std::move(lines)),
      onChanged_(std::move(onChanged)),
      l10n_(l10n) {
  setObjectName(QStringLiteral("importCostingCard"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(makeLabel(texts::importTitle.in(l10n), TextRole::titleMedium));
  QLabel* hint = makeLabel(texts::importHint.in(l10n), TextRole::bodySmall);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* fieldsHost = new QWidget;
  auto* fields = new FlowLayout(fieldsHost, 12);
  // Each callback names the one member its field edits. The number is stored trimmed, while the
  // field keeps the blanks as typed.
  fields->addWidget(captioned(captionLabel(texts::dudNumber.in(l10n)),
                              textField(QStringLiteral("importDud"), costing_.dudNumber,
                                        [this](const QString& text) { change({.dudNumber = text.trimmed()}); }),
                              150));
  fields->addWidget(captioned(
      captionLabel(texts::dudDate.in(l10n)),
      dateField(QStringLiteral("importDudDate"), costing_.dudDate, [this](const QDate& day) { change({.dudDate = day}); }, invoiceDates()),
      150));
  fields->addWidget(captioned(captionLabel(texts::supplierInvoiceDate.in(l10n)),
                              dateField(QStringLiteral("importSupplierDate"), costing_.supplierInvoiceDate,
                                        [this](const QDate& day) { change({.supplierInvoiceDate = day}); }, invoiceDates()),
                              190));
  fields->addWidget(captioned(captionLabel(texts::rate.in(l10n)),
                              textField(
                                  QStringLiteral("importRate"), formatNumber(costing_.rate, 4),
                                  [this](const QString& text) {
                                    // A rate that is zero, negative or not a number becomes 1.0,
                                    // so the costing does not receive a zero rate while the field
                                    // is being retyped: 0 is stored as 1.0, 0.85 stays 0.85. The
                                    // field's own text is left alone.
                                    const double rate = parseAmount(text);
                                    change({.rate = rate > 0 ? rate : 1.0});
                                  },
                                  true),
                              120));
  using Setter = std::function<ImportCostingChanges(double)>;
  // One row for each plain amount: object name, caption, starting value, and a function that wraps
  // a number in a change of that single member. A new amount needs a row here and no further
  // widget code.
  const std::vector<std::tuple<const char*, const InlineText*, double, Setter>> amounts{
      {"importTransport", &texts::transport, costing_.transport, [](double v) { return ImportCostingChanges{.transport = v}; }},
      {"importSurcharge", &texts::surcharge, costing_.surcharge, [](double v) { return ImportCostingChanges{.surcharge = v}; }},
      {"importDutyPercent", &texts::dutyPercent, costing_.dutyPercent,
       [](double v) { return ImportCostingChanges{.dutyPercent = v}; }},
      {"importDutyAmount", &texts::dutyAmount, costing_.dutyAmount,
       [](double v) { return ImportCostingChanges{.dutyAmount = v}; }},
      {"importExcise", &texts::excise, costing_.excise, [](double v) { return ImportCostingChanges{.excise = v}; }},
      {"importAfterCosts", &texts::afterCosts, costing_.afterCosts,
       [](double v) { return ImportCostingChanges{.afterCosts = v}; }},
  };
  // The callback captures the setter by value, because the table is gone once the constructor ends
  // while the fields live on.
  for (const auto& [name, label, value, setter] : amounts)
    fields->addWidget(captioned(captionLabel(label->in(l10n)),
                                textField(
                                    QString::fromLatin1(name), amountText(value),
                                    [this, setter](const QString& text) { change(setter(parseAmount(text))); }, true),
                                140));
  column->addWidget(fieldsHost);
  column->addWidget(divider());
  // Must exist before refreshTotals() runs, since the first call adds the totals block to it.
  totalsHost_ = new QVBoxLayout;
  column->addLayout(totalsHost_);
  refreshTotals();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AppCard(body));
}

// The owner is not called back: the lines came from outside and the costing it holds has not
// changed.
void ImportCostingCard::setLines(std::vector<InvoiceLine> lines) {
  lines_ = std::move(lines);
  refreshTotals();
}

// The costing is replaced first, so both the totals and the owner see the new value. The owner
// gets the full costing, not just the edited member.
void ImportCostingCard::change(const ImportCostingChanges& changes) {
  costing_ = costing_.copyWith(changes);
  refreshTotals();
  if (onChanged_) onChanged_(costing_);
}

// Works on the result of remembering() for the current lines and leaves costing_ as it was, so a
// refresh alone changes nothing the owner is later given. Excise is shown as entered; the other
// figures are worked out over the lines.
void ImportCostingCard::refreshTotals() {
  const ImportCosting costing = costing_.remembering(lines_);
  const QList<TotalsLine> lines{
      {texts::supplierValue.in(l10n_), formatMoney(costing.supplierValue(lines_))},
      {texts::customsBase.in(l10n_), formatMoney(costing.customsBase(lines_))},
      {texts::duty.in(l10n_), formatMoney(costing.duty(lines_))},
      {texts::excise.in(l10n_), formatMoney(costing.excise)},
      {texts::landedCost.in(l10n_), formatMoney(costing.landedCost(lines_)), true},
      {texts::vatAtCustoms.in(l10n_), formatMoney(costing.vat(lines_))},
      {texts::valueWithVat.in(l10n_), formatMoney(costing.grossWithVat(lines_)), true},
  };
  // From the second call on, the existing block takes the new figures. Creating one each time
  // would stack blocks in the layout.
  if (totals_) {
    totals_->setLines(lines);
    return;
  }
  totals_ = new TotalsBlock(lines);
  totals_->setObjectName(QStringLiteral("importTotals"));
  totalsHost_->addWidget(totals_);
}

// The texts are needed only while the card is built, so unlike the import card this one keeps no
// reference to l10n. The fields read shipment_, as the parameter has been moved from.
ExportShipmentCard::ExportShipmentCard(ExportShipment shipment, std::function<void(ExportShipment)> onChanged,
                                       const AppL10n& l10n, QWidget* parent)
    : QWidget(parent), shipment_(std::move(shipment)), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("exportShipmentCard"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(makeLabel(texts::exportTitle.in(l10n), TextRole::titleMedium));
  auto* fieldsHost = new QWidget;
  auto* fields = new FlowLayout(fieldsHost, 12);
  fields->addWidget(captioned(captionLabel(texts::dudNumber.in(l10n)),
                              textField(QStringLiteral("exportDud"), shipment_.dudNumber,
                                        [this](const QString& text) { change({.dudNumber = text.trimmed()}); }),
                              150));
  fields->addWidget(captioned(captionLabel(texts::dudDate.in(l10n)),
                              dateField(QStringLiteral("exportDudDate"), shipment_.dudDate,
                                        [this](const QDate& day) { change({.dudDate = day}); }, invoiceDates()),
                              150));
  // A weight of zero starts blank through amountText; an edit stores whatever parseAmount makes of
  // the text.
  fields->addWidget(captioned(captionLabel(texts::netWeight.in(l10n)),
                              textField(
                                  QStringLiteral("exportNetWeight"), amountText(shipment_.netWeight),
                                  [this](const QString& text) { change({.netWeight = parseAmount(text)}); }, true),
                              140));
  fields->addWidget(captioned(captionLabel(texts::grossWeight.in(l10n)),
                              textField(
                                  QStringLiteral("exportGrossWeight"), amountText(shipment_.grossWeight),
                                  [this](const QString& text) { change({.grossWeight = parseAmount(text)}); }, true),
                              140));
  fields->addWidget(captioned(captionLabel(texts::packages.in(l10n)),
                              textField(
                                  QStringLiteral("exportPackages"), amountText(shipment_.packages),
                                  [this](const QString& text) {
                                    // Packages are whole numbers. Rounding takes halves away from
                                    // zero, so 2.5 is stored as 3 and 2.4 as 2; the cast alone
                                    // would cut 2.9 down to 2.
                                    change({.packages = static_cast<int>(std::round(parseAmount(text)))});
                                  },
                                  true),
                              110));
  fields->addWidget(captioned(captionLabel(texts::plate.in(l10n)),
                              textField(QStringLiteral("exportPlate"), shipment_.plate,
                                        [this](const QString& text) { change({.plate = text.trimmed()}); }),
                              130));
  fields->addWidget(captioned(captionLabel(texts::container.in(l10n)),
                              textField(QStringLiteral("exportContainer"), shipment_.container,
                                        [this](const QString& text) { change({.container = text.trimmed()}); }),
                              150));
  column->addWidget(fieldsHost);
  // The zero rate is fixed text, not read from the shipment or the lines.
  QLabel* note = makeLabel(texts::vat.in(l10n) + QStringLiteral(": 0 %"), TextRole::bodySmall);
  setTone(note, QStringLiteral("muted"));
  column->addWidget(note);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AppCard(body));
}

// There are no derived figures to refresh here, so the new shipment goes straight to the owner, if
// a callback was given.
void ExportShipmentCard::change(const ExportShipmentChanges& changes) {
  shipment_ = shipment_.copyWith(changes);
  if (onChanged_) onChanged_(shipment_);
}

}  // namespace vt
