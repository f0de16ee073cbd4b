/*
 * Shows rental contracts as painted cards with filter chips, a search field and actions on each
 * card. refresh() reads the watched providers, chooses between the loading, error, empty and list
 * states, and hands the filtered rows to the model. The cards contain no widgets: buttons()
 * computes the action rectangles, paint() draws them, and the event filter calls it again to find
 * what was hit, so both must pass the same card rectangle. act() then opens a dialog, prints or
 * shows a menu, and cancel() runs as a coroutine across its question and the controller's work.
 */
#include "features/rentacar/presentation/contracts_list.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

#include "features/assets/data/assets_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/card_list.h"
#include "features/rentacar/presentation/rent_tones.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/rentacar_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/money_format.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/filter_chips.h"
#include "ui/flow_layout.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = rentacar_texts;

namespace {

constexpr AppIcon kDocument{0xe873};
constexpr AppIcon kCalendar{0xe935};
// Part of each row's height but not of the card; paint() and eventFilter() both take it off again.
constexpr int kGap = 10;
constexpr int kWideHeight = 92;
// A compact card is 121 pixels high, 101 inside its padding: three text lines end at 70 and the
// buttons below take 30. A wide card has 71 inside and sets its buttons beside the text.
constexpr int kCompactHeight = 122;
constexpr int kPad = 16;

// The spare pixel leaves room for rounding when the text is later drawn, with elision, in a box of
// this width.
int widthOf(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text) + 1; }

Future<bool> confirmCancel(QWidget* context, const AppL10n& l10n, const VehicleRental& rental) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("cancelContractDialog"));
  dialog->setWindowTitle(rental.number);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->addWidget(makeLabel(texts::cancelContract.in(l10n) + QStringLiteral(" ") + rental.number,
                              TextRole::titleLarge, dialog));
  QLabel* ask = makeLabel(texts::cancelAsk.in(l10n), TextRole::bodyMedium, dialog);
  ask->setWordWrap(true);
  column->addWidget(ask);
  // Only an open rental has its car out with the customer, so only then is the extra warning
  // shown.
  if (rental.status == RentalStatus::open) {
    QLabel* warning = makeLabel(texts::cancelAskOut.in(l10n), TextRole::bodyMedium, dialog);
    warning->setObjectName(QStringLiteral("cancelContractOut"));
    warning->setWordWrap(true);
    setTone(warning, QStringLiteral("error"));
    column->addWidget(warning);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* keep = new QPushButton(texts::keepContract.in(l10n), dialog);
  keep->setObjectName(QStringLiteral("keepContract"));
  keep->setProperty("variant", QStringLiteral("text"));
  auto* cancel = new QPushButton(texts::cancelContract.in(l10n), dialog);
  cancel->setObjectName(QStringLiteral("confirmCancelContract"));
  cancel->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::of(context).colors().error.name()));
  buttons->addWidget(keep);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::accept);
  // Anything but the confirm button counts as keeping the contract, including closing the dialog
  // with Escape.
  return showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
}

}  // namespace

void ContractsModel::setRows(QList<const VehicleRental*> rows, RowList<VehicleRental> rentals,
                             QHash<QString, FixedAsset> cars) {
  // The row pointers belong to the list passed with them, so rows, rentals and cars are replaced
  // together within one reset, and the view never reads a mix of old and new.
  beginResetModel();
  rows_ = std::move(rows);
  rentals_ = std::move(rentals);
  cars_ = std::move(cars);
  endResetModel();
}

int ContractsModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a row has no children, so a valid parent gives 0.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ContractsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const VehicleRental& rental = *rows_[index.row()];
  // The delegate paints from the rental itself; this text serves whatever asks the model, such as
  // accessibility tools.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return rental.number + u' ' + rental.partnerName;
  if (role == Qt::UserRole) return rental.id;
  return {};
}

// Null when the rental's asset is not among the cars. The pointer leads into the model's hash, so
// it must not be kept past the next setRows().
const FixedAsset* ContractsModel::carOf(const VehicleRental& rental) const {
  const auto found = cars_.constFind(rental.assetId);
  return found == cars_.constEnd() ? nullptr : &*found;
}

