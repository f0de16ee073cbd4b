/*
 * Shows the desk's renters as a searchable list of painted cards. Control starts in refresh(),
 * which runs once at the end of the constructor and again through the watcher: it reads the
 * rentals and partners, stops until the gate settles, then hands freshly derived rows to the
 * model. The model keeps the rows together with the positions that match the search, and the view
 * sees only those positions. The delegate draws each card straight from the model's customer, so
 * model and delegate must both outlive the view.
 */
#include "features/rentacar/presentation/rent_customers_page.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "features/partners/data/partners_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/desk_texts.h"
#include "features/rentacar/presentation/card_list.h"
#include "features/rentacar/presentation/desk_gate.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/empty_state.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kPeople{0xe7fb};
constexpr AppIcon kSearch{0xe8b6};
// A list row is 72 + 8 = 80 pixels high. The gap belongs to the row, and paint() takes it off
// again, so neighbouring cards do not touch.
constexpr int kHeight = 72;
constexpr int kGap = 8;

}  // namespace

// Rows and rentals change inside one reset because the rows point into the rentals; replacing one
// without the other would leave pointers into a list no longer held. The search text is kept, so
// new data arrives already filtered.
void RentCustomersModel::setRows(QList<RentCustomer> rows, RowList<VehicleRental> rentals) {
  beginResetModel();
  rows_ = std::move(rows);
  rentals_ = std::move(rentals);
  shown_ = RentCustomers::matching(rows_, search_);
  endResetModel();
}

// Only the positions are worked out again; the rows stay as they are. The reset is needed because
// any number of positions may appear or vanish at once.
void RentCustomersModel::setSearch(const QString& search) {
  beginResetModel();
  search_ = search;
  shown_ = RentCustomers::matching(rows_, search_);
  endResetModel();
}

// A flat list has no children, so a valid parent gets 0.
int RentCustomersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant RentCustomersModel::data(const QModelIndex& index, int role) const {
  // The bound is the filtered count, since a view row is a position in shown_ and not in rows_.
  if (!index.isValid() || index.row() >= shown_.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return customerAt(index.row()).name;
  return {};
}

// Paints a renter as a card: the initial's badge, the name over the
// documents and phone, and what they paid over their rentals.
class RentCustomersPage::Row : public QStyledItemDelegate {
 public:
  explicit Row(const RentCustomersModel& model) : model_(model) {}
  void setL10n(std::shared_ptr<const AppL10n> l10n) { l10n_ = std::move(l10n); }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, kHeight + kGap}; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The same bound as in the model guards customerAt(), which does no check of its own. Without
    // a language nothing is drawn.
    if (!index.isValid() || index.row() >= model_.rowCount() || !l10n_) return;
    const RentCustomer& row = model_.customerAt(index.row());
    const AppL10n& l10n = *l10n_;
    const AppTheme& theme = AppTheme::current();
    // Of the 80 pixel row the card keeps 80 - 9 = 71: the gap and one pixel more come off the
    // bottom, and one pixel off the right.
    const QRect card = option.rect.adjusted(0, 0, -1, -kGap - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintCard(*painter, card, theme);

    const QRect inner = card.adjusted(16, 10, -16, -10);
    QColor faint = kDeskGold;
    faint.setAlphaF(0.18);
    const QRect badge(inner.left(), inner.center().y() - 18, 36, 36);
    painter->setPen(Qt::NoPen);
    painter->setBrush(faint);
    painter->drawEllipse(badge);
    // A name that is empty or only spaces has no initial, so the badge shows a question mark.
    const QString initial = row.name.trimmed().isEmpty() ? QStringLiteral("?") : row.name.trimmed().left(1).toUpper();
    drawElided(*painter, badge, initial, theme.text(TextRole::titleSmall).font, kDeskGold, Qt::AlignCenter);

    const QFont mono = monoFont(14, 600);
    const QFont small = theme.text(TextRole::bodySmall).font;
    const QString paid = formatMoney(row.paid);
    QString count = texts::rentals.of(l10n, row.rentals.size());
    // The last pickup is added only when there are rentals, as a customer of the register may have
    // none and then has no date to show.
    if (!row.rentals.isEmpty()) count += QStringLiteral(" · ") + texts::last.in(l10n) + formatDate(row.lastPickup.date());
    // The right column is as wide as the wider of its two lines plus 4 pixels, so the amount and
    // the count keep their full width and the name gives way first.
    const int rightWidth =
        std::max(QFontMetrics(mono).horizontalAdvance(paid), QFontMetrics(small).horizontalAdvance(count)) + 4;
    // QRect's right() is left + width - 1, hence the + 1: with an inner right edge of 400 and a
    // width of 100 the column starts at 301 and ends at 400.
    const QRect right(inner.right() - rightWidth + 1, inner.top(), rightWidth, inner.height());
    drawElided(*painter, right.adjusted(0, 0, 0, -right.height() / 2), paid, mono, theme.colors().onSurface,
               Qt::AlignRight | Qt::AlignBottom);
    drawElided(*painter, right.adjusted(0, right.height() / 2 + 2, 0, 0), count, small, theme.muted(),
               Qt::AlignRight | Qt::AlignTop);

    // The 24 taken off the width is 12 pixels of space on each side, towards the badge and towards
    // the right column.
    const QRect text(badge.right() + 12, inner.top(), right.left() - badge.right() - 24, inner.height());
    drawElided(*painter, text.adjusted(0, 0, 0, -text.height() / 2), row.name, theme.text(TextRole::titleSmall).font,
               theme.colors().onSurface, Qt::AlignLeft | Qt::AlignBottom);
    // Blank fields are left out before joining, so the separator never stands next to nothing.
    QStringList parts;
    if (!row.idNumber().isEmpty()) parts << texts::personalNumber.in(l10n) + u' ' + row.idNumber();
    if (!row.licence().isEmpty()) parts << texts::licence.in(l10n) + u' ' + row.licence();
    if (!row.phone().isEmpty()) parts << row.phone();
    drawElided(*painter, text.adjusted(0, text.height() / 2 + 2, 0, 0), parts.join(QStringLiteral(" · ")), small,
               theme.muted(), Qt::AlignLeft | Qt::AlignTop);
    painter->restore();
  }

 private:
  // A reference, not a copy: the page declares its model before the delegate, so the delegate is
  // destroyed first.
  const RentCustomersModel& model_;
  std::shared_ptr<const AppL10n> l10n_;
};

