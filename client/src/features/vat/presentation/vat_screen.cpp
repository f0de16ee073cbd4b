/*
 * Shows a company's VAT page and writes its books to files. Everything visible goes through
 * refresh, which watches the providers, picks one of four parts to show (loading, error, month,
 * quarter) and hands the invoices to showMonth or showQuarter. Stepping the month or quarter only
 * changes a date and calls refresh again. showMonth also keeps the month's sales and purchases,
 * and the monthly downloads write those kept lists, while the quarterly ones choose their invoices
 * afresh from the stream. The files are written through one coroutine that may outlive the screen.
 */
#include "features/vat/presentation/vat_screen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "features/companies/data/selected_company.h"
#include "features/firm/domain/periods.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/vat/domain/atk_books.h"
#include "features/vat/domain/vat_quarter.h"
#include "features/vat/domain/vat_return.h"
#include "features/vat/presentation/vat_book_rows.h"
#include "features/vat/presentation/vat_quarter_view.h"
#include "features/vat/vat_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/month_stepper.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/section_title.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/stat_tile.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"

namespace vt {
namespace texts = vat_texts;
namespace {

constexpr AppIcon kDownload{0xf090};
constexpr int kTileHeight = 118;

QLabel* label(TextRole role, const char* name = nullptr) {
  auto* text = new QLabel;
  setTextStyle(text, role);
  text->setWordWrap(true);
  if (name) text->setObjectName(QString::fromLatin1(name));
  return text;
}

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  // The colour is fixed when the line is made, from the theme current at that moment.
  line->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors().outlineVariant.name()));
  return line;
}

// A widget that reports its width whenever it changes.
class WidthReporter : public QWidget {
 public:
  explicit WidthReporter(std::function<void(int)> onWidth) : onWidth_(std::move(onWidth)) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Changes of height alone are not reported. Rearranging the tiles changes this widget's
    // height, and that must not set off another arrangement.
    if (event->size().width() != event->oldSize().width()) onWidth_(event->size().width());
  }

 private:
  std::function<void(int)> onWidth_;
};

// Pads to two places, 3 to "03", so that file names sort by month.
QString twoDigits(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

template <class T>
QHash<QString, T> byId(const AsyncValue<QList<T>>& stream) {
  // A stream without a value gives an empty map. Should an id come twice, the later entry replaces
  // the earlier.
  QHash<QString, T> map;
  if (const QList<T>* list = stream.valueOrNull()) {
    for (const T& each : *list) map.insert(each.id, each);
  }
  return map;
}

}  // namespace

