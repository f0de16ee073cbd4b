/*
 * Builds a coupon's card from the stored coupon and three watched or measured things: the language
 * and till, whether a fiscal command runs, and whether the layout is compact. refresh joins these
 * into a key and rebuilds the whole content only when the key differs from the last one. The
 * buttons lead to printing, to the verify coroutine or to the controller's retry, whose progress
 * comes back through the watched state. The coupon is not part of the key, because nothing here
 * replaces it after construction.
 */
#include "features/fiscal/presentation/fiscal_coupon_card.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "features/fiscal/coupon_dialogs.h"
#include "features/fiscal/receipt_views.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/cancel_coupon_dialog.h"
#include "features/fiscal/presentation/coupon_texts.h"
#include "features/fiscal/presentation/fiscal_controller.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/document/qr_code.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = coupon_texts;
namespace {

// The QR code in a white box with a thin border, 96 across inside 6 of space.
class QrBox : public QWidget {
 public:
  explicit QrBox(const QString& text) {
    setObjectName(QStringLiteral("couponQr"));
    // The side is 110: 96 of code, 6 of space on both sides and a border of 1 on both sides.
    setFixedSize(96 + 12 + 2, 96 + 12 + 2);
    try {
      // An empty text leaves the matrix unset, so paintEvent draws the box alone.
      if (!text.isEmpty()) matrix_ = doc::encodeQr(text);
    } catch (...) {
      matrix_.reset();  // too long for a QR code: the box stays empty
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::current().colors().outline, 1));
    painter.setBrush(Qt::white);
    // The half pixel inwards centres the 1 wide pen on the outermost pixels; on the bare rectangle
    // half of the line would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // The code starts at 7, the border's 1 plus 6 of space, and ends at 103, which leaves 7 on the
    // far side as well.
    if (matrix_) doc::paintQrCode(painter, QRectF(7, 7, 96, 96), *matrix_);
  }

 private:
  std::optional<doc::QrMatrix> matrix_;
};

// Makes one caption and value row without a parent; the layout it is added to takes it over. The
// fixed caption width lines up the values of rows stacked on each other. An empty name leaves the
// value label unnamed.
QWidget* factLine(const QString& label, const QString& value, const QString& name = {}) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(8);
  auto* caption = new QLabel(label);
  setTextStyle(caption, TextRole::bodySmall);
  caption->setFixedWidth(130);
  auto* shown = new QLabel(value);
  shown->setFont(MonoTextStyle::mono(AppTheme::current()).font);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (!name.isEmpty()) shown->setObjectName(name);
  layout->addWidget(caption);
  layout->addWidget(shown, 1);
  return row;
}

