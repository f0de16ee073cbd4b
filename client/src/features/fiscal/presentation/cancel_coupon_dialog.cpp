/*
 * Asks for a reason before a sale is cancelled and runs the cancellation while the dialog is still
 * open. The constructor builds the widgets once; redraw() then sets what is visible and enabled
 * from the day, reason_, the note and busy_. It runs on a chosen chip, a changed note and a timer
 * tick. confirm() checks the day and the answer again and calls submit_; a failure is shown and
 * the dialog stays open, a success stores decision_ and accepts. showCancelCouponDialog() wraps
 * this in a future that yields an empty value when the user backs out.
 */
#include "features/fiscal/presentation/cancel_coupon_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "features/fiscal/domain/fiscal_rules.h"
#include "features/fiscal/presentation/coupon_texts.h"
#include "platform/async/failure_of.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/color_scheme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_pill.h"
#include "ui/filter_chips.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = coupon_texts;
namespace {

// The chips are built from this list in this order, so a chip's index is also the index of its
// reason here. Reordering the list moves the chips with it and keeps the two in step.
const QList<CancelReason> kReasons{CancelReason::wrongItem, CancelReason::wrongPrice, CancelReason::customerLeft,
                                   CancelReason::duplicate, CancelReason::test,       CancelReason::other};

QLabel* wrapped(const QString& text, TextRole role) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  setTextStyle(label, role);
  return label;
}

QWidget* iconLine(AppIcon icon, const QString& text) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new IconView(icon, 18), 0, Qt::AlignTop);
  layout->addWidget(wrapped(text, TextRole::bodyMedium), 1);
  return row;
}

}  // namespace

