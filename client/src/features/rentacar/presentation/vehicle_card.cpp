/*
 * Lays out one car of the fleet from the FleetStatus it is given and paints the pictogram of its
 * state. The card is built once, from top to bottom, in its constructor: status_.state() picks the
 * pictogram and the buttons, and the optional rentals in the status supply the rental lines and
 * guard the buttons that need them. Click handlers reach status_ and container_ through the card,
 * so the container must outlive it. The dialogs they open do the work, and their results are
 * dropped here. Nothing updates a finished card, so a changed car needs a new one.
 */
#include "features/rentacar/presentation/vehicle_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/rentacar/desk_texts.h"
#include "features/rentacar/domain/fleet_summary.h"
#include "features/rentacar/presentation/rent_tones.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/vehicle_dialogs.h"
#include "features/rentacar/presentation/vehicle_form.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kCar{0xe531};
constexpr AppIcon kEventAvailable{0xe614};
constexpr AppIcon kKey{0xe73c};
constexpr AppIcon kWrench{0xe869};
constexpr AppIcon kReturn{0xe31b};
constexpr AppIcon kPdf{0xe415};
constexpr AppIcon kCalendar{0xe935};
constexpr AppIcon kMoreVert{0xe5d4};

// The colours are written into the string as hex names of the current theme, so a chip keeps them
// until a new style is built and set on it.
QString chipStyle() {
  const AppTheme& theme = AppTheme::current();
  return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 2px 8px; }")
      .arg(theme.colors().surfaceContainerHigh.name(), theme.muted().name());
}

// The variant decides the icon's colour along with the button's property: "filled" takes
// onPrimary, while "tonal" and "text" both take primary. The colour goes in as a function of the
// theme, not as a fixed value. The caller connects the click and places the button in a layout.
QPushButton* actionButton(const QString& name, const QString& text, AppIcon icon, const QString& variant,
                          QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setProperty("variant", variant);
  const bool filled = variant == QStringLiteral("filled");
  button->setIcon(icon.toIcon(18, [filled](const AppTheme& look) {
    return filled ? look.colors().onPrimary : look.colors().primary;
  }));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

VehicleGlyph::VehicleGlyph(VehicleState state, int size, QWidget* parent)
    : QWidget(parent), state_(state), size_(size) {
  setObjectName(QStringLiteral("vehicleGlyph"));
  // The fixed size keeps layouts from stretching the square, and paintEvent draws from size_ on
  // the assumption that the widget is exactly that large.
  setFixedSize(size, size);
}

// Chooses background, ink and icon by state, then fills the square and centres the icon on it. The
// theme is read on every paint, so a repaint is enough to pick up new theme colours; the gold is a
// constant and stays the same.
void VehicleGlyph::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QColor square;
  QColor ink;
  // The free state relies on this default icon. square and ink have no usable default, so a new
  // state needs a case that sets both.
  AppIcon icon = kCar;
  QColor faintGold = kDeskGold;
  faintGold.setAlphaF(0.18);
  // Colour and icon together tell the states apart: free and reserved share the gold and differ by
  // icon, out and overdue share the key and differ by colour.
  switch (state_) {
    case VehicleState::free:
      square = faintGold;
      ink = kDeskGold;
      break;
    case VehicleState::reserved:
      square = faintGold;
      ink = kDeskGold;
      icon = kEventAvailable;
      break;
    case VehicleState::out:
      square = theme.colors().surfaceContainerHigh;
      ink = theme.muted();
      icon = kKey;
      break;
    case VehicleState::overdue:
      square = theme.colors().errorContainer;
      ink = theme.colors().onErrorContainer;
      icon = kKey;
      break;
    case VehicleState::service:
      square = theme.colors().surfaceContainerHigh;
      ink = theme.muted();
      icon = kWrench;
      break;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size_, size_), 12, 12);
  painter.fillPath(path, square);
  // Multiplying first keeps the ratio in whole numbers: a size of 40 gives 880 / 40 = 22, and the
  // offset below becomes (40 - 22) / 2 = 9. Dividing 22 by 40 first would give 0.
  const int iconSize = size_ * 22 / 40;
  const QPixmap pixmap = icon.toIcon(iconSize, ink).pixmap(iconSize, iconSize);
  painter.drawPixmap((size_ - iconSize) / 2, (size_ - iconSize) / 2, pixmap);
}

