#include "features/books/presentation/books_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/books/book_actions.h"
#include "features/books/books_texts.h"
#include "features/books/domain/book_list.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/flow_layout.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = books_texts;
namespace {

constexpr int kWeights[] = {2, 4, 2, 1, 2, 2, 2};
constexpr int kTableWidth = 760;
constexpr AppIcon kBook{0xea19};

QLabel* cell(const QString& text, TextRole role, const QFont* font = nullptr) {
  auto* label = new ElidedLabel(text);
  setTextStyle(label, role);
  if (font) label->setFont(*font);
  return label;
}

QToolButton* action(const char* name, AppIcon icon, const QString& tip) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon.toIcon(20, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

// A table never narrower than its columns need: narrower, it scrolls
// sideways inside its card, as tall as the table.
class SidewaysTable : public QScrollArea {
 public:
  explicit SidewaysTable(QWidget* table) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    setWidget(table);
    table->setMinimumWidth(kTableWidth);
  }

  QSize sizeHint() const override {
    const int bar = widget()->minimumWidth() > viewport()->width() ? horizontalScrollBar()->sizeHint().height() : 0;
    // The layout's own hint, which counts the rows just added.
    return {kTableWidth, widget()->layout()->totalSizeHint().height() + bar};
  }
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

}  // namespace

BooksScreen::BooksScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("BooksScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  add_ = new QPushButton;
  add_->setObjectName(QStringLiteral("produceBook"));
  add_->setProperty("variant", "filled");
  add_->setIcon(AppIcon{0xe145}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(add_, &QPushButton::clicked, this, [this] { produce(); });
  header_ = new PageHeader(QString(), QString(), {}, {add_});
  column->addWidget(header_);

  auto* filters = new QWidget;
  auto* flow = new FlowLayout(filters, 12);
  flow->setContentsMargins(0, 0, 0, 0);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("bookSearch"));
  search_->setFixedWidth(320);
  search_->setMaximumWidth(320);
  search_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  flow->addWidget(search_);
  kind_ = new QComboBox;
  kind_->setObjectName(QStringLiteral("bookKind"));
  kind_->setFixedWidth(190);
  kind_->addItem(QString(), -1);
  kind_->addItem(QString(), static_cast<int>(BookKind::sales));
  kind_->addItem(QString(), static_cast<int>(BookKind::purchases));
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  flow->addWidget(kind_);
  column->addWidget(filters);

  loading_ = new SkeletonList(5, 44);
  loading_->setObjectName(QStringLiteral("booksLoading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("booksFailed"));
  failed_->setRetry([this] { watcher_.container().invalidate(firmBooksProvider); });
  column->addWidget(failed_);

  auto* inside = new QWidget;
  auto* cardColumn = new QVBoxLayout(inside);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  cardColumn->setSpacing(0);
  auto* tableContent = new QWidget;
  auto* tableColumn = new QVBoxLayout(tableContent);
  tableColumn->setContentsMargins(0, 0, 0, 0);
  tableColumn->setSpacing(0);
  headerRow_ = new QWidget;
  auto* headerLine = new QHBoxLayout(headerRow_);
  headerLine->setContentsMargins(8, 4, 8, 8);
  for (const int weight : kWeights) {
    auto* label = new QLabel;
    setTextStyle(label, TextRole::labelSmall);
    setTone(label, QStringLiteral("muted"));
    headerLine->addWidget(label, weight);
  }
  tableColumn->addWidget(headerRow_);
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  tableColumn->addWidget(list);
  table_ = new SidewaysTable(tableContent);
  table_->setObjectName(QStringLiteral("booksTable"));
  cardColumn->addWidget(table_);
  emptyAdd_ = new QPushButton;
  emptyAdd_->setObjectName(QStringLiteral("emptyProduceBook"));
  emptyAdd_->setProperty("variant", "filled");
  connect(emptyAdd_, &QPushButton::clicked, this, [this] { produce(); });
  empty_ = new EmptyState(kBook, QString(), QString(), emptyAdd_);
  empty_->setObjectName(QStringLiteral("booksEmpty"));
  cardColumn->addWidget(empty_);
  card_ = new AppCard(inside);
  column->addWidget(card_);
  column->addStretch(1);

  setScrollingPage(this, content, 1400);
  refresh();
}

void BooksScreen::produce() { showProduceBookDialog(this, watcher_.container()); }

void BooksScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<AtkBook>>& stream = watcher_.watch(firmBooksProvider);

  header_->setTitle(texts::atkBooks.in(l10n));
  header_->setSubtitle(texts::subtitle.in(l10n));
  add_->setText(texts::produceBook.in(l10n));
  emptyAdd_->setText(texts::produceBook.in(l10n));
  search_->setPlaceholderText(texts::search.in(l10n));
  kind_->setItemText(0, texts::all.in(l10n));
  kind_->setItemText(1, texts::salesBook.in(l10n));
  kind_->setItemText(2, texts::purchaseBook.in(l10n));
  kind_->setToolTip(texts::book.in(l10n));
  empty_->setTitle(texts::emptyTitle.in(l10n));
  empty_->setMessage(texts::emptyMessage.in(l10n));
  const QStringList titles{texts::book.in(l10n),  texts::client.in(l10n), texts::period.in(l10n),
                           texts::rows.in(l10n),  texts::total.in(l10n),  texts::produced.in(l10n),
                           QString()};
  const auto headerLabels = headerRow_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < headerLabels.size() && i < titles.size(); ++i) headerLabels[i]->setText(titles[i].toUpper());

  const QList<AtkBook>* all = stream.valueOrNull();
  const bool failedFirst = !all && stream.hasError();
  loading_->setVisible(!all && !failedFirst);
  failed_->setVisible(failedFirst);
  if (failedFirst) failed_->setError(stream.error());
  card_->setVisible(all != nullptr);
  if (!all) return;

  const int kindValue = kind_->currentData().toInt();
  const QList<AtkBook> listed = listedBooks(
      *all, kindValue < 0 ? std::nullopt : std::optional(static_cast<BookKind>(kindValue)), search_->text());
  table_->setVisible(!listed.isEmpty());
  empty_->setVisible(listed.isEmpty());

  QString key = l10n.localeName();
  for (const AtkBook& book : listed) {
    key += book.id + u'|' + book.companyName + u'|' + QString::number(book.rowsCount) + u'|' +
           QString::number(book.total, 'f', 2) + u'|' + book.source + u'|' +
           (book.createdAt ? book.createdAt->toString(Qt::ISODateWithMs) : QString()) + u'\n';
  }
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  for (const AtkBook& book : listed) rows_->addWidget(rowOf(book, l10n));
  // The table's height follows its rows at once, with room for the
  // sideways bar.
  auto* sideways = static_cast<QScrollArea*>(table_);
  sideways->widget()->layout()->activate();
  table_->setFixedHeight(sideways->widget()->layout()->totalSizeHint().height() +
                         sideways->horizontalScrollBar()->sizeHint().height());
}

QWidget* BooksScreen::rowOf(const AtkBook& book, const AppL10n& l10n) {
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("bookRow"));
  row->setProperty("bookId", book.id);
  row->setAttribute(Qt::WA_StyledBackground);
  row->setStyleSheet(
      QStringLiteral("#bookRow { border-top: 1px solid %1; }").arg(theme.colors().outlineVariant.name()));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 8, 8, 8);

  const bool sales = book.kind == BookKind::sales;
  auto* pill = new AppPill((sales ? texts::salesBook : texts::purchaseBook).in(l10n),
                           sales ? PillTone::accent : PillTone::neutral);
  auto* pillCell = new QWidget;
  auto* pillLine = new QHBoxLayout(pillCell);
  pillLine->setContentsMargins(0, 0, 0, 0);
  pillLine->addWidget(pill);
  pillLine->addStretch(1);
  line->addWidget(pillCell, kWeights[0]);
  line->addWidget(cell(book.companyName, TextRole::titleSmall), kWeights[1]);
  line->addWidget(cell(book.period, TextRole::bodyMedium, &mono), kWeights[2]);
  line->addWidget(cell(QString::number(book.rowsCount), TextRole::bodyMedium, &mono), kWeights[3]);
  QLabel* total = cell(formatMoney(book.total), TextRole::bodyMedium, &strong);
  total->setObjectName(QStringLiteral("bookTotal"));
  line->addWidget(total, kWeights[4]);
  QLabel* produced =
      cell((book.createdAt ? formatDate(book.createdAt->date()) : QString()) + QStringLiteral(" · ") +
               (book.source == QLatin1String("upload") ? texts::uploaded : texts::fromInvoices).in(l10n),
           TextRole::bodySmall);
  produced->setObjectName(QStringLiteral("bookProduced"));
  line->addWidget(produced, kWeights[5]);

  auto* actions = new QWidget;
  auto* buttons = new QHBoxLayout(actions);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(2);
  buttons->addStretch(1);
  QToolButton* download = action("bookDownload", AppIcon{0xf090}, texts::excelForEdi.in(l10n));
  connect(download, &QToolButton::clicked, this, [this, book] { downloadBook(this, watcher_.container(), book); });
  QToolButton* erase = action("bookDelete", AppIcon{0xe872}, texts::remove.in(l10n));
  connect(erase, &QToolButton::clicked, this, [this, book] { remove(book); });
  buttons->addWidget(download);
  buttons->addWidget(erase);
  line->addWidget(actions, kWeights[6]);
  return row;
}

void BooksScreen::remove(const AtkBook& book) {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  container.read(booksRepositoryProvider)
      ->remove(book.id)
      .then([] {}, [self = QPointer<BooksScreen>(this), l10n](std::exception_ptr error) {
        if (self) showSnackBar(self, texts::deleteFailed.in(*l10n) + errorMessage(error));
      });
}

}  // namespace vt
