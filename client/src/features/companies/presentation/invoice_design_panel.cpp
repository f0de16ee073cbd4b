/*
 * Draws and runs the controls for an invoice's look: miniature layouts, two colour rows, a logo
 * switch with a size slider, and a signature switch. Changes travel in a circle. A control calls
 * emitChange(), which hands a changed copy of the design to the owner, and the owner gives the
 * accepted design back through setDesign(), where refresh() sets the controls from it. The panel
 * does not store its own change, so that way back is needed before the next one. The updating flag
 * keeps the slider from reporting values the panel sets itself.
 */
#include "features/companies/presentation/invoice_design_panel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/invoice_design_views.h"
#include "features/companies/letterhead_card.h"
#include "platform/theme/app_theme.h"
#include "ui/app_switch.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {

namespace {

namespace texts = companies_texts::design;

// The three values belong together: 28 plus four steps of 11 is 72. nearestStop() also has the
// four steps written into its clamp, so a change here must be matched there.
constexpr int kFirstStop = 28;
constexpr int kStopStep = 11;
constexpr int kLastStop = 72;

// The ring around every colour choice: the text colour at a third, so a
// colour close to the page's own still shows in either theme.
QColor ringColour(const AppTheme& theme) { return withOpacity(theme.colors().onSurface, 0.35); }

// A miniature page of one layout in the current accent colour.
class LayoutChoice : public QAbstractButton {
 public:
  LayoutChoice(QString key, QString label, QWidget* parent) : QAbstractButton(parent), key_(std::move(key)) {
    setText(label);
    setObjectName(QStringLiteral("layoutChoice_") + key_);
    setCursor(Qt::PointingHandCursor);
    // The height is a 4 pixel gap, the 84 pixel page and 30 pixels for the caption, 118 in all;
    // paintEvent() uses the same measures.
    setFixedSize(96, 4 + 84 + 30);
  }
  void present(QColor accent, bool selected) {
    accent_ = accent;
    selected_ = selected;
    setChecked(selected);
    update();
  }
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ColorScheme& colors = AppTheme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in the width, so the page starts at x 16, with 4 pixels free above it for the
    // selection halo.
    const QRectF page((width() - 64) / 2.0, 4, 64, 84);
    if (selected_) {
      painter.fillRect(page.adjusted(-4, -4, 4, 4), withOpacity(colors.primary, 0.12));
    }
    painter.fillRect(page, Qt::white);
    const QColor grey(0xC9, 0xCE, 0xD2);
    qreal y = page.top() + 8;
    const qreal x = page.left() + 8;
    // Each layout differs in where the accent goes: a strip across the top for band, a short dash
    // above the heading for minimal, the heading bar itself for classic. Band and minimal also
    // move the following bars down 8 pixels, from y 12 to y 20.
    if (key_ == u"band") {
      painter.fillRect(QRectF(page.left(), page.top(), page.width(), 10), accent_);
      y = page.top() + 16;
    }
    if (key_ == u"minimal") {
      painter.fillRect(QRectF(x, y, 14, 2), accent_);
      y += 8;
    }
    painter.fillRect(QRectF(x, y, 22, 4), key_ == u"classic" ? accent_ : grey);
    y += 10;
    // Four text lines, the last one shorter, like the end of a paragraph.
    for (int i = 0; i < 4; ++i) {
      painter.fillRect(QRectF(x, y, i == 3 ? 22 : 46, 3), grey);
      y += 7;
    }
    QPen pen(selected_ ? colors.primary : colors.outlineVariant, selected_ ? 2 : 1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half a pixel outwards puts the frame around the page's edge instead of over its content.
    painter.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setPen(colors.onSurface);
    painter.setFont(AppTheme::of(this).text(TextRole::labelMedium).font);
    // The caption box runs from 94 to 118, the bottom edge of the fixed size, so a taller font
    // would be cut off.
    painter.drawText(QRectF(0, 94, width(), 24), Qt::AlignHCenter | Qt::AlignTop, text());
  }

 private:
  QString key_;
  QColor accent_;
  bool selected_ = false;
};

// A round colour button that paints its own state: a thin ring at rest, and a thicker outer ring
// with a white tick when it is the current colour. A click does not mark it; ColorRow::setValue()
// does that once the owner has taken the colour.
class Swatch : public QAbstractButton {
 public:
  Swatch(std::uint32_t value, QWidget* parent) : QAbstractButton(parent), value_(value) {
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("swatch_") + ColorRow::hexOf(value));
  }
  void setCurrent(bool current) {
    current_ = current;
    setChecked(current);
    update();
  }
  std::uint32_t value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // fromRgba() reads the top byte as opacity, so a value without FF there would be painted
    // see-through.
    const QColor colour = QColor::fromRgba(value_);
    painter.setPen(QPen(ringColour(AppTheme::of(this)), 1));
    painter.setBrush(colour);
    // The inset leaves a 27 pixel disc in the 34 pixel button, with room around it for the ring of
    // the current colour.
    painter.drawEllipse(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    if (!current_) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(AppTheme::of(this).colors().onSurface, 2));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    QPainterPath tick;
    tick.moveTo(11, 17.5);
    tick.lineTo(15, 21.5);
    tick.lineTo(23, 13);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
  }

 private:
  std::uint32_t value_;
  bool current_ = false;
};