// The first 10 is the field width, the second the number base: 123 becomes "0000000123". A number
// of more than ten digits is not cut.
QString couponNumberText(qint64 number) { return QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')); }

CancelCouponDialog::CancelCouponDialog(QWidget* parent, const AppL10n& l10n, QString userName,
                                       std::optional<FiscalCoupon> coupon, Invoice invoice, CancelSubmit submit,
                                       Clock now)
    : QDialog(parent),
      l10n_(l10n),
      invoice_(std::move(invoice)),
      coupon_(std::move(coupon)),
      submit_(std::move(submit)),
      now_(std::move(now)) {
  setObjectName(QStringLiteral("cancelCouponDialog"));
  // The day may end while the dialog is open: the next-day form then shows
  // without waiting for the user to touch it.
  auto* clock = new QTimer(this);
  clock->setObjectName(QStringLiteral("cancelDayClock"));
  // The form can lag up to 30 seconds behind the end of the day; confirm() asks for the day again,
  // which covers that gap.
  clock->setInterval(std::chrono::seconds(30));
  connect(clock, &QTimer::timeout, this, [this] { redraw(); });
  clock->start();
  // Without a coupon the dialog cancels a plain invoice, and the title, the facts and the confirm
  // button change their wording to match.
  const QString titleText = (coupon_ ? texts::cancelCouponTitle : texts::cancelInvoice).in(l10n);
  setWindowTitle(titleText);
  setFixedWidth(520);
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 20, 24, 16);
  outer->setSpacing(12);
  auto* title = new QLabel(titleText);
  title->setObjectName(QStringLiteral("cancelTitle"));
  setTextStyle(title, TextRole::titleLarge);
  outer->addWidget(title);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 8, 0);
  column->setSpacing(12);

  // The facts.
  auto* facts = new QWidget;
  auto* grid = new QGridLayout(facts);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->setColumnMinimumWidth(0, 110);
  grid->setColumnStretch(1, 1);
  QList<std::pair<QString, QString>> rows{{texts::number.in(l10n), invoice_.number}};
  if (coupon_) rows.append({texts::couponNo.in(l10n), couponNumberText(coupon_->couponId)});
  // An invoice carries only a date, so without a coupon the start of that day stands in for the
  // time of issue.
  rows.append({texts::date.in(l10n),
               coupon_ ? formatDateTime(coupon_->issuedAt) : formatDateTime(invoice_.date.startOfDay())});
  rows.append({texts::total.in(l10n), formatMoney(invoice_.gross())});
  if (!invoice_.cashier.isEmpty()) rows.append({texts::cashier.in(l10n), invoice_.cashier});
  // Optional rows were left out while the list was built, so the list index serves as the grid row
  // and no gaps appear.
  for (int r = 0; r < rows.size(); ++r) {
    auto* caption = new QLabel(rows[r].first);
    setTextStyle(caption, TextRole::bodySmall);
    caption->setFixedWidth(110);
    auto* value = new QLabel(rows[r].second);
    value->setObjectName(QStringLiteral("cancelFact"));
    value->setFont(mono);
    grid->addWidget(caption, r, 0);
    grid->addWidget(value, r, 1);
  }
  column->addWidget(facts);

  // The banner of another day.
  otherDay_ = new QFrame;
  otherDay_->setObjectName(QStringLiteral("cancelOtherDay"));
  // The selectors use the object name, so the background stays on the banner and does not spread
  // to its children, while the text colour reaches the labels inside it.
  otherDay_->setStyleSheet(QStringLiteral("#cancelOtherDay { background: %1; border-radius: 12px; } "
                                          "#cancelOtherDay QLabel { color: %2; }")
                               .arg(theme.colors().errorContainer.name(), theme.colors().onErrorContainer.name()));
  {
    auto* layout = new QHBoxLayout(otherDay_);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    auto* icon = new IconView(AppIcon{0xe14b}, 20);
    icon->setColor(theme.colors().onErrorContainer);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(wrapped(texts::otherDay.in(l10n), TextRole::bodyMedium), 1);
  }
  column->addWidget(otherDay_);

  // What the cancellation does.
  column->addWidget(wrapped(texts::whatHappens.in(l10n), TextRole::titleSmall));
  // Only a sale that has a coupon needs a cancellation coupon referring to it, so a plain invoice
  // gets no such line.
  if (coupon_) {
    auto* atk = iconLine(AppIcon{0xe8b0}, texts::atkReceives.in(l10n) + couponNumberText(coupon_->couponId) + u'.');
    atk->setObjectName(QStringLiteral("cancelAtkLine"));
    column->addWidget(atk);
  }
  // The first payment alone decides the wording. Any method other than "card", and an invoice
  // without payments, reads as cash.
  const bool byCard = !invoice_.payments.empty() && invoice_.payments.front().method == u"card";
  // The sentence is joined from parts: the amount, " goes back to the customer (", "Card" or
  // "Cash", then ")." to close the bracket that the text opens.
  auto* refund = iconLine(AppIcon{0xef63}, formatMoney(invoice_.gross()) + texts::goesBack.in(l10n) +
                                               (byCard ? texts::card : texts::cash).in(l10n) + QStringLiteral(")."));
  refund->setObjectName(QStringLiteral("cancelRefundLine"));
  column->addWidget(refund);
  column->addWidget(iconLine(AppIcon{0xe179}, texts::goodsBack.in(l10n)));
  column->addWidget(iconLine(AppIcon{0xea19}, texts::entriesRemoved.in(l10n)));
  column->addWidget(iconLine(AppIcon{0xe889}, texts::originalStays.in(l10n)));

  // The reason and the note.
  column->addWidget(wrapped(texts::reasonRecorded.in(l10n), TextRole::titleSmall));
  QStringList labels;
  for (CancelReason reason : kReasons) labels.append(reasonText(reason, l10n));
  // The row starts at -1, no chip selected, so the user has to pick a reason; reason_ stays empty
  // until then.
  reasons_ = new ChoiceChipRow(labels, -1, [this](int i) {
    reason_ = kReasons[i];
    redraw();
  });
  reasons_->setObjectName(QStringLiteral("cancelReasons"));
  column->addWidget(reasons_);
  noteCaption_ = new QLabel;
  setTextStyle(noteCaption_, TextRole::labelMedium);
  column->addWidget(noteCaption_);
  note_ = new QLineEdit;
  note_->setObjectName(QStringLiteral("cancelNote"));
  note_->setMaxLength(120);
  // Each keystroke redraws, because with the reason `other` the note decides whether the confirm
  // button is enabled.
  connect(note_, &QLineEdit::textChanged, this, [this] { redraw(); });
  column->addWidget(note_);

  // The legal note, Albanian in every language.
  auto* legal = new QWidget;
  auto* legalRow = new QHBoxLayout(legal);
  legalRow->setContentsMargins(0, 4, 0, 0);
  legalRow->setSpacing(10);
  legalRow->addWidget(new AppPill(QStringLiteral("SEF"), PillTone::accent), 0, Qt::AlignTop);
  legalRow->addWidget(wrapped(texts::legalNote.in(l10n), TextRole::bodySmall), 1);
  column->addWidget(legal);
  if (!userName.isEmpty()) {
    auto* by = wrapped(texts::recordedBy.in(l10n) + userName + u'.', TextRole::bodySmall);
    by->setObjectName(QStringLiteral("cancelRecordedBy"));
    column->addWidget(by);
  }
  column->addStretch(1);

  auto* scroller = new QScrollArea;
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidget(body);
  scroller->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget() switches the widget's background filling on, so this has to come
  // after it for the dialog's own background to show through.
  body->setAutoFillBackground(false);
  // The area grows with its content up to 600 pixels: a hint of 450 gives 458, a hint of 640 gives
  // 600 and the rest scrolls.
  scroller->setMinimumHeight(qMin(body->sizeHint().height() + 8, 600));
  outer->addWidget(scroller, 1);

  error_ = new QLabel;
  error_->setObjectName(QStringLiteral("cancelError"));
  error_->setWordWrap(true);
  setTone(error_, QStringLiteral("error"));
  error_->hide();
  outer->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* dismiss = new QPushButton(texts::dismiss.in(l10n));
  dismiss->setObjectName(QStringLiteral("cancelDismiss"));
  dismiss->setProperty("variant", "text");
  connect(dismiss, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(dismiss);
  returnItems_ = new QPushButton(texts::returnItems.in(l10n));
  returnItems_->setObjectName(QStringLiteral("cancelReturn"));
  returnItems_->setProperty("variant", "tonal");
  // Closes the dialog just as the dismiss button does and leaves decision_ empty; the return
  // itself is not started here.
  connect(returnItems_, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(returnItems_);
  confirm_ = new QPushButton((coupon_ ? texts::cancelCoupon : texts::cancelInvoice).in(l10n));
  confirm_->setObjectName(QStringLiteral("cancelConfirm"));
  // The disabled colours are written as HexArgb because a plain name() drops the alpha, which
  // would make them opaque.
  confirm_->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; } "
                     "QPushButton:disabled { background: %3; color: %4; }")
          .arg(theme.colors().error.name(), theme.colors().onError.name(),
               withOpacity(theme.colors().onSurface, 0.12).name(QColor::HexArgb),
               withOpacity(theme.colors().onSurface, 0.38).name(QColor::HexArgb)));
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  buttons->addWidget(confirm_);
  outer->addLayout(buttons);
  // Sets the first state. It has to come after all widgets exist, since redraw() uses their
  // pointers without a null check.
  redraw();
}

