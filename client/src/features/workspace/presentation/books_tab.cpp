#include "features/workspace/presentation/books_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/books/book_actions.h"
#include "features/books/domain/book_list.h"
#include "features/compliance/data/list_gate.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/presentation/history_row.h"
#include "features/workspace/workspace_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"
#include "ui/weighted_table.h"

namespace vt {
namespace {

namespace texts = workspace_texts::client_page;

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kDownload{0xf090};

}  // namespace

BooksTab::BooksTab(ProviderContainer& container, QString companyId, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), companyId_(std::move(companyId)) {
  setObjectName(QStringLiteral("clientBooksTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(12);
  title_ = makeLabel({}, TextRole::titleMedium);
  heading->addWidget(title_, 1);
  produce_ = new QPushButton;
  produce_->setObjectName(QStringLiteral("clientProduceBook"));
  produce_->setIcon(kAdd.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(produce_, &QPushButton::clicked, this, [this] { showProduceBookDialog(this, watcher_.container()); });
  heading->addWidget(produce_);
  column->addLayout(heading);

  auto* body = new QWidget;
  faces_ = new QStackedLayout(body);
  auto* loading = new SkeletonList(3, 56);
  loading->setObjectName(QStringLiteral("clientBooksLoading"));
  faces_->addWidget(loading);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("clientBooksError"));
  faces_->addWidget(failed_);

  auto* shown = new QWidget;
  auto* shownColumn = new QVBoxLayout(shown);
  shownColumn->setContentsMargins(0, 0, 0, 0);
  shownColumn->setSpacing(12);
  issued_ = makeLabel({}, TextRole::bodySmall);
  issued_->setObjectName(QStringLiteral("clientIssuedInvoices"));
  shownColumn->addWidget(issued_);
  list_ = new AppCard(new QWidget, {16, 8, 16, 8});
  list_->setObjectName(QStringLiteral("clientBooksList"));
  new QVBoxLayout(list_->child());
  list_->child()->layout()->setContentsMargins(0, 0, 0, 0);
  list_->child()->layout()->setSpacing(0);
  shownColumn->addWidget(list_);
  empty_ = makeLabel({}, TextRole::bodySmall);
  emptyCard_ = new AppCard(empty_);
  emptyCard_->setObjectName(QStringLiteral("clientBooksEmpty"));
  shownColumn->addWidget(emptyCard_);
  shownColumn->addStretch(1);
  faces_->addWidget(shown);
  column->addWidget(body);
  refresh();
}

void BooksTab::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(texts::booksProduced.in(l10n));
  produce_->setText(texts::produceBook.in(l10n));
  empty_->setText(texts::noBooks.in(l10n));

  ListGate gate(watcher_);
  const QList<AtkBook> books = clientBooks(gate.take(firmBooksProvider), companyId_);
  const int issued = issuedInvoiceCount(gate.take(firmInvoicesProvider), companyId_);
  if (gate.failure()) {
    failed_->setError(gate.failure());
    failed_->setRetry(gate.retry());
    faces_->setCurrentIndex(1);
    return;
  }
  if (!gate.ready()) {
    faces_->setCurrentIndex(0);
    return;
  }
  faces_->setCurrentIndex(2);
  issued_->setText(texts::issuedInvoices.in(l10n) + QStringLiteral(": ") + QString::number(issued));
  list_->setVisible(!books.isEmpty());
  emptyCard_->setVisible(books.isEmpty());

  QString key = l10n.localeName();
  for (const AtkBook& book : books)
    key += book.id + u'|' + QString::number(book.rowsCount) + u'|' + QString::number(book.total, 'f', 2) + u'|' +
           (book.vat ? u'v' : u'-') + (book.createdAt ? book.createdAt->toString(Qt::ISODate) : QString()) + u'\n';
  if (key == shownKey_) return;
  shownKey_ = key;
  QLayout* rows = list_->child()->layout();
  clearLayout(rows);
  const QString dot = QStringLiteral(" · ");
  for (const AtkBook& book : books) {
    const bool sales = book.kind == BookKind::sales;
    QString subtitle = texts::rows.of(l10n, book.rowsCount) + dot + formatMoney(book.total);
    if (book.createdAt) subtitle += dot + formatDate(book.createdAt->date());
    QToolButton* download = rowAction(QStringLiteral("clientBookDownload"), kDownload, texts::excel.in(l10n));
    connect(download, &QToolButton::clicked, this, [this, book] { downloadBook(this, watcher_.container(), book); });
    auto* row = new HistoryRow(sales ? QStringLiteral("LSH") : QStringLiteral("LB"),
                               (sales ? texts::salesBook : texts::purchaseBook).in(l10n) + dot + book.period, subtitle,
                               new AppPill((book.vat ? texts::withVat : texts::noVat).in(l10n), PillTone::neutral),
                               {download});
    row->setProperty("bookId", book.id);
    rows->addWidget(row);
  }
}

}  // namespace vt