// The dot at the end of the hex field, ringed like the swatches.
class ColourDot : public QWidget {
 public:
  explicit ColourDot(QWidget* parent) : QWidget(parent) { setFixedSize(16, 16); }
  void setColour(QColor colour) {
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour_);
    painter.setPen(QPen(ringColour(AppTheme::of(this)), 1));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  QColor colour_;
};

}  // namespace

// The mask drops the opacity byte, so 0xFF136F4B gives "136F4B". The zero padding matters for dark
// colours: black would otherwise come out as "0" and not fill the six places.
QString ColorRow::hexOf(std::uint32_t value) {
  return QStringLiteral("%1").arg(value & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

ColorRow::ColorRow(const QString& title, const QString& hexLabel, std::vector<std::uint32_t> palette,
                   std::uint32_t value, std::function<void(std::uint32_t)> onChanged, QWidget* parent)
    : QWidget(parent), palette_(std::move(palette)), value_(value), onChanged_(std::move(onChanged)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(makeLabel(title, TextRole::titleSmall, this));
  // The swatches and the hex field wrap onto a further row on a narrow
  // form; the swatches stand level with the field.
  auto* rowHost = new QWidget(this);
  auto* row = new FlowLayout(rowHost, 6);
  for (std::uint32_t colour : palette_) {
    auto* swatch = new Swatch(colour, this);
    // The click only reports the colour. The row's value and marks follow when the owner calls
    // setValue().
    connect(swatch, &QAbstractButton::clicked, this, [this, colour] {
      if (onChanged_) onChanged_(colour);
    });
    swatches_.push_back(swatch);
    row->addWidget(swatch);
    row->setAlignment(swatch, Qt::AlignBottom);
  }
  auto* hex = new QWidget(this);
  hex->setFixedWidth(150);
  auto* hexColumn = new QVBoxLayout(hex);
  hexColumn->setContentsMargins(0, 0, 0, 0);
  hexColumn->setSpacing(2);
  auto* caption = makeLabel(hexLabel, TextRole::labelSmall, hex);
  setTone(caption, QStringLiteral("muted"));
  hexColumn->addWidget(caption);
  auto* hexRow = new QHBoxLayout;
  hexRow->setContentsMargins(0, 0, 0, 0);
  hexRow->setSpacing(4);
  hexColumn->addLayout(hexRow);
  auto* hash = makeLabel(QStringLiteral("#"), TextRole::bodyMedium, hex);
  setTone(hash, QStringLiteral("muted"));
  field_ = new QLineEdit(hexOf(value_), hex);
  field_->setObjectName(QStringLiteral("hexField"));
  field_->setMaxLength(6);
  field_->setAccessibleName(hexLabel);
  auto* dot = new ColourDot(hex);
  dot->setColour(QColor::fromRgba(value_));
  dot->setObjectName(QStringLiteral("hexDot"));
  dot_ = dot;
  hexRow->addWidget(hash);
  hexRow->addWidget(field_, 1);
  hexRow->addWidget(dot_);
  row->addWidget(hex);
  column->addWidget(rowHost);
  // textEdited fires for the user's typing but not for setText(), so the rewrites in setValue()
  // and edited() do not come back here as new input.
  connect(field_, &QLineEdit::textEdited, this, &ColorRow::edited);
  // The field already shows this value; the call is there to mark the matching swatch.
  setValue(value_);
}

// Takes hex digits out of what was typed and reports a colour once there are six. Typing "12G"
// leaves "12" in the field and reports nothing.
void ColorRow::edited(const QString& text) {
  QString digits;
  for (QChar c : text) {
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')) digits += c;
  }
  if (digits != text) {
    // Read before setText(), which moves the cursor to the end, and then limited to the new
    // length, as dropping characters can leave the old position past the text.
    const int cursor = field_->cursorPosition();
    field_->setText(digits);
    field_->setCursorPosition(std::min<int>(cursor, static_cast<int>(digits.size())));
  }
  // A partly typed colour stays in the field without touching the design.
  if (digits.size() != 6) return;
  // The digits carry no opacity, so full opacity is added: "136f4b" becomes 0xFF136F4B, the same
  // form as the palette entries.
  const std::uint32_t colour = digits.toUInt(nullptr, 16) | 0xFF000000u;
  if (onChanged_) onChanged_(colour);
}

void ColorRow::setValue(std::uint32_t value) {
  const bool changed = value != value_;
  value_ = value;
  // The field is rewritten only when the value really changes. A half-typed "12F" thus survives a
  // refresh caused by another control, while an accepted "136f4b" is turned into upper case.
  if (changed && field_->text() != hexOf(value)) field_->setText(hexOf(value));
  // The cast holds because the constructor puts a ColourDot here; the header knows just a QWidget,
  // since the class is local to this source.
  static_cast<ColourDot*>(dot_)->setColour(QColor::fromRgba(value));
  for (QWidget* widget : swatches_) {
    auto* swatch = static_cast<Swatch*>(widget);
    // Compares the full 32 bits. A colour from outside the palette leaves every swatch unmarked.
    swatch->setCurrent(swatch->value() == value);
  }
}

// The entries are fully opaque, like the colours edited() builds, so typing a palette colour by
// hand marks its swatch too.
const std::vector<std::uint32_t>& InvoiceDesignPanel::accentPalette() {
  static const std::vector<std::uint32_t> palette{0xFFC9A227, 0xFF136F4B, 0xFF17212E, 0xFF2454DA,
                                                  0xFF087F75, 0xFFB91C1C, 0xFF7C3AED, 0xFF6B7280};
  return palette;
}

// No entry also appears in the accent palette, which keeps the swatches' object names distinct
// across the two rows.
const std::vector<std::uint32_t>& InvoiceDesignPanel::inkPalette() {
  static const std::vector<std::uint32_t> palette{0xFF17211C, 0xFF000000, 0xFF1F2937, 0xFF1E3A5F,
                                                  0xFF3B2F2F, 0xFF14532D, 0xFF4A044E, 0xFF4B5563};
  return palette;
}

// Rounds to the closest step and clamps the step, not the size. For 45 the step is 17 / 11, about
// 1.5, which rounds to 2 and gives 50; for 100 the step 7 is clamped to 4 and gives 72; sizes
// below 28 give 28.
int InvoiceDesignPanel::nearestStop(double size) {
  const long step = std::lround((size - kFirstStop) / kStopStep);
  return static_cast<int>(std::clamp<long>(step, 0, 4)) * kStopStep + kFirstStop;
}

InvoiceDesignPanel::InvoiceDesignPanel(InvoiceDesign design, std::function<void(InvoiceDesign)> onChanged,
                                       bool hasLogo, const AppL10n& l10n, QWidget* parent)
    : QWidget(parent), design_(std::move(design)), hasLogo_(hasLogo), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("invoiceDesignPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);

  auto* layoutBlock = new QVBoxLayout;
  layoutBlock->setSpacing(8);
  layoutBlock->addWidget(makeLabel(texts::layout.in(l10n), TextRole::titleSmall, this));
  auto* choices = new QHBoxLayout;
  choices->setSpacing(12);
  const std::pair<const char*, InlineText> keys[] = {
      {"classic", texts::classic}, {"band", texts::band}, {"minimal", texts::minimal}};
  for (const auto& [key, label] : keys) {
    auto* choice = new LayoutChoice(QString::fromLatin1(key), label.in(l10n), this);
    const QString layout = QString::fromLatin1(key);
    // Names just the field that changes; emitChange() applies it to a copy of the present design.
    // The key is copied into a string for the lambda to own.
    connect(choice, &QAbstractButton::clicked, this, [this, layout] { emitChange({.layout = layout}); });
    layouts_.push_back(choice);
    choices->addWidget(choice);
  }
  choices->addStretch(1);
  layoutBlock->addLayout(choices);
  column->addLayout(layoutBlock);

  accent_ = new ColorRow(texts::accent.in(l10n), texts::hex.in(l10n), accentPalette(), design_.accent,
                         [this](std::uint32_t value) { emitChange({.accent = value}); }, this);
  accent_->setObjectName(QStringLiteral("accentRow"));
  column->addWidget(accent_);
  ink_ = new ColorRow(texts::ink.in(l10n), texts::hex.in(l10n), inkPalette(), design_.ink,
                      [this](std::uint32_t value) { emitChange({.ink = value}); }, this);
  ink_->setObjectName(QStringLiteral("inkRow"));
  column->addWidget(ink_);

  showLogo_ = new AppToggleRow(texts::showLogo.in(l10n), {}, design_.showLogo,
                               [this](bool value) { emitChange({.showLogo = value}); }, true, this);
  showLogo_->setObjectName(QStringLiteral("showLogoRow"));
  column->addWidget(showLogo_);

  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(makeLabel(texts::logoSize.in(l10n), TextRole::bodyMedium, this));
  size_ = new QSlider(Qt::Horizontal, this);
  size_->setObjectName(QStringLiteral("logoSizeSlider"));
  size_->setRange(kFirstStop, kLastStop);
  size_->setSingleStep(kStopStep);
  size_->setPageStep(kStopStep);
  size_->setTickInterval(kStopStep);
  size_->setTickPosition(QSlider::TicksBelow);
  sizeRow->addWidget(size_, 1);
  sizeValue_ = makeLabel({}, TextRole::labelLarge, this);
  sizeValue_->setObjectName(QStringLiteral("logoSizeValue"));
  sizeValue_->setMinimumWidth(28);
  sizeRow->addWidget(sizeValue_);
  column->addLayout(sizeRow);
  // Connected after setRange(), which lifts the slider from 0 to 28 and would otherwise report a
  // change during construction.
  connect(size_, &QSlider::valueChanged, this, [this](int value) {
    if (updating_) return;
    const int stop = nearestStop(value);
    // A value between stops is moved to the nearest one, say 45 to 50. That setValue() enters this
    // lambda again, and the flag makes the inner call return, so the owner hears of 50 once.
    if (stop != value) {
      updating_ = true;
      size_->setValue(stop);
      updating_ = false;
    }
    emitChange({.logoSize = static_cast<double>(stop)});
  });

  signatures_ = new AppToggleRow(texts::signatures.in(l10n), {}, design_.showSignatures,
                                 [this](bool value) { emitChange({.showSignatures = value}); }, true, this);
  signatures_->setObjectName(QStringLiteral("signaturesRow"));
  column->addWidget(signatures_);
  column->addStretch(1);
  refresh();
}

// Replaces what later changes are built on. The change callback is not called from here, so an
// owner may call this from inside it.
void InvoiceDesignPanel::setDesign(InvoiceDesign design, bool hasLogo) {
  design_ = std::move(design);
  hasLogo_ = hasLogo;
  refresh();
}

// design_ stays as it was. If the owner did not hand the result back, a second change would start
// from the old design and lose the first.
void InvoiceDesignPanel::emitChange(const InvoiceDesignChanges& changes) {
  if (onChanged_) onChanged_(design_.copyWith(changes));
}

void InvoiceDesignPanel::refresh() {
  // Setting the slider below emits valueChanged. Without the flag a stored size of 45 would snap
  // to 50 and be reported as an edit just by being shown.
  updating_ = true;
  const QColor accent = QColor::fromRgba(design_.accent);
  for (QWidget* widget : layouts_) {
    auto* choice = static_cast<LayoutChoice*>(widget);
    // The layout is matched through the object name given in the constructor; a layout with
    // another key leaves all three choices unselected.
    choice->present(accent, choice->objectName() == QStringLiteral("layoutChoice_") + design_.layout);
  }
  accent_->setValue(design_.accent);
  ink_->setValue(design_.ink);
  showLogo_->setValue(design_.showLogo);
  showLogo_->setEnabled(hasLogo_);
  // A stored size between the stops shows where it lies; outside the range
  // the slider stands at its end.
  size_->setValue(static_cast<int>(std::lround(std::clamp(design_.logoSize, double(kFirstStop), double(kLastStop)))));
  // The size matters only while a logo exists and is switched on.
  size_->setEnabled(hasLogo_ && design_.showLogo);
  // Shows the stored size without the slider's limits, so a size of 80 reads "80" while the handle
  // stands at 72.
  sizeValue_->setText(QString::number(std::lround(design_.logoSize)));
  signatures_->setValue(design_.showSignatures);
  updating_ = false;
}

}  // namespace vt

namespace vt {

// Returns a plain QWidget, so a caller can place the card without knowing its class. The parent,
// if given, owns it.
QWidget* makeLetterheadCard(ProviderContainer& container, const Company& company, QWidget* parent) {
  return new LetterheadCard(container, company, parent);
}

// The widget type returned has no setDesign(); a caller who needs to hand designs back must reach
// the panel's own type.
QWidget* makeInvoiceDesignPanel(const InvoiceDesign& design, std::function<void(InvoiceDesign)> onChanged,
                                bool hasLogo, const AppL10n& l10n, QWidget* parent) {
  return new InvoiceDesignPanel(design, std::move(onChanged), hasLogo, l10n, parent);
}

// Passes on the whole company, not a design alone, so the caller puts the new design into the
// company first.
Future<bool> saveCompanyDesign(ProviderContainer& container, Company company) {
  return container.notifier(companiesControllerProvider).saveCompany(std::move(company));
}

}  // namespace vt
