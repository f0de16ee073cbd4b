/*
 * Shows the chosen partner in a box that looks and behaves like a form input, and opens the
 * partner dialog on a click or key press. A choice flows from the dialog through choose(), first
 * to the form's callback and then into value_, while the form's own setValue() does not call back.
 * The error label doubles as state: its being hidden or shown decides the border colour in
 * paintEvent() and whether refresh() translates the message. makePartnerPicker wraps the field in
 * a handle of plain functions, so users of the handle need not know the class.
 */
#include "features/partners/presentation/partner_picker_field.h"
#include "features/partners/partner_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "features/partners/partners_texts.h"
#include "features/partners/presentation/partner_dialog.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/form_sheet.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = partners_texts;

Future<std::optional<Partner>> showPartnerDialog(QWidget* context, ProviderContainer& container, bool isSale) {
  return showFormSheet<Partner>(
      context, container,
      [&container, isSale](CloseForm<Partner> close) -> QWidget* { return new PartnerDialog(container, isSale, close); },
      420);
}

PartnerPickerField::PartnerPickerField(ProviderContainer& container, bool isSale,
                                       std::function<void(const Partner&)> onChanged, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), isSale_(isSale), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("partnerPicker"));
  // Lets the field be reached by Tab as well as by click; the key handling and the focus border
  // depend on it.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  box_ = new QWidget;
  // Mouse events pass through the box and its labels to the field itself, which does its own hit
  // test.
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* line = new QHBoxLayout(box_);
  line->setContentsMargins(14, 8, 12, 8);
  auto* words = new QVBoxLayout;
  words->setSpacing(0);
  caption_ = makeLabel(QString(), TextRole::labelSmall);
  setTone(caption_, QStringLiteral("muted"));
  name_ = new ElidedLabel;
  name_->setObjectName(QStringLiteral("partnerPickerName"));
  setTextStyle(name_, TextRole::bodyLarge);
  words->addWidget(caption_);
  words->addWidget(name_);
  line->addLayout(words, 1);
  auto* icon = new IconView(AppIcon{0xe8b6}, 20);
  icon->setThemeColour([](const AppTheme& theme) { return theme.colors().onSurfaceVariant; });
  line->addWidget(icon);
  column->addWidget(box_);
  error_ = makeLabel(QString(), TextRole::bodySmall);
  error_->setObjectName(QStringLiteral("partnerPickerError"));
  setTone(error_, QStringLiteral("error"));
  error_->hide();
  column->addWidget(error_);
  refresh();
}

// An untouched form shows no error. Once validate() has run, each value set from outside is judged
// again, so a message disappears when a partner arrives and comes back when it is cleared.
void PartnerPickerField::setValue(std::optional<Partner> partner) {
  value_ = std::move(partner);
  if (touched_) validate();
  refresh();
}

bool PartnerPickerField::validate() {
  touched_ = true;
  const bool ok = value_.has_value();
  error_->setText(ok ? QString() : texts::pickerRequired.in(*watcher_.container().read(appL10nProvider)));
  error_->setVisible(!ok);
  // The border is painted by hand and depends on the error, so it needs a repaint.
  update();
  return ok;
}

// The field may be destroyed while the dialog is open, and again by the callback, hence the two
// checks of `self`. Taking the value after the callback means the choice stands even if the
// callback calls setValue().
Future<void> PartnerPickerField::choose() {
  QPointer<PartnerPickerField> self(this);
  Future<std::optional<Partner>> choosing = showPartnerDialog(this, watcher_.container(), isSale_);
  const std::optional<Partner> chosen = co_await choosing;
  if (!self || !chosen) co_return;
  if (self->onChanged_) self->onChanged_(*chosen);
  if (!self) co_return;
  self->value_ = chosen;
  self->validate();
  self->refresh();
}

void PartnerPickerField::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  caption_->setText(isSale_ ? texts::pickerCustomer.in(l10n) : texts::pickerSupplier.in(l10n));
  name_->setText(value_ ? value_->name : QString());
  if (!error_->isHidden()) error_->setText(texts::pickerRequired.in(l10n));
}

void PartnerPickerField::mouseReleaseEvent(QMouseEvent* event) {
  // A release beside the box, on the error text for example, opens nothing.
  if (event->button() == Qt::LeftButton && box_->geometry().contains(event->position().toPoint())) choose();
}

void PartnerPickerField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    choose();
    // Skipping the base class keeps the handled key from travelling on to the parent widget.
    return;
  }
  QWidget::keyPressEvent(event);
}

void PartnerPickerField::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  // The half-pixel inset puts a one-pixel pen on pixel centres: a left edge at 0 is drawn along
  // 0.5 and fills exactly 0 to 1.
  outline.addRoundedRect(QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  // An error outranks focus for the colour, while focus alone decides the width.
  const QColor border = !error_->isHidden() ? theme.colors().error
                        : hasFocus()         ? theme.colors().primary
                                             : theme.colors().outline;
  painter.setPen(QPen(border, hasFocus() ? 2 : 1));
  painter.drawPath(outline);
}

}  // namespace vt

namespace vt {

// The handle's functions may outlive the widget: once it is gone, setValue does nothing and
// validate answers false.
PartnerPickerHandle makePartnerPicker(ProviderContainer& container, bool isSale,
                                      std::function<void(const Partner&)> onChanged, QWidget* parent) {
  auto* field = new PartnerPickerField(container, isSale, std::move(onChanged), parent);
  QPointer<PartnerPickerField> guarded(field);
  return PartnerPickerHandle{.widget = field,
                             .setValue =
                                 [guarded](std::optional<Partner> partner) {
                                   if (guarded) guarded->setValue(std::move(partner));
                                 },
                             .validate = [guarded] { return guarded && guarded->validate(); }};
}

}  // namespace vt