// Paints each rental as a card: number and pill, customer and car, the
// facts line, the total and the actions, which are hit-tested by the list.
class ContractsList::Row : public QStyledItemDelegate {
 public:
  // Keeps a reference to the model, which must outlive the delegate.
  Row(const ContractsModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  void setL10n(std::shared_ptr<const AppL10n> l10n) { l10n_ = std::move(l10n); }
  void setCompact(bool compact) { compact_ = compact; }

  struct Button {
    Action action;
    QRect area;
    QString label;
    QString tip;
  };

  // Works in two steps: first it picks the actions the rental's status and car allow, then it
  // places them along the card's bottom edge. Widths follow the translated labels, so positions
  // change with the language as well as with the layout. The result is in the coordinates of the
  // card passed in.
  QList<Button> buttons(const QRect& card, const VehicleRental& rental) const {
    const AppTheme& theme = AppTheme::current();
    const QFont font = theme.text(TextRole::labelLarge).font;
    const AppL10n& l10n = *l10n_;
    QList<Button> wanted;
    const bool hasCar = model_.carOf(rental) != nullptr;
    // Handing over and taking back need the car's record, so without it neither is offered; the
    // PDF button stays but is painted muted.
    if (rental.status == RentalStatus::reserved && hasCar)
      wanted.append({Action::handover, {}, texts::handOverTheCar.in(l10n), texts::handOverTheCar.in(l10n)});
    if (rental.status == RentalStatus::open && hasCar)
      wanted.append({Action::giveBack, {}, texts::returnCarButton.in(l10n), texts::returnCarButton.in(l10n)});
    wanted.append({Action::contract, {}, QStringLiteral("PDF"), texts::contractPdf.in(l10n)});
    if (rental.isLive()) wanted.append({Action::more, {}, QStringLiteral("⋯"), texts::more.in(l10n)});
    QList<Button> placed;
    const QRect inner = card.adjusted(kPad, 10, -kPad, -10);
    const int height = 30;
    if (compact_) {
      int x = inner.left();
      for (Button button : wanted) {
        const int width = widthOf(font, button.label) + 24;
        // QRect::bottom() is the last row inside the rectangle, hence the added 1: with a bottom
        // of 100 the button covers 71 to 100.
        button.area = QRect(x, inner.bottom() - height + 1, width, height);
        placed.append(button);
        x += width + 8;
      }
    } else {
      // Wide cards fill from the right edge backwards, so the last action sits outermost. With an
      // inner right of 800, x starts at 801 and a button 60 wide covers 741 to 800; the next one
      // ends 8 pixels further left.
      int x = inner.right() + 1;
      for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        Button button = *it;
        const int width = widthOf(font, button.label) + 24;
        x -= width;
        button.area = QRect(x, inner.bottom() - height + 1, width, height);
        // Prepending restores the wanted order after the reverse walk.
        placed.prepend(button);
        x -= 8;
      }
    }
    return placed;
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The width of 1 makes no demand, as the view stretches its rows to the viewport. The height
    // depends on the layout, so a change of compact_ needs a new layout of the list.
    return {1, (compact_ ? kCompactHeight : kWideHeight) + kGap};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!index.isValid() || index.row() >= model_.rowCount()) return;
    const VehicleRental& rental = model_.rentalAt(index.row());
    const AppTheme& theme = AppTheme::current();
    const AppL10n& l10n = *l10n_;
    // Leaves the gap below the card free. eventFilter() applies the same adjustment, and changing
    // only one of them would shift clicks away from the painted buttons.
    const QRect card = option.rect.adjusted(0, 0, -1, -kGap - 1);
    // The view uses one painter for all rows, so fonts, pens and hints set here must be undone by
    // the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintCard(*painter, card, theme);

    const QRect inner = card.adjusted(kPad, 10, -kPad, -10);
    const QFont strong = MonoTextStyle::monoStrong(theme).font;
    const QFont body = theme.text(TextRole::bodyMedium).font;
    const QFont small = theme.text(TextRole::bodySmall).font;
    const QString total = formatMoney(rental.total());
    const int line = 22;
    const int totalWidth = widthOf(strong, total);
    // On wide cards the text stops short of a right-hand column at least 160 wide: a total 90 wide
    // still reserves 160, plus 16 of space. Compact cards draw the total on the first line, so
    // their other lines use the full width.
    const int right = compact_ ? inner.right() : inner.right() - std::max(totalWidth, 160) - 16;