bool CancelCouponDialog::ready() const {
  // Has to come first: the next line dereferences reason_, which is not allowed while it is empty.
  if (!reason_) return false;
  return *reason_ != CancelReason::other || !note_->text().trimmed().isEmpty();
}

void CancelCouponDialog::redraw() {
  // The clock is called at every redraw rather than once at opening, so a dialog left open
  // overnight changes its form. A caller can pass its own clock to the constructor to fix the
  // time.
  const bool today = FiscalRules::canCancelOn(invoice_, now_());
  otherDay_->setVisible(!today);
  // Maps the reason back to its chip: `duplicate` gives 3, no reason gives -1.
  reasons_->setSelectedIndex(reason_ ? static_cast<int>(kReasons.indexOf(*reason_)) : -1);
  reasons_->setEnabled(today && !busy_);
  // An empty reason_ compares unequal to `other`, so the caption reads as an optional note until
  // that reason is picked.
  noteCaption_->setText((reason_ == CancelReason::other ? texts::describeReason : texts::noteOptional).in(l10n_));
  // While a submission runs the note is only locked against typing; on another day it is disabled
  // as well.
  note_->setReadOnly(!today || busy_);
  note_->setEnabled(today);
  // Shown on the opposite condition to returnItems_, so exactly one of the two buttons is on offer
  // at a time.
  confirm_->setVisible(today);
  confirm_->setEnabled(ready() && !busy_);
  returnItems_->setVisible(!today);
}

Future<void> CancelCouponDialog::confirm() {
  // A second call during a running submission ends here, so the same sale is not submitted twice
  // from this dialog.
  if (busy_) co_return;
  // The day may have ended since the last redraw. Drawing again then shows the next-day form
  // instead of submitting.
  if (!FiscalRules::canCancelOn(invoice_, now_()) || !ready()) {
    redraw();
    co_return;
  }
  // Fixed before the first suspension, so the value submitted is the same one stored in decision_
  // on success.
  const CancelDecision decision{.reason = *reason_, .note = note_->text().trimmed()};
  // Set before redraw(), which reads it to lock the chips, the note and the confirm button.
  busy_ = true;
  error_->hide();
  redraw();
  // The dialog can be destroyed while the submission is awaited. The guarded pointer is then null,
  // and no member may be touched after the await.
  QPointer<CancelCouponDialog> self(this);
  Future<std::optional<QString>> submitting = failureOf([this, decision] { return submit_(decision); });
  const std::optional<QString> failure = co_await submitting;
  if (!self) co_return;
  busy_ = false;
  // A set value means failure, even when its text is empty. The reason and the note are kept, and
  // with busy_ cleared the redraw unlocks the form for another try.
  if (failure) {
    error_->setText(*failure);
    error_->show();
    redraw();
    co_return;
  }
  // Stored before accept(), because the caller's result is read from decision() once the dialog
  // has closed.
  decision_ = decision;
  accept();
}

Future<std::optional<CancelDecision>> showCancelCouponDialog(QWidget* context, ProviderContainer& container,
                                                              QString userName, std::optional<FiscalCoupon> coupon,
                                                              Invoice invoice, CancelSubmit submit) {
  // The dialog keeps only a reference to these texts. This shared pointer, also captured by the
  // result callback below, keeps them alive while it is open.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  auto* dialog = new CancelCouponDialog(context, *l10n, std::move(userName), std::move(coupon), std::move(invoice),
                                        std::move(submit));
  // The dialog's result code is ignored: decision() is set only after a submission that succeeded,
  // so it alone tells a cancellation from a dismissal.
  Future<std::optional<CancelDecision>> closed = showModal<std::optional<CancelDecision>>(
      dialog, [l10n](QDialog& shown, int) { return static_cast<CancelCouponDialog&>(shown).decision(); });
  co_return co_await closed;
}

}  // namespace vt
