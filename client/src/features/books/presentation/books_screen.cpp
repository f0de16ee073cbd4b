/*
 * Shows the stored books as a searchable, filterable table and starts producing, downloading and
 * deleting them. refresh() is the one path from data to widgets: the watcher calls it when the
 * language or the list of books changes, and the search field and the kind menu call it when they
 * change. It filters the watched list and has addRow() build the rows again only if the outcome
 * differs from the last one. Deleting does not touch the rows itself; they change once the watched
 * list does.
 */
#include "features/books/presentation/books_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/weighted_table.h"

namespace vt {
namespace texts = books_texts;
namespace {

constexpr AppIcon kBook{0xea19};

}  // namespace

// Builds the widgets without texts. refresh() fills them in and uses nearly every member, so it is
// called last, when all of them are set.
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

  emptyAdd_ = new QPushButton;
  emptyAdd_->setObjectName(QStringLiteral("emptyProduceBook"));
  emptyAdd_->setProperty("variant", "filled");
  connect(emptyAdd_, &QPushButton::clicked, this, [this] { produce(); });
  // Narrower than its columns need, each book stands as wrapped lines.
  table_ = new WeightedTable(container, QStringLiteral("books"), {2, 3, 2, 2, 2, 3, 1}, kBook, emptyAdd_, 900);
  table_->table()->setObjectName(QStringLiteral("booksTable"));
  // Invalidating the provider makes the next read start afresh instead of giving back the failed
  // one.
  table_->setRetry([this] { watcher_.container().invalidate(firmBooksProvider); });
  search_ = table_->search();
  search_->setObjectName(QStringLiteral("bookSearch"));
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  kind_ = new QComboBox;
  kind_->setObjectName(QStringLiteral("bookKind"));
  kind_->setFixedWidth(190);
  // The value -1 stands for every kind: refresh() turns a negative value into no kind filter. The
  // texts stay empty until refresh() sets them by position, so the order of these entries must
  // match the indexes used there.
  kind_->addItem(QString(), -1);
  kind_->addItem(QString(), static_cast<int>(BookKind::sales));
  kind_->addItem(QString(), static_cast<int>(BookKind::purchases));
  // Connected after the entries are added: the first entry put into an empty combo box becomes the
  // current one and emits this signal, which would run refresh() too early.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  table_->addFilter(kind_);
  column->addWidget(table_);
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
  table_->setEmptyTexts(texts::emptyTitle.in(l10n), texts::emptyMessage.in(l10n));
  // Seven headings, one for each weight given to the table in the constructor and each cell that
  // addRow() passes, in the same order. A new column has to be added in all three places.
  table_->setHeadings({texts::book.in(l10n), texts::client.in(l10n), texts::period.in(l10n), texts::rows.in(l10n),
                       texts::total.in(l10n), texts::produced.in(l10n), QString()});

  // Null means that there is no list to show; the rows and shownKey_ then stay as they were.
  const QList<AtkBook>* all = table_->showState(stream);
  if (!all) return;

  const int kindValue = kind_->currentData().toInt();
  const QList<AtkBook> listed = listedBooks(
      *all, kindValue < 0 ? std::nullopt : std::optional(static_cast<BookKind>(kindValue)), search_->text());
  table_->setListed(!listed.isEmpty());

  // The language leads the key because the rows hold translated texts: the same books in another
  // language give another key, so the rows are built again. A book "a1" of client "X" with 12 rows
  // and a total of 59 adds "a1|X|12|59.00|" and then its source and creation time.
  QString key = l10n.localeName();
  for (const AtkBook& book : listed) {
    key += book.id + u'|' + book.companyName + u'|' + QString::number(book.rowsCount) + u'|' +
           QString::number(book.total, 'f', 2) + u'|' + book.source + u'|' +
           (book.createdAt ? book.createdAt->toString(Qt::ISODateWithMs) : QString()) + u'\n';
  }
  // A watched change or a typed letter that leaves the same books listed ends here, and the rows
  // on screen are kept.
  if (key == shownKey_) return;
  shownKey_ = key;
  table_->clearRows();
  for (const AtkBook& book : listed) addRow(book, l10n);
}

void BooksScreen::addRow(const AtkBook& book, const AppL10n& l10n) {
  const AppTheme& theme = AppTheme::current();
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("bookRow"));
  row->setProperty("bookId", book.id);

  const bool sales = book.kind == BookKind::sales;
  auto* pill = new AppPill((sales ? texts::salesBook : texts::purchaseBook).in(l10n),
                           sales ? PillTone::accent : PillTone::neutral);
  QLabel* total = textCell(formatMoney(book.total), TextRole::bodyMedium, &strong);
  total->setObjectName(QStringLiteral("bookTotal"));
  // Any source other than "upload" is told as made from invoices. Without a creation time the text
  // starts with the separator.
  QLabel* produced =
      textCell((book.createdAt ? formatDate(book.createdAt->date()) : QString()) + QStringLiteral(" · ") +
                   (book.source == QLatin1String("upload") ? texts::uploaded : texts::fromInvoices).in(l10n),
               TextRole::bodySmall);
  produced->setObjectName(QStringLiteral("bookProduced"));
  QToolButton* download = rowAction(QStringLiteral("bookDownload"), AppIcon{0xf090}, texts::excelForEdi.in(l10n));
  // The handlers hold their own copy of the book, because the list that refresh() passes from is
  // gone by the time a button is clicked.
  connect(download, &QToolButton::clicked, this, [this, book] { downloadBook(this, watcher_.container(), book); });
  QToolButton* erase = rowAction(QStringLiteral("bookDelete"), AppIcon{0xe872}, texts::remove.in(l10n));
  connect(erase, &QToolButton::clicked, this, [this, book] { remove(book); });
  table_->addRow(row, {alignedCell({pill}, Qt::AlignLeft), textCell(book.companyName, TextRole::titleSmall),
                       textCell(book.period, TextRole::bodyMedium, &mono),
                       textCell(texts::rowCount.of(l10n, book.rowsCount), TextRole::bodyMedium, &mono), total,
                       produced,
                       alignedCell({download, erase}, Qt::AlignRight)});
}

void BooksScreen::remove(const AtkBook& book) {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  // The deletion ends later, perhaps after the screen is gone, so the handler holds a guarded
  // pointer to the screen and shares ownership of the texts. Success needs no step here: the row
  // stays until the watched list arrives without the book.
  container.read(booksRepositoryProvider)
      ->remove(book.id)
      .then([] {}, [self = QPointer<BooksScreen>(this), l10n](std::exception_ptr error) {
        if (self) showSnackBar(self, texts::deleteFailed.in(*l10n) + errorMessage(error));
      });
}

}  // namespace vt
