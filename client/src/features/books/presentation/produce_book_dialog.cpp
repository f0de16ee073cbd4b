/*
 * Lets the user choose kind, client, periods and source, then makes and stores one book for each
 * chosen period and kind. The handlers only change fields and call refresh(), which derives the
 * state of every control from them. produce() is a coroutine: it reads the registered data or
 * takes the uploaded table, builds a sheet for each book through BookService and stores the books
 * one after another. The dialog may be closed at any wait, so a guarded pointer is tested before
 * its members are used again.
 */
#include "features/books/presentation/produce_book_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "features/books/book_actions.h"
#include "features/books/books_texts.h"
#include "features/books/data/book_service.h"
#include "features/books/domain/book_upload.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/latest_list.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/action_dialog.h"
#include "ui/app_icon.h"
#include "ui/flow_layout.h"
#include "ui/labelled_field.h"
#include "ui/left_out_rows.h"
#include "ui/modal_dialog.h"
#include "ui/pick_table.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/upload_box.h"

namespace vt {
namespace texts = books_texts;
namespace {

// Serves as the data of the menu's third entry and also as its index: refresh() passes it to
// item() and setCurrentIndex(). The entry must therefore stay third, and no BookKind may have this
// value.
constexpr int kBoth = 2;

QLabel* label(TextRole role, const char* name = nullptr) {
  auto* text = new QLabel;
  setTextStyle(text, role);
  text->setWordWrap(true);
  if (name) text->setObjectName(QString::fromLatin1(name));
  return text;
}

// A click toggles a checkable button by itself, so clicking the chosen one would uncheck it; the
// refresh() after each click sets the state back to what the fields say.
QPushButton* segment(const char* name) {
  auto* button = new QPushButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setProperty("variant", QStringLiteral("segment"));
  button->setCheckable(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// The periods of the chosen months: in ascending order by month, or each
// month's quarter once, in the order the months were chosen.
QList<BookPeriod> periodsOf(QList<int> months, bool quarterly, int year) {
  QList<BookPeriod> periods;
  // The list is a copy, so sorting leaves the dialog's own order of choice alone. With months 5, 2
  // and 4, monthly gives February, April and May; quarterly gives the second quarter, then the
  // first, and April is skipped because its quarter's key is already there.
  if (!quarterly) std::sort(months.begin(), months.end());
  QList<QString> keys;
  for (const int month : months) {
    const BookPeriod period = BookPeriod::of(month, quarterly, year);
    if (keys.contains(period.key)) continue;
    keys.append(period.key);
    periods.append(period);
  }
  return periods;
}

}  // namespace

// Used for the closing message and, when storing fails, for the number of books stored before
// that, which may be 0.
QString producedText(const AppL10n& l10n, int count) {
  static constexpr CountedText produced{{"%n book produced", "%n libër u prodhua", "%n knjiga napravljena"},
                                        {"%n books produced", "%n libra u prodhuan", "%n knjiga napravljeno"},
                                        "%n knjige napravljene"};
  return produced.of(l10n, count);
}

// Builds all controls without texts and calls refresh() last, since it uses nearly all of them.
ProduceBookDialog::ProduceBookDialog(ProviderContainer& container, const QDate& today, QWidget* parent)
    : ActionDialog(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("produceBookDialog"));
  closeButton()->setObjectName(QStringLiteral("produceBookClose"));
  message()->setObjectName(QStringLiteral("produceMessage"));
  cancelButton()->setObjectName(QStringLiteral("produceCancel"));
  actionButton()->setObjectName(QStringLiteral("produceStart"));
  connect(actionButton(), &QPushButton::clicked, this, [this] { produce(); });
  // Year and month come from the same date, so a closing month in December of the year before also
  // selects that year.
  const QDate closing = Periods::closingMonth(today);
  year_ = closing.year();
  months_ = {closing.month()};
  setMaximumSize(1000, 820);
  // No wider or taller than the window it stands over.
  const QSize room = parent ? parent->window()->size() - QSize(24, 48) : QSize(960, 680);
  // A window of 900 by 700 leaves 876 by 652, which becomes the size; one of 1400 by 900 leaves
  // more than enough, and the dialog takes 960 by 680. Without a parent the result is 960 by 680
  // too.
  resize(std::min(960, room.width()), std::min(680, room.height()));

  // Settings.
  auto* settings = new QWidget;
  auto* form = new QVBoxLayout(settings);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(10);
  kindMenu_ = new QComboBox;
  kindMenu_->setObjectName(QStringLiteral("produceKind"));
  kindMenu_->addItem(QString(), static_cast<int>(BookKind::purchases));
  kindMenu_->addItem(QString(), static_cast<int>(BookKind::sales));
  kindMenu_->addItem(QString(), kBoth);
  // The menus listen to activated, which only a choice by the user emits. refresh() can therefore
  // set the current index without being called again by it.
  connect(kindMenu_, &QComboBox::activated, this, [this](int index) {
    const int chosen = kindMenu_->itemData(index).toInt();
    both_ = chosen == kBoth;
    // Choosing both leaves kind_ at the last single kind, which is what applies when setSource()
    // later clears both_.
    if (!both_) kind_ = static_cast<BookKind>(chosen);
    refresh();
  });
  form->addWidget(labelledField(label(TextRole::labelMedium, "produceKindLabel"), kindMenu_));
  clientMenu_ = new QComboBox;
  clientMenu_->setObjectName(QStringLiteral("produceClient"));
  connect(clientMenu_, &QComboBox::activated, this,
          [this](int index) { chooseCompany(clientMenu_->itemData(index).toString()); });
  form->addWidget(labelledField(label(TextRole::labelMedium, "produceClientLabel"), clientMenu_));
  divisionLabel_ = label(TextRole::labelSmall);
  form->addWidget(divisionLabel_);
  auto* division = new QHBoxLayout;
  division->setSpacing(0);
  monthly_ = segment("produceMonthly");
  quarterlyButton_ = segment("produceQuarterly");
  connect(monthly_, &QPushButton::clicked, this, [this] {
    quarterly_ = false;
    refresh();
  });
  connect(quarterlyButton_, &QPushButton::clicked, this, [this] {
    quarterly_ = true;
    refresh();
  });
  division->addWidget(monthly_);
  division->addWidget(quarterlyButton_);
  division->addStretch(1);
  form->addLayout(division);
  yearMenu_ = new QComboBox;
  yearMenu_->setObjectName(QStringLiteral("produceYear"));
  // Six years, newest first: in 2025 the menu runs from 2025 down to 2020.
  for (int y = today.year(); y >= today.year() - 5; --y) yearMenu_->addItem(QString::number(y), y);
  connect(yearMenu_, &QComboBox::activated, this, [this](int index) {
    year_ = yearMenu_->itemData(index).toInt();
    refresh();
  });
  form->addWidget(labelledField(label(TextRole::labelMedium, "produceYearLabel"), yearMenu_));
  monthsLabel_ = label(TextRole::labelSmall);
  form->addWidget(monthsLabel_);
  auto* chips = new QWidget;
  auto* flow = new FlowLayout(chips, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (int m = 1; m <= 12; ++m) {
    QPushButton* chip = segment("produceMonth");
    chip->setProperty("month", m);
    connect(chip, &QPushButton::clicked, this, [this, m] {
      // Months are kept in the order they were clicked, which is the order of the books when
      // quarterly. The last month may be taken out too; refresh() then disables the action.
      if (months_.contains(m)) {
        months_.removeAll(m);
      } else {
        months_.append(m);
      }
      refresh();
    });
    flow->addWidget(chip);
    monthChips_.append(chip);
  }
  form->addWidget(chips);
  oneEach_ = label(TextRole::bodySmall);
  form->addWidget(oneEach_);
  form->addStretch(1);

  // Source.
  auto* sourcePanel = new QWidget;
  auto* sourceColumn = new QVBoxLayout(sourcePanel);
  sourceColumn->setContentsMargins(0, 0, 0, 0);
  sourceColumn->setSpacing(10);
  sourceLabel_ = label(TextRole::labelSmall);
  sourceColumn->addWidget(sourceLabel_);
  auto* sources = new QHBoxLayout;
  sources->setSpacing(0);
  registered_ = segment("produceFromInvoices");
  upload_ = segment("produceFromUpload");
  connect(registered_, &QPushButton::clicked, this, [this] { setSource(Source::registered); });
  connect(upload_, &QPushButton::clicked, this, [this] { setSource(Source::upload); });
  sources->addWidget(registered_);
  sources->addWidget(upload_);
  sources->addStretch(1);
  sourceColumn->addLayout(sources);
  registeredText_ = label(TextRole::bodyMedium, "produceRegisteredText");
  sourceColumn->addWidget(registeredText_);
  uploadPart_ = new QWidget;
  auto* uploadColumn = new QVBoxLayout(uploadPart_);
  uploadColumn->setContentsMargins(0, 0, 0, 0);
  uploadColumn->setSpacing(10);
  uploadHint_ = label(TextRole::bodyMedium);
  uploadColumn->addWidget(uploadHint_);
  drop_ = new UploadBox(QString(), [this] { pickUpload(); }, icons::uploadFile, 160);
  drop_->setObjectName(QStringLiteral("produceDrop"));
  uploadColumn->addWidget(drop_);
  sourceColumn->addWidget(uploadPart_);
  sourceColumn->addStretch(1);

  auto* bodyWidget = new QWidget;
  // A plain QBoxLayout, because resizeEvent() switches its direction, which a QHBoxLayout is not
  // meant for.
  body_ = new QBoxLayout(QBoxLayout::LeftToRight, bodyWidget);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(24);
  body_->addWidget(settings, 1);
  body_->addWidget(sourcePanel, 1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(bodyWidget);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  setBody(scroll);
  refresh();
}

// From 720 wide the two columns stand side by side, narrower the settings
// stand above the source.
void ProduceBookDialog::resizeEvent(QResizeEvent* event) {
  ActionDialog::resizeEvent(event);
  // The resize() in the constructor comes before body_ exists, but Qt holds back the resize event
  // of a hidden widget until it is shown, and by then the layout is set.
  body_->setDirection(sideBySide() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Choosing a client also sets the division: monthly for a VAT-registered one, quarterly otherwise.
// It is only a starting value, which the two division buttons can still change; choosing a client
// again sets it anew.
void ProduceBookDialog::chooseCompany(const QString& companyId) {
  companyId_ = companyId;
  for (const Company& company : watcher_.container().read(firmCompaniesProvider)) {
    if (company.id == companyId) quarterly_ = !company.isVatRegistered;
  }
  refresh();
}

// An upload holds one book, so it produces one kind.
void ProduceBookDialog::setSource(Source source) {
  source_ = source;
  if (source_ == Source::upload) both_ = false;
  refresh();
}

void ProduceBookDialog::setUploadedTable(ImportedTable table) {
  table_ = std::move(table);
  refresh();
}

// The file may be picked after the dialog is gone, hence the guarded pointer. A pick that yields
// no table keeps the one before.
void ProduceBookDialog::pickUpload() {
  QPointer<ProduceBookDialog> self(this);
  pickTable(this, watcher_.container()).then([self](const std::optional<ImportedTable>& table) {
    if (self && table) self->setUploadedTable(*table);
  }, [](const std::exception_ptr&) {});
}

// Brings every control in line with the fields and the watched lists. It may run at any time and
// any number of times, as it changes none of the user's choices.
void ProduceBookDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company>& companies = watcher_.watch(firmCompaniesProvider);
  // Kept open while the dialog is, so that Produce finds the latest list.
  watcher_.watch(firmInvoicesProvider);

  setTexts(texts::produceBook.in(l10n), texts::produceHint.in(l10n), texts::cancel.in(l10n),
           texts::produce.in(l10n));
  // This label is not kept in a member, so it is found by the name given in the constructor; the
  // two names must stay the same, as the result is used directly.
  findChild<QLabel*>(QStringLiteral("produceKindLabel"))->setText(texts::book.in(l10n));
  kindMenu_->setItemText(0, texts::purchaseBook.in(l10n));
  kindMenu_->setItemText(1, texts::salesBook.in(l10n));
  kindMenu_->setItemText(2, texts::bothBooks.in(l10n));
  // A combo box has a QStandardItemModel unless given another model, and its items can be disabled
  // one by one. Both books can be chosen only for registered invoices.
  if (auto* items = qobject_cast<QStandardItemModel*>(kindMenu_->model())) {
    items->item(kBoth)->setEnabled(source_ == Source::registered);
  }
  kindMenu_->setCurrentIndex(both_ ? kBoth : kindMenu_->findData(static_cast<int>(kind_)));

  findChild<QLabel*>(QStringLiteral("produceClientLabel"))->setText(texts::client.in(l10n));
  clientMenu_->setPlaceholderText(texts::chooseClient.in(l10n));
  // Points into the watched list and is used only within this call. If the client has left the
  // list it stays null, which clears the menu's choice and disables the action; companyId_ is
  // kept, so the client is chosen again if it returns.
  const Company* chosen = nullptr;
  QStringList names;
  for (const Company& company : companies) {
    names << company.id + u'|' + company.name;
    if (companyId_ && company.id == *companyId_) chosen = &company;
  }
  // The menu is filled again only when an id, a name or the order has changed. Clearing it drops
  // the current entry, which is why the index is set after this block and not before.
  if (names != clientNames_) {
    clientNames_ = names;
    clientMenu_->clear();
    for (const Company& company : companies) clientMenu_->addItem(company.name, company.id);
  }
  clientMenu_->setCurrentIndex(chosen ? clientMenu_->findData(chosen->id) : -1);

  divisionLabel_->setText(texts::division.in(l10n).toUpper());
  monthly_->setText(texts::monthly.in(l10n));
  quarterlyButton_->setText(texts::quarterly.in(l10n));
  monthly_->setChecked(!quarterly_);
  quarterlyButton_->setChecked(quarterly_);
  findChild<QLabel*>(QStringLiteral("produceYearLabel"))->setText(texts::year.in(l10n));
  yearMenu_->setCurrentIndex(yearMenu_->findData(year_));
  monthsLabel_->setText(texts::months.in(l10n).toUpper());
  for (QPushButton* chip : monthChips_) {
    const int m = chip->property("month").toInt();
    // Keeps the first word of the month's text, cut to three letters: "January 2025" would become
    // "Jan".
    chip->setText(formatMonth(QDate(year_, m, 1), l10n.localeName()).section(u' ', 0, 0).left(3));
    chip->setChecked(months_.contains(m));
  }
  oneEach_->setText(texts::oneEach.in(l10n));

  sourceLabel_->setText(texts::source.in(l10n).toUpper());
  registered_->setText(texts::fromRegistered.in(l10n));
  upload_->setText(texts::fromDocuments.in(l10n));
  registered_->setChecked(source_ == Source::registered);
  upload_->setChecked(source_ == Source::upload);
  registeredText_->setVisible(source_ == Source::registered);
  uploadPart_->setVisible(source_ == Source::upload);
  registeredText_->setText(
      !chosen ? texts::chooseClient.in(l10n)
              : texts::registeredBefore.in(l10n) +
                    (chosen->isVatRegistered ? QStringLiteral("TVSH") : texts::exemptLayout.in(l10n)) +
                    texts::registeredAfter.in(l10n));
  uploadHint_->setText(texts::uploadHint.in(l10n));
  drop_->setLabel(table_ ? texts::rowCount.of(l10n, table_->rows.size())
                         : texts::chooseFile.in(l10n));

  // produce() checks the same conditions at its start. Here the client must also still be in the
  // list, not merely have been chosen once.
  actionButton()->setEnabled(!running() && chosen && !months_.isEmpty() && (source_ == Source::registered || table_));
}

// Runs in three steps: read the data, make and store the books, tell the result. A failed read
// stores nothing; a failed store ends the run but keeps the books stored before it.
Future<void> ProduceBookDialog::produce() {
  if (running() || !companyId_ || months_.isEmpty() || (source_ == Source::upload && !table_)) co_return;
  ProviderContainer& container = watcher_.container();
  // A copy, so the whole run uses one state of the client even if the list changes during a wait.
  std::optional<Company> company;
  for (const Company& each : container.read(firmCompaniesProvider)) {
    if (each.id == *companyId_) company = each;
  }
  if (!company) co_return;
  QPointer<ProduceBookDialog> self(this);
  // Taken now because the closing message is shown on the parent after the dialog has been
  // accepted.
  QPointer<QWidget> owner(parentWidget());
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  startRun(texts::waiting.in(*l10n));

  // What the run reads, each once it has arrived: a book is never made from
  // a list that has not.
  const Source source = source_;
  // These stay empty for an upload, whose rows bring their own invoices and partners.
  QList<Invoice> invoices;
  BookService::Partners partners;
  BookService::Items items;
  try {
    if (source == Source::registered) {
      Future<QList<Invoice>> readInvoices = latestList(container, firmInvoicesProvider);
      invoices = co_await readInvoices;
      Future<QList<Partner>> readPartners = firstValue(container.read(partnersRepositoryProvider)->watch(company->id));
      const QList<Partner> partnerList = co_await readPartners;
      // Partners, and items below, are keyed by id for the sheet builder to look up.
      for (const Partner& partner : partnerList) partners.insert(partner.id, partner);
      Future<QList<Item>> readItems = firstValue(container.read(itemsRepositoryProvider)->watch(company->id));
      const QList<Item> itemList = co_await readItems;
      for (const Item& item : itemList) items.insert(item.id, item);
    }
  } catch (...) {
    const QString failure = errorMessage(std::current_exception());
    if (self) stopRun(texts::readFailed.in(*l10n) + failure);
    co_return;
  }
  // Closed while the data was being read: nothing has been stored yet, so the run simply ends.
  if (!self) co_return;

  // From here the loop works on local copies only. If the dialog is closed while a book is being
  // stored, the remaining books are still made and stored.
  const QList<BookPeriod> periods = periodsOf(months_, quarterly_, year_);
  const QList<BookKind> kinds =
      both_ && source == Source::registered ? QList<BookKind>{BookKind::sales, BookKind::purchases}
                                            : QList<BookKind>{kind_};
  const std::optional<ImportedTable> table = table_;
  const std::shared_ptr<EntityRepository<AtkBook>> repository = container.read(booksRepositoryProvider);
  int count = 0;
  int dated = 0;
  int inside = 0;
  QList<LeftOutRow> leftOut;
  // One book for each pair of period and kind: two months with both kinds make four books, while
  // January to March taken quarterly with one kind make a single one.
  for (const BookPeriod& period : periods) {
    for (const BookKind kind : kinds) {
      XlsxSheet sheet;
      if (source == Source::registered) {
        sheet = BookService::sheetFor(*company, BookService::invoicesOf(invoices, company->id, period), items, kind,
                                      partners);
      } else {
        // The whole table is read again for each period, and only the rows within it become
        // invoices. The check at the top lets an upload run start only with a table.
        const UploadedRows rows = readUploadedRows(*table, kind, company->isVatRegistered, period.first, period.last);
        BookService::Partners uploaded;
        for (const Partner& partner : rows.partners) uploaded.insert(partner.id, partner);
        sheet = BookService::sheetFor(*company, rows.invoices, {}, kind, uploaded);
        // Every row with a readable date counts here, inside the period or not, so each period
        // gives the same number and it is set, not added up. With 10 such rows, 4 in January and 3
        // in February, it is 4 + 6 and then 3 + 7, both 10; inside grows to 7, and the message
        // tells 3 rows outside.
        dated = static_cast<int>(rows.invoices.size() + rows.leftOut.size()) + rows.outside;
        inside += static_cast<int>(rows.invoices.size() + rows.leftOut.size());
        leftOut << rows.leftOut;
        // The same whatever the period: told once.
        if (&period == &periods.front()) leftOut << rows.undated;
      }
      // The books screen compares the source with exactly "upload" to tell the two origins apart,
      // so the word must stay the same in both places.
      const AtkBook book = BookService::bookFrom(
          *company, kind, period.key, sheet,
          source == Source::upload ? QStringLiteral("upload") : QStringLiteral("registered"));
      try {
        // Books are stored one at a time, so count is exact when one fails: if the third of four
        // fails, the message ends with "(2 books produced)" and the fourth is not tried.
        Future<void> storing = repository->upsert(book);
        co_await storing;
      } catch (...) {
        const QString failure = errorMessage(std::current_exception());
        if (self) {
          stopRun(texts::storeFailed.in(*l10n) + failure + QStringLiteral(" (") + producedText(*l10n, count) +
                  QLatin1Char(')'));
        }
        co_return;
      }
      ++count;
    }
  }
  // If the dialog was closed during the run, the books are stored but no message follows.
  if (!self || !isVisible()) co_return;
  accept();
  QString told = producedText(*l10n, count);
  if (dated > inside) told += QStringLiteral(". ") + texts::outsideBefore.in(*l10n) + QString::number(dated - inside);
  // Rows left out are told even though the books were stored, so the user can see that a book
  // lacks them.
  for (const QString& row : leftOutTexts(leftOut, *l10n)) told += QStringLiteral(". ") + row;
  if (owner) showSnackBar(owner, told);
}

// The context becomes the dialog's parent: its window limits the dialog's size, and it shows the
// closing message. The future completes when the dialog closes, whether or not a book was
// produced.
Future<void> showProduceBookDialog(QWidget* context, ProviderContainer& container) {
  auto* dialog = new ProduceBookDialog(container, QDate::currentDate(), context);
  Future<bool> shown = showModal<bool>(dialog, [](QDialog&, int) { return true; });
  co_await shown;
}

}  // namespace vt
