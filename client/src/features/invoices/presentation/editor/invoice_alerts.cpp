/*
 * Works out one line of VAT advice from a company's invoices and shows it in a tinted box. text()
 * chooses the wording: the month's VAT position for a registered company, else the year's turnover
 * against the threshold. The card asks text() first and collapses when there is none; otherwise
 * isWarning() decides the icon and the tone. The card keeps neither company nor invoices, so
 * changed data needs a new card.
 */
#include "features/invoices/presentation/editor/invoice_alerts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "features/vat/domain/vat_return.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "ui/icon_view.h"

namespace vt {
namespace InvoiceAlerts {

// Drafts, cancelled invoices and purchases are left out: an issued sale of 20000 beside a
// cancelled one of 12000 gives 20000. Rounding waits until the whole sum is known, so small
// roundings cannot pile up.
double yearTurnover(const QList<Invoice>& invoices, int year) {
  double sum = 0.0;
  for (const Invoice& invoice : invoices)
    if (invoice.kind == InvoiceKind::sale && invoice.date.year() == year &&
        invoice.status != InvoiceStatus::draft && invoice.status != InvoiceStatus::cancelled)
      sum += invoice.gross();
  return cents(sum);
}

// Reaching the threshold exactly is enough. text() makes the same comparison for its wording, so
// the two must change together, or the colour and the message would disagree.
bool isWarning(const Company& company, const QList<Invoice>& invoices, const QDate& at) {
  return !company.isVatRegistered && yearTurnover(invoices, at.year()) >= kThreshold;
}

std::optional<QString> text(const AppL10n& l10n, const Company& company, const QList<Invoice>& invoices,
                            const QDate& at) {
  const QString minus = QString(QChar(0x2212));
  if (company.isVatRegistered) {
    // The date is brought to the first of its month, so 17 May asks for the return of May.
    const VatReturn vat = VatReturn::forMonth(invoices, QDate(at.year(), at.month(), 1));
    if (vat.sales.isEmpty() && vat.purchases.isEmpty()) return std::nullopt;
    const QString m = vat.periodLabel();
    const QString o = formatMoney(vat.outputVat);
    const QString i = formatMoney(vat.inputVat);
    // A balance of exactly zero is worded as an amount to pay; only a negative one goes on to the
    // credit text.
    if (vat.payable() >= 0) {
      const QString p = formatMoney(vat.payable());
      return tr3(l10n, "VAT " + m + ": " + p + " to pay (sales " + o + " " + minus + " purchases " + i + ")",
                 "TVSH " + m + ": " + p + " për pagesë (shitje " + o + " " + minus + " blerje " + i + ")",
                 "PDV " + m + ": " + p + " za uplatu (prodaja " + o + " " + minus + " nabavka " + i + ")");
    }
    const QString c = formatMoney(vat.creditCarried());
    return tr3(l10n, "VAT " + m + ": " + c + " credit (sales " + o + " " + minus + " purchases " + i + ")",
               "TVSH " + m + ": " + c + " kredi (shitje " + o + " " + minus + " blerje " + i + ")",
               "PDV " + m + ": " + c + " kredit (prodaja " + o + " " + minus + " nabavka " + i + ")");
  }
  const QString y = QString::number(at.year());
  const double turnover = yearTurnover(invoices, at.year());
  const QString t = formatMoney(turnover);
  const QString l = formatMoney(kThreshold);
  if (turnover >= kThreshold)
    return tr3(l10n,
               "Turnover " + y + " is " + t + ": the " + l +
                   " VAT threshold is passed, registration for VAT is required within 15 days.",
               "Qarkullimi " + y + " është " + t + ": pragu " + l +
                   " i TVSH-së është kaluar, regjistrimi në TVSH është i detyrueshëm brenda 15 ditësh.",
               "Promet " + y + " je " + t + ": PDV prag " + l +
                   " je pređen, registracija za PDV je obavezna u roku od 15 dana.");
  return tr3(l10n, "Turnover " + y + ": " + t + " of the " + l + " VAT threshold",
             "Qarkullimi " + y + ": " + t + " nga pragu " + l + " i TVSH-së",
             "Promet " + y + ": " + t + " od PDV praga " + l);
}

}  // namespace InvoiceAlerts

namespace {

constexpr AppIcon kWarningIcon{0xe002};
constexpr AppIcon kPercentIcon{0xeb58};

// A theme without a tertiary colour leaves it invalid, and the secondary one takes its place. Box
// and icon both ask here, so their tones agree.
QColor toneOf(const AppTheme& theme, bool warning) {
  if (warning) return theme.colors().error;
  return theme.colors().tertiary.isValid() ? theme.colors().tertiary : theme.colors().secondary;
}

// The tinted box behind the alert; painted from the look applied at the
// time so it follows a switch of the theme.
class AlertBox : public QWidget {
 public:
  AlertBox(bool warning, QWidget* parent) : QWidget(parent), warning_(warning) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone = toneOf(AppTheme::of(this), warning_);
    QColor fill = tone;
    fill.setAlphaF(0.08);
    QColor border = tone;
    border.setAlphaF(0.35);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A pen one pixel wide is centred on the outline, so the rectangle is drawn in by half a pixel
    // on each side; otherwise half the border would fall outside the widget and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }

 private:
  bool warning_;
};

}  // namespace

InvoiceAlertCard::InvoiceAlertCard(const Company& company, const QList<Invoice>& invoices, const AppL10n& l10n,
                                   QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Read once, so that message and tone judge the same day even when the card is built around
  // midnight.
  const QDate today = QDate::currentDate();
  const std::optional<QString> message = InvoiceAlerts::text(l10n, company, invoices, today);
  // The empty layout stays in place and the fixed zero size keeps the card from taking room in its
  // parent.
  if (!message) {
    setFixedSize(0, 0);
    return;
  }
  const bool warning = InvoiceAlerts::isWarning(company, invoices, today);
  auto* box = new AlertBox(warning, this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  auto* icon = new IconView(warning ? kWarningIcon : kPercentIcon, 18, box);
  // Given as a function of the theme and not as a fixed colour, so the tone can be worked out
  // again for another theme.
  icon->setThemeColour([warning](const AppTheme& theme) { return toneOf(theme, warning); });
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* label = new QLabel(*message, box);
  label->setWordWrap(true);
  label->setProperty("textRole", "bodyMedium");
  // The stretch gives the label the width left beside the icon, and long advice wraps within it.
  row->addWidget(label, 1);
  outer->addWidget(box);
}

}  // namespace vt