    // Number and pill.
    const int numberWidth = widthOf(strong, rental.number);
    drawElided(*painter, QRect(inner.left(), inner.top(), numberWidth, line), rental.number, strong,
               theme.colors().onSurface);
    // The clock is read at each paint, so a pill that depends on the time can change on a repaint
    // without any change to the model.
    const RentPill pill = RentTones::rentalPill(l10n, rental, QDateTime::currentDateTime());
    const AppPill::Colours colours = AppPill::coloursOf(pill.tone, theme);
    const QFont pillFont = theme.text(TextRole::labelMedium).font;
    // Placed after the measured number, so it moves with the number's length.
    const QRect pillArea(inner.left() + numberWidth + 10, inner.top() + 1, widthOf(pillFont, pill.label) + 16, line - 2);
    QPainterPath pillShape;
    pillShape.addRoundedRect(QRectF(pillArea), 8, 8);
    painter->fillPath(pillShape, colours.background);
    drawElided(*painter, pillArea, pill.label, pillFont, colours.foreground, Qt::AlignCenter);
    if (compact_)
      drawElided(*painter, QRect(pillArea.right() + 10, inner.top(), inner.right() - pillArea.right() - 10, line),
                 total, strong, theme.colors().onSurface, Qt::AlignRight | Qt::AlignVCenter);
    else
      drawElided(*painter, QRect(right + 16, inner.top(), inner.right() - right - 16, line), total, strong,
                 theme.colors().onSurface, Qt::AlignRight | Qt::AlignVCenter);

    // Customer and car, then the facts.
    const FixedAsset* car = model_.carOf(rental);
    drawElided(*painter, QRect(inner.left(), inner.top() + line + 2, right - inner.left(), line),
               rental.partnerName + QStringLiteral(" · ") + (car ? car->title() : QString()), body,
               theme.colors().onSurface);
    drawElided(*painter, QRect(inner.left(), inner.top() + 2 * line + 4, right - inner.left(), line),
               contractFacts(l10n, rental), small, theme.muted());

    // The actions.
    const QFont buttonFont = theme.text(TextRole::labelLarge).font;
    // Computed anew for each paint rather than stored, since the areas depend on the card's
    // current position.
    for (const Button& button : buttons(card, rental)) {
      // The contract of a rental whose car is gone cannot be printed.
      const bool enabled = button.action != Action::contract || car;
      QPainterPath pillPath;
      pillPath.addRoundedRect(QRectF(button.area), 15, 15);
      painter->fillPath(pillPath, enabled ? theme.colors().secondaryContainer : theme.colors().surfaceContainerHigh);
      drawElided(*painter, button.area, button.label, buttonFont,
                 enabled ? theme.colors().onSecondaryContainer : theme.muted(), Qt::AlignCenter);
    }
    painter->restore();
  }

 private:
  const ContractsModel& model_;
  // English until refresh() passes the current language; buttons() and paint() dereference this,
  // so it must never be null.
  std::shared_ptr<const AppL10n> l10n_ = lookupAppL10n(QStringLiteral("en"));
  bool compact_ = false;
};

ContractsList::ContractsList(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("ContractsList"));
  // Owned by the pointer alone, without a Qt parent, so the destructor can choose to delete the
  // view first.
  row_ = std::make_unique<Row>(model_, nullptr);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The texts left empty here and below are filled by refresh(), which also renews them when the
  // language changes.
  loading_ = makeLabel(QString(), TextRole::bodyMedium, this);
  loading_->setObjectName(QStringLiteral("contractsLoading"));
  setTone(loading_, QStringLiteral("muted"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container, {}, this);
  failed_->setObjectName(QStringLiteral("contractsFailed"));
  failed_->setRetry([this] { watcher_.container().invalidate(rentalsStreamProvider); });
  column->addWidget(failed_);
  empty_ = new EmptyState(kDocument, QString(), QString(), nullptr, this);
  empty_->setObjectName(QStringLiteral("contractsEmpty"));
  column->addWidget(empty_);

  body_ = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(12);
  auto* controls = new QWidget(body_);
  auto* flow = new FlowLayout(controls, 12);
  // refresh() labels the chips by position, so this order must match its table of labels.
  filters_ = new FilterChips<ContractFilter>(
      {{ContractFilter::live, QString()},
       {ContractFilter::reserved, QString()},
       {ContractFilter::open, QString()},
       {ContractFilter::closed, QString()}},
      filter_,
      [this](const ContractFilter& filter) {
        // Stored before refresh() runs, because that reads filter_ to choose the rows.
        filter_ = filter;
        filters_->setSelected(filter);
        refresh();
      },
      controls);
  filters_->setObjectName(QStringLiteral("contractsFilter"));
  flow->addWidget(filters_);
  searchField_ = new QLineEdit(controls);
  searchField_->setObjectName(QStringLiteral("contractsSearch"));
  searchField_->setFixedWidth(260);
  searchField_->setClearButtonEnabled(true);
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Each edit filters again at once; the text is kept because refresh() also runs for other
    // reasons and must apply it then too.
    search_ = text;
    refresh();
  });
  flow->addWidget(searchField_);
  bodyColumn->addWidget(controls);
  noneFound_ = makeLabel(QString(), TextRole::bodySmall, body_);
  noneFound_->setObjectName(QStringLiteral("contractsNoneFound"));
  noneFound_->setAlignment(Qt::AlignCenter);
  setTone(noneFound_, QStringLiteral("muted"));
  bodyColumn->addWidget(noneFound_);
  list_ = cardListView(QStringLiteral("contractsView"), &model_, row_.get(), 420, body_);
  // Mouse and tooltip events of an item view arrive at its viewport, not at the view itself.
  list_->viewport()->installEventFilter(this);
  bodyColumn->addWidget(list_, 1);
  column->addWidget(body_, 1);
  // Has to come last: it touches the widgets, the delegate and the model set up above.
  refresh();
}

