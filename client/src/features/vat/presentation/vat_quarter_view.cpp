/*
 * Builds the page for a company outside VAT once, with empty texts, and fills it in whenever
 * showQuarter is called. The view keeps neither the quarter nor the invoices: its arrows and
 * buttons only call the two functions it was given, and the owner moves the quarter and calls
 * showQuarter again. Until the first such call the labels and buttons carry no words.
 */
#include "features/vat/presentation/vat_quarter_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/vat/domain/vat_quarter.h"
#include "features/vat/vat_texts.h"
#include "platform/l10n/app_l10n.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = vat_texts;
namespace {

// Made without a parent; the layout the caller adds it to gives it one. Wrapping is on so that
// long translations grow downwards rather than widen the page.
QLabel* label(TextRole role, const char* name = nullptr) {
  auto* text = new QLabel;
  setTextStyle(text, role);
  text->setWordWrap(true);
  if (name) text->setObjectName(QString::fromLatin1(name));
  return text;
}

QToolButton* arrow(const char* name, char16_t codepoint) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(AppIcon{codepoint}.toIcon(20, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

VatQuarterView::VatQuarterView(std::function<void(int)> onStep, std::function<void(bool)> onDownload,
                               QWidget* parent)
    : QWidget(parent) {
  auto* quarter = new QVBoxLayout(this);
  quarter->setContentsMargins(0, 0, 0, 0);
  quarter->setSpacing(16);
  auto* status = new QWidget;
  auto* statusColumn = new QVBoxLayout(status);
  statusColumn->setContentsMargins(0, 0, 0, 0);
  statusColumn->setSpacing(8);
  notRegistered_ = label(TextRole::bodyMedium);
  turnover_ = label(TextRole::bodyMedium, "vatTurnover");
  turnover_->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  threshold_ = label(TextRole::bodyMedium, "vatThresholdWarning");
  setTone(threshold_, QStringLiteral("error"));
  statusColumn->addWidget(notRegistered_);
  statusColumn->addWidget(turnover_);
  statusColumn->addWidget(threshold_);
  quarter->addWidget(new AppCard(status));
  title_ = label(TextRole::titleMedium);
  quarter->addWidget(title_);

  auto* books = new QWidget;
  auto* booksColumn = new QVBoxLayout(books);
  booksColumn->setContentsMargins(0, 0, 0, 0);
  booksColumn->setSpacing(12);
  note_ = label(TextRole::bodySmall);
  booksColumn->addWidget(note_);
  auto* quarterRow = new QHBoxLayout;
  back_ = arrow("vatQuarterBack", 0xe5cb);
  // The function is copied into the connection, since the constructor's parameter is gone by the
  // time of a click. It is called without a test, so the caller must pass one that is set.
  connect(back_, &QToolButton::clicked, this, [onStep] { onStep(-3); });
  label_ = label(TextRole::bodyMedium, "vatQuarterLabel");
  forward_ = arrow("vatQuarterForward", 0xe5cc);
  connect(forward_, &QToolButton::clicked, this, [onStep] { onStep(3); });
  quarterRow->addWidget(back_);
  // The label takes the spare width, which holds the arrows at the two edges however long the
  // quarter's text is.
  quarterRow->addWidget(label_, 1);
  quarterRow->addWidget(forward_);
  booksColumn->addLayout(quarterRow);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(8);
  sales_ = new QPushButton;
  sales_->setObjectName(QStringLiteral("vatQuarterSales"));
  purchases_ = new QPushButton;
  purchases_->setObjectName(QStringLiteral("vatQuarterPurchases"));
  for (QPushButton* button : {sales_, purchases_}) {
    button->setProperty("variant", "tonal");
    button->setIcon(AppIcon{0xf090}.toIcon(
        18, [](const AppTheme& theme) { return theme.colors().onSecondaryContainer; }));
    // Aligned left, a button keeps its own width instead of stretching across the card.
    buttons->addWidget(button, 0, Qt::AlignLeft);
  }
  // The flag is the only thing that tells the books apart: false for sales, true for purchases.
  connect(sales_, &QPushButton::clicked, this, [onDownload] { onDownload(false); });
  connect(purchases_, &QPushButton::clicked, this, [onDownload] { onDownload(true); });
  booksColumn->addLayout(buttons);
  quarter->addWidget(new AppCard(books));
}

void VatQuarterView::showQuarter(const QList<Invoice>& invoices, const QDate& quarter, int year, const AppL10n& l10n) {
  // The turnover depends on `year` alone, so stepping to a quarter of another year leaves this
  // figure and the warning as they are.
  const double turnover = VatQuarter::turnover(invoices, year);
  notRegistered_->setText(texts::notRegistered.in(l10n));
  turnover_->setText(texts::turnover.in(l10n) + QStringLiteral(": ") + formatMoney(turnover));
  threshold_->setText(texts::aboveThreshold.in(l10n));
  // The test is strict: a turnover equal to the threshold shows no warning, one cent more does.
  threshold_->setVisible(cents(turnover) > VatQuarter::threshold);
  title_->setText(texts::quarterlyBooks.in(l10n));
  note_->setText(texts::quarterlyNote.in(l10n));
  label_->setText(texts::quarter.in(l10n) + u' ' + VatQuarter::key(quarter) + QStringLiteral(" · ") +
                  formatDate(quarter) + QStringLiteral(" – ") + formatDate(VatQuarter::lastDay(quarter)));
  const QString excel = QStringLiteral(" · Excel");
  // The count comes from the same VatQuarter::invoicesIn call that VatScreen::downloadQuarter uses
  // to choose the book's invoices, so the button announces what the file is made from. Change the
  // choice in both places or the two drift apart.
  sales_->setText(texts::salesBook.in(l10n) + QStringLiteral(" · ") +
                  QString::number(VatQuarter::invoicesIn(invoices, quarter, InvoiceKind::sale).size()) + excel);
  purchases_->setText(texts::purchaseBook.in(l10n) + QStringLiteral(" · ") +
                      QString::number(VatQuarter::invoicesIn(invoices, quarter, InvoiceKind::purchase).size()) +
                      excel);
}

}  // namespace vt