VatScreen::VatScreen(ProviderContainer& container, QDate today, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      today_(today),
      month_(Periods::closingMonth(today)),
      quarter_(VatQuarter::lastQuarter(today)) {
  setObjectName(QStringLiteral("VatScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  header_ = new PageHeader(QString());
  column->addWidget(header_);

  loading_ = new QWidget;
  loading_->setObjectName(QStringLiteral("vatLoading"));
  auto* skeletons = new QVBoxLayout(loading_);
  skeletons->setContentsMargins(0, 0, 0, 0);
  skeletons->setSpacing(12);
  auto* skeletonTiles = new QHBoxLayout;
  skeletonTiles->setSpacing(12);
  for (int i = 0; i < 3; ++i) skeletonTiles->addWidget(new SkeletonCard(kTileHeight));
  skeletons->addLayout(skeletonTiles);
  skeletons->addWidget(new SkeletonList(6, 38));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("vatFailed"));
  column->addWidget(failed_);

  // The month of a VAT-registered company.
  monthPart_ = new QWidget;
  monthPart_->setObjectName(QStringLiteral("vatMonth"));
  auto* month = new QVBoxLayout(monthPart_);
  month->setContentsMargins(0, 0, 0, 0);
  month->setSpacing(16);
  auto* monthRow = new QHBoxLayout;
  // The stepper hands over the chosen month but its label is written by showMonth, so the date is
  // stored first and refresh then updates the stepper along with the figures.
  stepper_ = new MonthStepper(month_, QString(), [this](QDate chosen) {
    month_ = chosen;
    refresh();
  });
  stepper_->setObjectName(QStringLiteral("vatMonthStepper"));
  deadline_ = label(TextRole::bodyMedium, "vatDeadline");
  // label() turns wrapping on; the deadline shares its row with the stepper and has to stay on one
  // line.
  deadline_->setWordWrap(false);
  deadline_->setFont(MonoTextStyle::mono(AppTheme::current()).font);
  monthRow->addWidget(stepper_);
  monthRow->addStretch(1);
  monthRow->addWidget(deadline_);
  month->addLayout(monthRow);

  // The reported width is not used, as arrangeTiles reads it from the widget itself. The three
  // tiles made below join the grid only when arrangeTiles first runs, at the end of the
  // constructor.
  tiles_ = new WidthReporter([this](int) { arrangeTiles(); });
  tileGrid_ = new QGridLayout(tiles_);
  tileGrid_->setContentsMargins(0, 0, 0, 0);
  tileGrid_->setSpacing(12);
  output_ = new StatTile(QString(), QString(), AppIcon{0xe8e5});
  output_->setObjectName(QStringLiteral("vatOutputTile"));
  input_ = new StatTile(QString(), QString(), AppIcon{0xe8e3});
  input_->setObjectName(QStringLiteral("vatInputTile"));
  result_ = new StatTile(QString(), QString(), AppIcon{0xe84f});
  result_->setObjectName(QStringLiteral("vatResultTile"));
  for (StatTile* tile : {output_, input_, result_}) tile->setFixedHeight(kTileHeight);
  month->addWidget(tiles_);

  auto* totals = new QWidget;
  auto* totalsColumn = new QVBoxLayout(totals);
  totalsColumn->setContentsMargins(0, 0, 0, 0);
  totalsColumn->setSpacing(10);
  salesHeading_ = label(TextRole::titleSmall);
  salesTotals_ = new TotalsBlock({});
  salesTotals_->setObjectName(QStringLiteral("vatSalesTotals"));
  purchasesHeading_ = label(TextRole::titleSmall);
  purchaseTotals_ = new TotalsBlock({});
  purchaseTotals_->setObjectName(QStringLiteral("vatPurchaseTotals"));
  resultTotals_ = new TotalsBlock({});
  resultTotals_->setObjectName(QStringLiteral("vatResultTotals"));
  totalsColumn->addWidget(salesHeading_);
  totalsColumn->addWidget(salesTotals_);
  totalsColumn->addWidget(divider());
  totalsColumn->addWidget(purchasesHeading_);
  totalsColumn->addWidget(purchaseTotals_);
  totalsColumn->addWidget(divider());
  totalsColumn->addWidget(resultTotals_);
  month->addWidget(new AppCard(totals));
  note_ = label(TextRole::bodySmall, "vatNote");
  month->addWidget(note_);

  rows_ = new VatBookRows(this);
  // The delegate holds a reference to the model, so the model has to be made first.
  look_ = new VatBookRowLook(*rows_, this);
  books_ = new QListView;
  books_->setObjectName(QStringLiteral("vatBooks"));
  // A view takes ownership of neither its model nor its delegate; both are children of the screen
  // instead.
  books_->setModel(rows_);
  books_->setItemDelegate(look_);
  books_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list never scrolls by itself: showMonth gives it the height of all its rows and the page
  // around it scrolls.
  books_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  books_->setFrameShape(QFrame::NoFrame);
  books_->setSelectionMode(QAbstractItemView::NoSelection);
  books_->setFocusPolicy(Qt::NoFocus);
  books_->setResizeMode(QListView::Adjust);
  books_->viewport()->setAutoFillBackground(false);
  books_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  month->addWidget(books_);
  column->addWidget(monthPart_);

  // The quarter of a company outside VAT.
  quarterPart_ = new VatQuarterView(
      [this](int months) {
        // A quarter is held as its first day, and three months from a first day is again a first
        // day: 1 January less three months is 1 October of the year before.
        quarter_ = quarter_.addMonths(months);
        refresh();
      },
      [this](bool purchases) { downloadQuarter(purchases); });
  quarterPart_->setObjectName(QStringLiteral("vatQuarter"));
  column->addWidget(quarterPart_);
  column->addStretch(1);

  setScrollingPage(this, content, 1180);
  // Both calls need the widgets above: the first places the tiles, the second fills in the texts,
  // which were all left empty until now.
  arrangeTiles();
  refresh();
}

void VatScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only crossing the compact limit matters here; other changes of width are left to the layouts
  // and to arrangeTiles.
  const bool compact = ResponsiveContext::isCompactWidth(width());
  if (compact != compact_) {
    compact_ = compact;
    // Must come before refresh: the delegate's row heights and the list's total height have to use
    // the same shape.
    look_->setCompact(compact);
    // The key showMonth builds always holds the month, so an empty one never matches and the books
    // are laid out again even though the invoices are the same.
    shownKey_.clear();  // the title rows change shape
    refresh();
  }
}

// Three tiles in a row from 600 wide, else one a row.
void VatScreen::arrangeTiles() {
  // Measured on the tiles' own widget, not the screen: 600 gives three columns, 599 gives one.
  const bool row = tiles_->width() >= 600;
  const int wanted = row ? 3 : 1;
  // This runs on every change of width, so it stops here unless the number of columns changes.
  if (tileColumns_ == wanted) return;
  tileColumns_ = wanted;
  for (StatTile* tile : {output_, input_, result_}) tileGrid_->removeWidget(tile);
  for (int i = 0; i < 3; ++i) {
    StatTile* tile = std::array{output_, input_, result_}[static_cast<size_t>(i)];
    tileGrid_->addWidget(tile, row ? 0 : i, row ? i : 0);
  }
  // In the single column, the second and third columns go back to no stretch; otherwise they would
  // keep two thirds of the width while empty.
  for (int c = 0; c < 3; ++c) tileGrid_->setColumnStretch(c, row || c == 0 ? 1 : 0);
}

void VatScreen::refresh() {
  // All five are watched before any branch or return, so a change in any of them brings the screen
  // back here whichever part is showing.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<Company>& company = watcher_.watch(selectedCompanyProvider);
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
  const AsyncValue<QList<Item>>& items = watcher_.watch(itemsStreamProvider);
  // With no company selected the page takes the monthly form.
  const bool vatView = !company || company->isVatRegistered;

  header_->setTitle(texts::title.in(l10n));
  header_->setSubtitle(vatView ? texts::subtitle.in(l10n) : QString());

  // The first stream that failed before its first list, with its retry.
  const ProviderBase* failing = nullptr;
  std::exception_ptr failure;
  // An error counts only while the stream has no list yet. If one fails after giving a list, the
  // page goes on showing that list. When several fail, invoices come before partners and partners
  // before items.
  if (!invoices.hasValue() && invoices.hasError()) {
    failing = &invoicesStreamProvider;
    failure = invoices.error();
  } else if (!partners.hasValue() && partners.hasError()) {
    failing = &partnersStreamProvider;
    failure = partners.error();
  } else if (!items.hasValue() && items.hasError()) {
    failing = &itemsStreamProvider;
    failure = items.error();
  }
  // The figures need only the invoices, but the downloads look up partners and items too, and byId
  // would give them empty maps if the page opened before those had loaded.
  const bool ready = invoices.hasValue() && partners.hasValue() && items.hasValue();
  failed_->setVisible(failing != nullptr);
  if (failing) {
    failed_->setError(failure);
    // The retry restarts only the stream whose error is shown.
    failed_->setRetry([this, failing] { watcher_.container().invalidate(*failing); });
  }
  // Exactly one of the four parts is visible: a failing stream has no value, so failing and ready
  // cannot both hold, and vatView decides between the last two.
  loading_->setVisible(!failing && !ready);
  monthPart_->setVisible(ready && vatView);
  quarterPart_->setVisible(ready && !vatView);
  if (!ready) return;

  if (vatView) {
    showMonth(*invoices.valueOrNull(), l10n);
  } else {
    showQuarter(*invoices.valueOrNull(), l10n);
  }
}

void VatScreen::showMonth(const QList<Invoice>& invoices, const AppL10n& l10n) {
  const AppTheme& theme = AppTheme::current();
  // Worked out anew on each refresh; only the previews further down are spared when nothing
  // changed.
  const VatReturn vat = VatReturn::forMonth(invoices, month_);
  stepper_->setMonth(month_, formatMonth(month_, l10n.localeName()));
  deadline_->setText(QStringLiteral("TV · ") + formatDate(VatQuarter::returnDeadline(month_)));

  const double payable = vat.payable();
  // The sign goes into the label and the amount is shown without it: -120.50 reads as a credit of
  // 120.50. Zero counts as payable.
  const QString resultLabel = (payable >= 0 ? texts::payable : texts::credit).in(l10n);
  const QString resultAmount = formatMoney(std::abs(payable));
  output_->setLabel(texts::outputVat.in(l10n));
  output_->setValue(formatMoney(vat.outputVat));
  input_->setLabel(texts::inputVat.in(l10n));
  input_->setValue(formatMoney(vat.inputVat));
  result_->setLabel(resultLabel);
  // Falls back to the secondary colour in a theme without a tertiary one. Only an amount above
  // zero gets the error colour, so a zero result stays calm although its label says payable.
  const QColor calm = theme.colors().tertiary.isValid() ? theme.colors().tertiary : theme.colors().secondary;
  result_->setValue(resultAmount, payable > 0 ? theme.colors().error : calm);

  const QString net = texts::net.in(l10n) + u' ';
  const QString word = texts::vatWord.in(l10n) + u' ';
  const QString at18 = texts::at18.in(l10n);
  const QString at8 = texts::at8.in(l10n);
  salesHeading_->setText(texts::salesBook.in(l10n));
  salesTotals_->setLines({{net + at18, formatMoney(vat.salesStandard)},
                          {word + at18, formatMoney(vat.outputVatStandard)},
                          {net + at8, formatMoney(vat.salesReduced)},
                          {word + at8, formatMoney(vat.outputVatReduced)},
                          {texts::exempt.in(l10n), formatMoney(vat.salesExempt)},
                          {texts::outputVat.in(l10n), formatMoney(vat.outputVat), true}});
  purchasesHeading_->setText(texts::purchaseBook.in(l10n));
  QList<TotalsLine> purchaseLines{{net + at18, formatMoney(vat.purchasesStandard)},
                                  {net + at8, formatMoney(vat.purchasesReduced)},
                                  {texts::exempt.in(l10n), formatMoney(vat.purchasesExempt)}};
  // The line appears only in months that have such purchases. It is there to be read: this VAT is
  // both owed and deducted, so the result below does not move with it.
  if (vat.reverseChargeVat > 0) {
    purchaseLines.append({texts::reverseCharge.in(l10n), formatMoney(vat.reverseChargeVat)});
  }
  purchaseLines.append({texts::inputVat.in(l10n), formatMoney(vat.inputVat), true});
  purchaseTotals_->setLines(purchaseLines);
  resultTotals_->setLines({{resultLabel, resultAmount, true}});
  note_->setText(texts::atkNote.in(l10n));

  // The previews and their buttons are made again only when what they show
  // changed.
  const QString key = l10n.localeName() + Periods::monthKey(month_);
  if (key == shownKey_ && vat.sales == monthSales_ && vat.purchases == monthPurchases_) return;
  shownKey_ = key;
  // Kept for the comparison above and for the downloads, so a monthly file holds the documents the
  // previews show.
  monthSales_ = vat.sales;
  monthPurchases_ = vat.purchases;
  look_->setEmptyText(texts::noInvoices.in(l10n));
  // The order matters. Resetting the model makes the view drop the widgets set on its rows, so the
  // titles are placed after it, and the height is taken from the new rows.
  rows_->setBooks(vat.sales, vat.purchases);
  books_->setFixedHeight(rows_->totalHeight(compact_));
  placeTitles(l10n);
}

// The title row of each book: its name and count, and its two downloads.
void VatScreen::placeTitles(const AppL10n& l10n) {
  // New widgets are made on each call. setIndexWidget hands them to the view, which deletes them
  // on the next model reset, so no pointer to them is kept here.
  for (const bool purchase : {false, true}) {
    const QString prefix = purchase ? QStringLiteral("purchases") : QStringLiteral("sales");
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* xlsx = new QPushButton(texts::excelForEdi.in(l10n));
    xlsx->setObjectName(prefix + QStringLiteral("Xlsx"));
    xlsx->setProperty("variant", "text");
    xlsx->setIcon(kDownload.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
    auto* csv = new QPushButton(texts::exportCsv.in(l10n));
    csv->setObjectName(prefix + QStringLiteral("Csv"));
    csv->setProperty("variant", "text");
    line->addWidget(xlsx);
    line->addWidget(csv);
    // `purchase` is captured by value, as the loop variable is gone when the button is clicked.
    // The flag passed on chooses the format: false for the workbook, true for CSV.
    connect(xlsx, &QPushButton::clicked, this, [this, purchase] {
      purchase ? downloadPurchases(false) : downloadSales(false);
    });
    connect(csv, &QPushButton::clicked, this, [this, purchase] {
      purchase ? downloadPurchases(true) : downloadSales(true);
    });
    const int count = static_cast<int>((purchase ? monthPurchases_ : monthSales_).size());
    const QString heading =
        (purchase ? texts::purchaseBook : texts::salesBook).in(l10n) + QStringLiteral(" · ") + QString::number(count);
    QWidget* title = nullptr;
    if (compact_) {
      // Narrow: the buttons stand below the title.
      title = new QWidget;
      auto* stack = new QVBoxLayout(title);
      stack->setContentsMargins(0, 0, 0, 12);
      stack->setSpacing(4);
      auto* words = new QLabel(heading);
      setTextStyle(words, TextRole::titleMedium);
      stack->addWidget(words);
      // Takes up the room to the right, so the two buttons start under the title's first letter.
      line->addStretch(1);
      stack->addWidget(buttons);
    } else {
      title = new SectionTitle(heading, buttons);
    }
    title->setObjectName(prefix + QStringLiteral("BookTitle"));
    books_->setIndexWidget(rows_->index(rows_->titleRow(purchase)), title);
  }
}

void VatScreen::showQuarter(const QList<Invoice>& invoices, const AppL10n& l10n) {
  // The year is today's and not the quarter's: stepping back into last year changes the books but
  // not the turnover shown.
  quarterPart_->showQuarter(invoices, quarter_, today_.year(), l10n);
}

namespace {

// A book's workbook as its rows are worked out.
std::function<void(QIODevice&)> workbookOf(std::function<void(XlsxSheetSink&)> book) {
  // Wraps a function that fills a sheet into one that writes a whole file to a device. The writer
  // lives for one call, and finish comes after the last row.
  return [book = std::move(book)](QIODevice& device) {
    XlsxWriter writer(device);
    book(writer);
    writer.finish();
  };
}

}  // namespace

void VatScreen::downloadSales(bool csv) {
  ProviderContainer& container = watcher_.container();
  // The lists are read once at the click, not watched, and turned into maps by id for the book's
  // writer.
  const auto items = byId(container.read(itemsStreamProvider));
  const auto partners = byId(container.read(partnersStreamProvider));
  // March 2025 gives "Libri-i-Shitjes-2025-03"; the extension is not part of the name.
  const QString name = QStringLiteral("Libri-i-Shitjes-%1-%2").arg(month_.year()).arg(twoDigits(month_.month()));
  const QList<Invoice> purchases = monthPurchases_;
  const QList<Invoice> sales = monthSales_;
  if (csv) {
    // Everything is captured by value and nothing of the screen is used, because the writing may
    // go on after this method has returned and the user has moved to another month.
    download([=](QIODevice& device) { AtkBooks::writeSalesBookCsv(device, items, partners, purchases, sales); },
             DownloadKind::csv, name);
  } else {
    download(workbookOf([=](XlsxSheetSink& out) { AtkBooks::writeSalesBook(out, items, partners, purchases, sales); }),
             DownloadKind::xlsx, name);
  }
}

void VatScreen::downloadPurchases(bool csv) {
  // Unlike the sales book, this one needs neither the items nor the other book's invoices.
  const auto partners = byId(watcher_.container().read(partnersStreamProvider));
  const QString name = QStringLiteral("Libri-i-Blerjes-%1-%2").arg(month_.year()).arg(twoDigits(month_.month()));
  const QList<Invoice> purchases = monthPurchases_;
  if (csv) {
    download([=](QIODevice& device) { AtkBooks::writePurchaseBookCsv(device, partners, purchases); },
             DownloadKind::csv, name);
  } else {
    download(workbookOf([=](XlsxSheetSink& out) { AtkBooks::writePurchaseBook(out, partners, purchases); }),
             DownloadKind::xlsx, name);
  }
}

void VatScreen::downloadQuarter(bool purchases) {
  ProviderContainer& container = watcher_.container();
  const AsyncValue<QList<Invoice>>& invoices = container.read(invoicesStreamProvider);
  // A copy, and an empty list when the stream has no value, in which case the book is written
  // without invoices.
  const QList<Invoice> all = invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{};
  const auto items = byId(container.read(itemsStreamProvider));
  const auto partners = byId(container.read(partnersStreamProvider));
  const QString key = VatQuarter::key(quarter_);
  if (purchases) {
    // Chosen again here, since showQuarter keeps no lists. The quarter's books come as workbooks
    // only.
    const QList<Invoice> bought = VatQuarter::invoicesIn(all, quarter_, InvoiceKind::purchase);
    download(workbookOf([=](XlsxSheetSink& out) { AtkBooks::writePurchaseBookSimple(out, items, partners, bought); }),
             DownloadKind::xlsx, QStringLiteral("Libri-i-Blerjes-") + key);
  } else {
    const QList<Invoice> sold = VatQuarter::invoicesIn(all, quarter_, InvoiceKind::sale);
    download(workbookOf([=](XlsxSheetSink& out) { AtkBooks::writeSalesBookSimple(out, items, partners, sold); }),
             DownloadKind::xlsx, QStringLiteral("Libri-i-Shitjes-") + key);
  }
}

Future<void> VatScreen::download(std::function<void(QIODevice&)> write, DownloadKind kind, QString name) {
  ProviderContainer& container = watcher_.container();
  // Held as a shared pointer in the coroutine, so the message can be written in the language of
  // the click even if the language changes meanwhile.
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // The screen can be closed while the file is being saved. After the wait only this pointer,
  // which turns null then, and the coroutine's own values may be used, not the members.
  QPointer<VatScreen> self(this);
  try {
    // The name is copied rather than moved, as the message below needs it.
    Future<bool> saving = downloadFile(this, container, std::move(write), kind, name);
    const bool saved = co_await saving;
    // A result of false without an exception shows no message at all.
    if (saved && self) showSnackBar(self, downloadedText(*l10n, name + QLatin1Char('.') + extensionOf(kind)));
  } catch (...) {
    if (self) showSnackBar(self, notSavedText(*l10n, errorMessage(std::current_exception())));
  }
}

}  // namespace vt