// Fills with zeros from the left: 42 with 4 digits gives "0042". A number with more digits than
// asked for is shown in full.
QString padded(qint64 number, int digits) { return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0')); }

// A reply that is no object, a missing key and a null all give the dash, so callers can pass
// whatever came back.
QString replyText(const Json& reply, const char* key) {
  if (!reply.is_object() || !reply.contains(key) || reply[key].is_null()) return QStringLiteral("–");
  const Json& value = reply[key];
  // Strings are taken out before dump, which would put them in quotes; a number such as 5 becomes
  // "5" through dump.
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

QPushButton* actionButton(const QString& name, const char* variant, char16_t icon, const QString& text) {
  auto* made = new QPushButton(text);
  made->setObjectName(name);
  made->setProperty("variant", variant);
  // The variant is a plain character pointer, so it is wrapped to compare the text and not the
  // address.
  const bool filled = QByteArray(variant) == "filled";
  made->setIcon(AppIcon{icon}.toIcon(
      18, [filled](const AppTheme& theme) { return filled ? theme.colors().onPrimary : theme.colors().primary; }));
  return made;
}

}  // namespace

QString dialogMoney(const Json& value) {
  if (!value.is_number()) return QStringLiteral("–");
  // QString::number writes a point in every locale, which the replace turns into the comma: 123456
  // becomes 1234.56 and then "1234,56 €".
  return QString::number(value.get<double>() / 100, 'f', 2).replace(u'.', u',') + QStringLiteral(" €");
}

QList<std::pair<QString, QString>> verificationFacts(const Json& reply, const AppL10n& l10n) {
  // Stands in for absent fields. It must outlive the lambda's calls, since field returns a
  // reference to it; being null, it makes dialogMoney answer with the dash.
  const Json missing;
  auto field = [&](const char* key) -> const Json& {
    return reply.is_object() && reply.contains(key) ? reply[key] : missing;
  };
  // These five rows are there even when the reply lacks their values, which then show as dashes.
  QList<std::pair<QString, QString>> facts{{texts::business.in(l10n), replyText(reply, "BusinessName")},
                                           {texts::nui.in(l10n), replyText(reply, "BusinessID")},
                                           {texts::fiscalCoupon.in(l10n), replyText(reply, "CouponID")},
                                           {texts::total.in(l10n), dialogMoney(field("Total"))},
                                           {texts::tax.in(l10n), dialogMoney(field("TotalTax"))}};
  const Json& time = field("Time");
  // Without a numeric time the row is left out, so the list has five or six entries.
  if (time.is_number()) {
    // A fraction of a second is cut off: 1700000000.9 counts as 1700000000.
    const auto seconds = static_cast<qint64>(std::trunc(time.get<double>()));
    facts.append({texts::timeLabel.in(l10n), formatDateTime(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime())});
  }
  return facts;
}

// The card comes back without a parent, so the caller has to place it in a layout or otherwise own
// it.
QWidget* makeFiscalCouponCard(ProviderContainer& container, FiscalCoupon coupon, Company company,
                              std::optional<FiscalCoupon> referenced) {
  return new FiscalCouponCard(container, std::move(coupon), std::move(company), std::move(referenced));
}

FiscalCouponCard::FiscalCouponCard(ProviderContainer& container, FiscalCoupon coupon, Company company,
                                   std::optional<FiscalCoupon> referenced, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      coupon_(std::move(coupon)),
      company_(std::move(company)),
      referenced_(std::move(referenced)) {
  setObjectName(QStringLiteral("fiscalCouponCard"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inside = new QWidget;
  column_ = new QVBoxLayout(inside);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  outer->addWidget(new AppCard(inside));
  // The first fill comes last, because refresh writes into column_.
  refresh();
}

// Resizing may change the compact flag. As long as it does not, refresh stops at the key and no
// widget is rebuilt.
void FiscalCouponCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void FiscalCouponCard::refresh() {
  // The shared pointer is kept for the whole method, since l10n only refers to the object it
  // holds.
  const std::shared_ptr<const AppL10n> l10nPtr = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nPtr;
  const std::optional<FiscalDevice> device = watcher_.watch(fiscalDeviceProvider);
  const bool running = watcher_.watch(fiscalControllerProvider).isLoading();
  const bool compact = ResponsiveContext::isCompact(this);
  // Everything a rebuild depends on has to be in this key, or a change to it stays invisible. With
  // the locale "en", no command running, a wide layout and no till it is "en00"; a starting
  // command makes it "en10".
  const QString key = l10n.localeName() + QString::number(running) + QString::number(compact) +
                      (device ? device->id + device->environment + device->sefIdentifier() : QString());
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(column_);
  const FiscalCoupon& coupon = coupon_;

  // Title and standing. Each row is a widget of its own, which a refresh
  // takes away whole.
  auto* headingRow = new QWidget;
  auto* heading = new QHBoxLayout(headingRow);
  heading->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel((coupon.isCancel() ? texts::cancellationCoupon : texts::fiscalCoupon).in(l10n));
  title->setObjectName(QStringLiteral("couponTitle"));
  setTextStyle(title, TextRole::titleMedium);
  heading->addWidget(title);
  heading->addStretch(1);
  // Fiscalised is asked first and offline second; a coupon that is neither shows as rejected.
  AppPill* pill = coupon.isFiscalized() ? new AppPill(texts::reported.in(l10n), PillTone::success)
                  : coupon.isOffline()  ? new AppPill(texts::offline.in(l10n), PillTone::warning)
                                        : new AppPill(texts::rejected.in(l10n), PillTone::danger);
  pill->setObjectName(QStringLiteral("couponStatus"));
  heading->addWidget(pill);
  column_->addWidget(headingRow);

  // Facts beside the QR code.
  auto* factsBox = new QWidget;
  auto* facts = new QVBoxLayout(factsBox);
  facts->setContentsMargins(0, 0, 0, 0);
  facts->setSpacing(0);
  facts->addWidget(factLine(texts::couponNo.in(l10n), padded(coupon.couponId, 10), QStringLiteral("couponNumber")));
  facts->addWidget(factLine(texts::dailyNo.in(l10n), padded(coupon.dailyNo, 4)));
  facts->addWidget(factLine(texts::nuikf.in(l10n), coupon.verificationNo));
  facts->addWidget(factLine(texts::date.in(l10n), formatDateTime(coupon.issuedAt)));
  if (coupon.transactionNo) facts->addWidget(factLine(texts::transaction.in(l10n), *coupon.transactionNo));
  if (device)
    facts->addWidget(factLine(texts::sefIdentifier.in(l10n), device->sefIdentifier(), QStringLiteral("couponSef")));
  // The referenced number is padded to ten digits like the coupon's own, so the two can be
  // compared by eye.
  if (coupon.isCancel()) {
    facts->addWidget(
        factLine(texts::document.in(l10n), padded(coupon.referenceNo, 10), QStringLiteral("couponDocument")));
    if (!coupon.reason.isEmpty())
      facts->addWidget(factLine(texts::reasonRecorded.in(l10n), coupon.reason, QStringLiteral("couponReason")));
  }
  if (!coupon.error.isEmpty()) {
    auto* error = new QLabel(coupon.error);
    error->setObjectName(QStringLiteral("couponError"));
    error->setWordWrap(true);
    setTextStyle(error, TextRole::bodySmall);
    setTone(error, QStringLiteral("error"));
    facts->addWidget(error);
  }
  // Compact, the code goes under the facts.
  auto* middleRow = new QWidget;
  auto* middle = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, middleRow);
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(16);
  // The stretch gives spare room to the facts; the code box keeps its fixed size.
  middle->addWidget(factsBox, 1);
  middle->addWidget(new QrBox(coupon.qrCode), 0, compact ? Qt::AlignLeft : Qt::AlignTop);
  column_->addWidget(middleRow);

  // Actions.
  auto* actions = new QWidget;
  auto* flow = new FlowLayout(actions, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Printing needs the till's data and verifying needs a till outside production, so neither
  // button exists without a till.
  if (device) {
    auto* print = actionButton(QStringLiteral("couponPrint"), "outlined", 0xe8ad, texts::printCoupon.in(l10n));
    // The till is captured as a copy, because the local optional is gone by the time of a click.
    connect(print, &QPushButton::clicked, this, [this, device = *device] {
      (void)printFiscalReceipt(this, company_, coupon_.type == u"sale", coupon_, device, referenced_);
    });
    flow->addWidget(print);
    if (!device->isProduction() && coupon.isFiscalized()) {
      auto* check = actionButton(QStringLiteral("couponVerify"), "outlined", 0xef76, texts::verify.in(l10n));
      connect(check, &QPushButton::clicked, this, [this] { verify(); });
      flow->addWidget(check);
    }
  }
  if (!coupon.isFiscalized()) {
    auto* again = actionButton(QStringLiteral("couponResend"), "filled", 0xe5d5, texts::resend.in(l10n));
    // The flag is part of the key, so the button is rebuilt, disabled or enabled, when a command
    // starts or ends.
    again->setEnabled(!running);
    connect(again, &QPushButton::clicked, this, [this] {
      // The answer is not awaited here; loading and failure show in the controller's state.
      watcher_.container().notifier(fiscalControllerProvider).retry(coupon_);
    });
    flow->addWidget(again);
  }
  if (flow->count() > 0)
    column_->addWidget(actions);
  else
    delete actions;
}

// Asks first and builds the dialog only once the answer or failure is there. What is needed from
// the container is read before the wait, and the shared pointers keep the service and the texts
// alive during it.
Future<void> FiscalCouponCard::verify() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const std::shared_ptr<FiscalService> service = container.read(fiscalServiceProvider);
  // The card may be destroyed while the request runs; this pointer then turns null.
  QPointer<FiscalCouponCard> self(this);
  std::optional<Json> reply;
  QString failure;
  try {
    Future<Json> asking = service->verifyAtAtk(coupon_);
    // Either reply is set here or failure is filled below, and the dialog chooses its icon, title
    // and body by reply alone.
    reply = co_await asking;
  } catch (const FiscalException& error) {
    failure = error.error();
  } catch (...) {
    // The exception can only be fetched inside the handler, so its text is taken here and kept for
    // the dialog.
    failure = errorMessage(std::current_exception());
  }
  // From here on the card itself is used, as the dialog's parent, so a vanished card ends the
  // coroutine without a dialog.
  if (!self) co_return;

  const AppTheme& theme = AppTheme::current();
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("couponVerification"));
  dialog->setMinimumWidth(380);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(10);
  auto* icon = new IconView(AppIcon{static_cast<char16_t>(reply ? 0xef76 : 0xe001)}, 40);
  icon->setColor(reply ? theme.colors().tertiary : theme.colors().error);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* title = new QLabel((reply ? texts::knows : texts::notConfirmed).in(*l10n));
  title->setObjectName(QStringLiteral("verificationTitle"));
  setTextStyle(title, TextRole::titleLarge);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  if (reply) {
    for (const auto& [label, value] : verificationFacts(*reply, *l10n)) column->addWidget(factLine(label, value));
    auto* note = new QLabel(texts::qrNote.in(*l10n));
    note->setWordWrap(true);
    setTextStyle(note, TextRole::bodySmall);
    column->addWidget(note);
  } else {
    auto* text = new QLabel(failure);
    text->setObjectName(QStringLiteral("verificationFailure"));
    text->setWordWrap(true);
    column->addWidget(text);
  }
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* close = new QPushButton(texts::closeButton.in(*l10n));
  close->setObjectName(QStringLiteral("verificationClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(close);
  column->addLayout(row);
  Future<int> closed = showModal<int>(dialog, [](QDialog&, int code) { return code; });
  // Waiting here makes verify finish when the dialog is closed, not when it opens.
  co_await closed;
}

}  // namespace vt