ContractsList::~ContractsList() {
  // The view goes before the painter it uses.
  delete list_;
  // resizeEvent() and eventFilter() test this pointer before they use the view.
  list_ = nullptr;
}

void ContractsList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = ResponsiveContext::isCompactWidth(width());
  row_->setCompact(compact);
  // Row heights differ between the two layouts and the view reuses the size it measured, so it
  // must lay out again after the delegate has switched.
  if (list_) list_->doItemsLayout();
}

bool ContractsList::eventFilter(QObject* watched, QEvent* event) {
  // The painted actions name themselves when the pointer rests on them.
  if (list_ && watched == list_->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = list_->indexAt(help->pos());
    if (index.isValid()) {
      // The same card rectangle that paint() derives from the option, here taken from the view.
      const QRect card = list_->visualRect(index).adjusted(0, 0, -1, -kGap - 1);
      for (const Row::Button& button : row_->buttons(card, model_.rentalAt(index.row())))
        if (button.area.contains(help->pos())) {
          QToolTip::showText(help->globalPos(), button.tip, list_->viewport(), button.area);
          return true;
        }
    }
    // Between the buttons an earlier tip is removed, and the event is consumed so the view shows
    // none of its own.
    QToolTip::hideText();
    return true;
  }
  if (list_ && watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list_->indexAt(at);
    if (index.isValid()) {
      // A copy, not a reference: the action may change the list, and refresh() would then replace
      // the rows while the rental is still in use.
      const VehicleRental rental = model_.rentalAt(index.row());
      const QRect card = list_->visualRect(index).adjusted(0, 0, -1, -kGap - 1);
      for (const Row::Button& button : row_->buttons(card, rental))
        if (button.area.contains(at)) {
          act(button.action, rental);
          // Consumed once an action has run, so the view does not handle the release as well.
          return true;
        }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ContractsList::act(Action action, const VehicleRental& rental) {
  ProviderContainer& container = watcher_.container();
  const FixedAsset* car = model_.carOf(rental);
  switch (action) {
    case Action::handover:
      if (car) showHandoverDialog(this, container, rental, *car);
      return;
    case Action::giveBack:
      if (car) showReturnDialog(this, container, rental, *car);
      return;
    case Action::contract:
      // The muted PDF button is still hit-tested, so without a car the click ends here and does
      // nothing.
      if (car) printContract(this, container, rental, *car);
      return;
    case Action::more: {
      const AppL10n& l10n = *container.read(appL10nProvider);
      auto* menu = new QMenu(this);
      menu->setObjectName(QStringLiteral("contractMenu"));
      // popup() returns at once, so the menu has no caller waiting to free it and deletes itself
      // on closing.
      menu->setAttribute(Qt::WA_DeleteOnClose);
      QAction* edit = menu->addAction(texts::edit.in(l10n));
      edit->setObjectName(QStringLiteral("contractEdit"));
      // Captures the rental by value, because the handler runs after act() has returned.
      connect(edit, &QAction::triggered, this,
              [this, rental] { showRentalEditor(this, watcher_.container(), {.rental = rental}); });
      QAction* cancelling = menu->addAction(texts::cancelContract.in(l10n));
      cancelling->setObjectName(QStringLiteral("contractCancel"));
      connect(cancelling, &QAction::triggered, this, [this, rental] { cancel(rental); });
      menu->popup(QCursor::pos());
      return;
    }
  }
}

// Asks first, naming the contract, and for a car that is out says that it
// will show as free and no invoice will be written.
Future<void> ContractsList::cancel(VehicleRental rental) {
  ProviderContainer& container = watcher_.container();
  // The page may be destroyed while the coroutine waits. The pointer then turns null and is tested
  // after each wait, before anything uses the page again. The rental is a by-value parameter, so
  // it survives the waits too.
  QPointer<ContractsList> alive(this);
  Future<bool> asking = confirmCancel(this, *container.read(appL10nProvider), rental);
  const bool confirmed = co_await asking;
  if (!confirmed || !alive) co_return;
  // The subscription lives in a local until the coroutine ends, so the controller is still
  // listened to while it works and when its error text is read below.
  auto holding = container.listen(rentACarControllerProvider, {});
  Future<bool> cancelling = container.notifier(rentACarControllerProvider).cancelRental(rental);
  const bool done = co_await cancelling;
  // Success needs no message here; only a failure goes on to the snack bar.
  if (!alive || done) co_return;
  showSnackBar(this, texts::notDone.in(*container.read(appL10nProvider)) +
                         container.read(rentACarControllerProvider).errorText());
}

// Runs once from the constructor, again whenever the watcher reports a change, and after each
// change of filter or search. It sets every state from scratch, so the order of these triggers
// does not matter.
void ContractsList::refresh() {
  // The local shared pointer keeps the texts alive for the whole call, and the delegate receives
  // its own share.
  const std::shared_ptr<const AppL10n> l10nHeld = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nHeld;
  row_->setL10n(l10nHeld);
  const AsyncValue<RowList<VehicleRental>>& rentals = watcher_.watch(rentalsStreamProvider);
  const AsyncValue<QList<FixedAsset>>& assets = watcher_.watch(assetsStreamProvider);
  loading_->setText(texts::loadingContracts.in(l10n));
  empty_->setTitle(texts::noContracts.in(l10n));
  searchField_->setPlaceholderText(texts::search.in(l10n));
  noneFound_->setText(texts::noContracts.in(l10n));

  // A list once shown stays through later reloads and errors.
  const bool failed = (!rentals.hasValue() && rentals.hasError()) || (!assets.hasValue() && assets.hasError());
  // Both lists are needed: the rentals for the rows, the assets for the names of their cars.
  const bool ready = rentals.hasValue() && assets.hasValue();
  failed_->setVisible(failed);
  // When neither list has a value and both have errors, the one from the rentals is shown.
  if (failed) failed_->setError(!rentals.hasValue() && rentals.hasError() ? rentals.error() : assets.error());
  // A failure takes precedence, so the loading text and the error never appear together.
  loading_->setVisible(!failed && !ready);
  const bool none = ready && rentals.valueOrNull()->isEmpty();
  empty_->setVisible(none);
  // refresh() runs repeatedly, so the button is created only while no child of that name is found.
  if (none && !empty_->findChild<QPushButton*>(QStringLiteral("contractsNewReservation"))) {
    auto* button = new QPushButton(texts::newReservation.in(l10n));
    button->setObjectName(QStringLiteral("contractsNewReservation"));
    button->setProperty("variant", "filled");
    button->setIcon(kCalendar.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
    connect(button, &QPushButton::clicked, this,
            [this] { showRentalEditor(this, watcher_.container(), {.reserve = true}); });
    empty_->setAction(button);
  }
  body_->setVisible(ready && !none);
  // The model keeps its previous rows here, behind the hidden body.
  if (!ready || none) return;

  // Counted over all rentals, before filter and search, so typing in the field does not change the
  // numbers on the chips.
  const ContractCounts counts = countContracts(*rentals.valueOrNull());
  const QList<QPushButton*> chips = filters_->chips();
  const std::pair<const InlineText*, int> labels[] = {{&texts::filterLive, counts.live},
                                                      {&texts::filterReserved, counts.reserved},
                                                      {&texts::filterOut, counts.open},
                                                      {&texts::filterClosed, counts.closed}};
  // Bounded by both the chips and the table; a count of 5 gives a label ending in "· 5".
  for (int i = 0; i < chips.size() && i < 4; ++i)
    chips[i]->setText(labels[i].first->in(l10n) + QStringLiteral(" · ") + QString::number(labels[i].second));

  QHash<QString, FixedAsset> cars;
  // Keyed by id for the lookups by the rentals' assetId; should an id occur twice, the later asset
  // wins.
  for (const FixedAsset& asset : *assets.valueOrNull()) cars.insert(asset.id, asset);
  // The search gets the cars as well as the rentals, so the hash must be complete before this
  // call.
  QList<const VehicleRental*> shown = shownContracts(*rentals.valueOrNull(), cars, search_, filter_);
  noneFound_->setVisible(shown.isEmpty());
  list_->setVisible(!shown.isEmpty());
  // Comes last because it moves the rows and the cars out, after the visibility tests and the
  // search have read them.
  model_.setRows(std::move(shown), *rentals.valueOrNull(), std::move(cars));
}

}  // namespace vt