// l10n is read only while building, so no handler holds on to it and the texts stay in the
// language of that moment. The status parameter is moved into status_ before the body runs, which
// is why the body reads only the member.
VehicleCard::VehicleCard(ProviderContainer& container, const AppL10n& l10n, FleetStatus status, bool compact,
                         QWidget* parent)
    : AppCard(nullptr, {16, 12, 16, 12}, parent), container_(container), status_(std::move(status)) {
  setObjectName(QStringLiteral("vehicleCard"));
  const FixedAsset& car = status_.asset;
  const AppTheme& theme = AppTheme::current();
  // An overdue car also gets a border in the error colour at half opacity, on top of its pictogram
  // and pill.
  if (status_.isOverdue()) {
    QColor border = theme.colors().error;
    border.setAlphaF(0.5);
    setBorderColor(border);
  }
  // Created without a parent; setChild at the end hands it to the card with all the widgets made
  // under it.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Header: glyph, name over plate, price.
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new VehicleGlyph(status_.state(), 40, content), 0, Qt::AlignTop);
  auto* identity = new QVBoxLayout;
  identity->setSpacing(4);
  auto* name = new ElidedLabel(car.name, content);
  name->setObjectName(QStringLiteral("vehicleName"));
  setTextStyle(name, TextRole::titleMedium);
  identity->addWidget(name);
  // A car without a plate shows a dash, so the bordered box is never empty.
  auto* plate = new QLabel(car.plate.isEmpty() ? QStringLiteral("—") : car.plate, content);
  plate->setObjectName(QStringLiteral("vehiclePlate"));
  QFont plateFont = monoFont(14, 700);
  plateFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
  plate->setFont(plateFont);
  plate->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 4px; padding: 0px 6px; }")
                           .arg(theme.colors().outline.name()));
  identity->addWidget(plate, 0, Qt::AlignLeft);
  header->addLayout(identity, 1);
  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  QLabel* price = makeLabel(formatMoney(car.dailyRate) + texts::perDay.in(l10n), TextRole::labelLarge, content);
  price->setObjectName(QStringLiteral("vehiclePrice"));
  price->setFont(monoFont(13, 600));
  side->addWidget(price, 0, Qt::AlignRight);
  side->addStretch(1);
  // The pill is created here but joins the column only after the header, so it does not compete
  // with the name and price for width.
  const RentPill pill = RentTones::pill(l10n, status_);
  auto* statePill = new AppPill(pill.label, pill.tone, {}, content);
  statePill->setObjectName(QStringLiteral("vehicleState"));
  header->addLayout(side);
  column->addLayout(header);
  // On a line of its own, where a long state with its date and hour shows
  // whole at any width of the card.
  column->addWidget(statePill, 0, Qt::AlignLeft);

  // The rental it is on, or the next one. Their times show whole on a line
  // of their own, the agreed return on the next line when both do not fit.
  QString rentalLine;
  QString rentalTimes;
  // No-break spaces inside each date and time leave the spaces around the arrow as the only ones
  // where the wrapping label may start a new line.
  const auto unbroken = [](QString text) { return text.replace(u' ', QChar(0x00A0)); };
  // A current rental wins over a waiting one, so a car that has both shows only the current. For
  // the next rental only the pickup time is given, without the agreed return.
  if (status_.current) {
    const VehicleRental& r = *status_.current;
    rentalLine = r.number + QStringLiteral(" · ") + r.partnerName;
    rentalTimes = unbroken(formatDateTime(r.pickedAt)) + QStringLiteral(" → ") + unbroken(formatDateTime(r.dueAt));
  } else if (status_.next) {
    const VehicleRental& r = *status_.next;
    rentalLine = texts::next.in(l10n) + r.number + QStringLiteral(" · ") + r.partnerName;
    rentalTimes = unbroken(formatDateTime(r.pickedAt));
  }
  // Both branches add a separator to the text, so it is empty only when the car has neither a
  // current nor a next rental.
  if (!rentalLine.isEmpty()) {
    auto* line = new ElidedLabel(rentalLine, content);
    line->setObjectName(QStringLiteral("vehicleRental"));
    setTextStyle(line, TextRole::bodySmall);
    column->addWidget(line);
  }
  if (!rentalTimes.isEmpty()) {
    QLabel* times = makeLabel(rentalTimes, TextRole::bodySmall, content);
    times->setObjectName(QStringLiteral("vehicleRentalTimes"));
    times->setWordWrap(true);
    column->addWidget(times);
  }

  // Equipment.
  QStringList chips;
  // Empty texts are skipped here so that no blank chip appears.
  for (const QString& text : {car.vehicleClass, VehicleFields::shown(car.fuelType, l10n),
                              VehicleFields::shown(car.gearbox, l10n)})
    if (!text.isEmpty()) chips << text;
  // Seats and odometer are tested for being present, not for their value, so a stored reading of 0
  // km still gets its chip.
  if (car.seats) chips << texts::seats.of(l10n, *car.seats);
  if (car.odometer) chips << formatNumber(*car.odometer, 0) + QStringLiteral(" km");
  if (!chips.isEmpty()) {
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("vehicleChips"));
    auto* flow = new FlowLayout(row, 6);
    const QString style = chipStyle();
    for (const QString& text : chips) {
      QLabel* chip = makeLabel(text, TextRole::labelSmall, row);
      chip->setStyleSheet(style);
      flow->addWidget(chip);
    }
    column->addWidget(row);
  }

  if (!compact) {
    QLabel* book = makeLabel(texts::bookValue.in(l10n) + u' ' + formatMoney(car.bookValue()) + QStringLiteral(" · ") +
                                 texts::yearlyDepreciation.in(l10n) + u' ' + formatMoney(car.yearly()) +
                                 QStringLiteral(" (") + QString::number(yearlyRatePercent(car)) + QStringLiteral(" %)"),
                             TextRole::bodySmall, content);
    book->setObjectName(QStringLiteral("vehicleBook"));
    book->setWordWrap(true);
    setTone(book, QStringLiteral("muted"));
    column->addWidget(book);
  }

  // This stands outside the compact test above, so the warning also shows on compact cards.
  if (overMileage(car)) {
    QLabel* warning = makeLabel(car.title() + texts::overMileage.in(l10n), TextRole::bodySmall, content);
    warning->setObjectName(QStringLiteral("vehicleMileage"));
    warning->setWordWrap(true);
    setTone(warning, QStringLiteral("error"));
    column->addWidget(warning);
  }

  // The action that fits the state.
  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  // Each state brings its own buttons. Those that act on a rental are made only if that rental is
  // present, so the row can stay empty.
  switch (status_.state()) {
    case VehicleState::overdue:
    case VehicleState::out:
      // This guard is what lets the two handlers below dereference status_.current at click time:
      // they exist only if it was set, and no method changes status_ afterwards.
      if (status_.current) {
        QPushButton* back =
            actionButton(QStringLiteral("vehicleReturn"), texts::returnTheCar.in(l10n), kReturn, "filled", content);
        connect(back, &QPushButton::clicked, this,
                [this] { showReturnDialog(this, container_, *status_.current, status_.asset); });
        actions->addWidget(back);
        auto* pdf = new QToolButton(content);
        pdf->setObjectName(QStringLiteral("vehicleContract"));
        pdf->setIcon(kPdf.toIcon(20, [](const AppTheme& look) { return look.muted(); }));
        pdf->setToolTip(texts::contractPdf.in(l10n));
        pdf->setAutoRaise(true);
        connect(pdf, &QToolButton::clicked, this,
                [this] { printContract(this, container_, *status_.current, status_.asset); });
        actions->addWidget(pdf);
      }
      break;
    case VehicleState::reserved:
      // The same rule as for the return: the handler dereferences status_.next, so the button must
      // not exist without it.
      if (status_.next) {
        QPushButton* hand =
            actionButton(QStringLiteral("vehicleHandover"), texts::handOver.in(l10n), kKey, "filled", content);
        connect(hand, &QPushButton::clicked, this,
                [this] { showHandoverDialog(this, container_, *status_.next, status_.asset); });
        actions->addWidget(hand);
      }
      break;
    case VehicleState::service: {
      QPushButton* road =
          actionButton(QStringLiteral("vehicleBackOnRoad"), texts::backOnTheRoad.in(l10n), kWrench, "tonal", content);
      // The click does not end the service by itself. It opens the service dialog, which has its
      // own button for that when the car has a service date.
      connect(road, &QPushButton::clicked, this, [this] { showServiceDialog(this, container_, status_.asset); });
      actions->addWidget(road);
      break;
    }
    case VehicleState::free: {
      QPushButton* rent =
          actionButton(QStringLiteral("vehicleRentOut"), texts::rentOut.in(l10n), kKey, "tonal", content);
      // Renting out and reserving open the same editor, and only the reserve flag differs.
      // Designated initialisers must follow the order of the fields' declaration, so reserve stays
      // before vehicle.
      connect(rent, &QPushButton::clicked, this,
              [this] { showRentalEditor(this, container_, {.vehicle = status_.asset}); });
      actions->addWidget(rent);
      if (!compact) {
        QPushButton* reserve =
            actionButton(QStringLiteral("vehicleReserve"), texts::reserve.in(l10n), kCalendar, "text", content);
        connect(reserve, &QPushButton::clicked, this,
                [this] { showRentalEditor(this, container_, {.reserve = true, .vehicle = status_.asset}); });
        actions->addWidget(reserve);
        auto* more = new QToolButton(content);
        more->setObjectName(QStringLiteral("vehicleMore"));
        more->setIcon(kMoreVert.toIcon(20, [](const AppTheme& look) { return look.muted(); }));
        more->setToolTip(texts::more.in(l10n));
        more->setAutoRaise(true);
        // The menu opens on press, and the button needs no click handler of its own.
        more->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("vehicleMenu"));
        // The first string is both the end of the action's object name, as in vehicleMenu_sell,
        // and the value given to choose(), so the two places have to change together.
        const std::pair<const char*, const InlineText*> items[] = {
            {"edit", &texts::edit}, {"service", &texts::putInService}, {"sell", &texts::sell}};
        for (const auto& [value, label] : items) {
          QAction* action = menu->addAction(label->in(l10n));
          action->setObjectName(QStringLiteral("vehicleMenu_") + QString::fromUtf8(value));
          // value is a pointer captured by copy. It points at a string literal, which lives as
          // long as the program, so it is still valid after the loop and its array are gone.
          connect(action, &QAction::triggered, this, [this, value] { choose(QString::fromUtf8(value)); });
        }
        more->setMenu(menu);
        actions->addWidget(more);
      }
      break;
    }
  }
  // The stretch takes the spare width and keeps the buttons at their own size on the leading side.
  actions->addStretch();
  column->addLayout(actions);
  setChild(content);
  setOnTap([this] { showVehicleEditor(this, container_, status_.asset); });
}

// Only "service" and "sell" are matched by name; any other value, "edit" among them, opens the
// editor. A new menu entry therefore needs its own branch here.
void VehicleCard::choose(const QString& value) {
  if (value == QStringLiteral("service")) {
    showServiceDialog(this, container_, status_.asset);
  } else if (value == QStringLiteral("sell")) {
    showSellDialog(this, container_, status_.asset);
  } else {
    showVehicleEditor(this, container_, status_.asset);
  }
}

}  // namespace vt