RentCustomersPage::RentCustomersPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), row_(std::make_unique<Row>(model_)) {
  setObjectName(QStringLiteral("RentCustomersPage"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  empty_ = new EmptyState(kPeople, QString(), QString(), nullptr, content);
  empty_->setObjectName(QStringLiteral("customersEmpty"));
  column->addWidget(empty_);
  search_ = new QLineEdit(content);
  search_->setObjectName(QStringLiteral("customersSearch"));
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setSearch(text);
    // A search without hits hides the list only. The empty state is left alone, since it speaks of
    // having no customers at all.
    list_->setVisible(model_.rowCount() > 0);
  });
  column->addWidget(search_);
  list_ = cardListView(QStringLiteral("customersView"), &model_, row_.get(), 480, content);
  connect(list_, &QListView::clicked, this,
          [this] { showRentalEditor(this, watcher_.container(), {.reserve = true}); });
  column->addWidget(list_, 1);
  gate_ = new DeskGate(
      container, QStringLiteral("customers"),
      [this] {
        watcher_.container().invalidate(rentalsStreamProvider);
        watcher_.container().invalidate(partnersStreamProvider);
      },
      content, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

// Members are destroyed before QWidget deletes its children, so a view left to its parent would
// outlive both the model and the delegate.
RentCustomersPage::~RentCustomersPage() {
  // The view goes before the painter it uses.
  delete list_;
  list_ = nullptr;
}

void RentCustomersPage::refresh() {
  const std::shared_ptr<const AppL10n> l10n = watcher_.watch(appL10nProvider);
  // The delegate gets the language before the gate can end the method, so it is set before any
  // rows arrive.
  row_->setL10n(l10n);
  const auto& rentals = watcher_.watch(rentalsStreamProvider);
  const auto& partners = watcher_.watch(partnersStreamProvider);
  // Past this line both values are there, which is what allows valueOrNull() to be dereferenced
  // below.
  if (!gate_->settle(rentals, partners)) return;
  empty_->setTitle(texts::noCustomers.in(*l10n));
  search_->setPlaceholderText(texts::search.in(*l10n));
  model_.setRows(RentCustomers::of(*partners.valueOrNull(), *rentals.valueOrNull()), *rentals.valueOrNull());
  // The total ignores the search. With 5 customers and no hit the search field stays, so the text
  // can be changed, while the list is hidden.
  const bool none = model_.total() == 0;
  empty_->setVisible(none);
  search_->setVisible(!none);
  list_->setVisible(!none && model_.rowCount() > 0);
}

}  // namespace vt
