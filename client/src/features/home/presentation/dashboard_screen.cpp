/*
 * Draws a company's dashboard from provider data and sends clicks on to the router. The
 * constructor builds a fixed frame of four states, empty, loading, failed and the page itself;
 * refresh then reads the sources, decides which state is visible and rebuilds the cards of the
 * page. It runs at construction, when the watcher reports a change, and when a resize crosses a
 * layout threshold. The free functions build single cards and rows without a parent, and the
 * layouts that receive them give them one. The expiry and compliance cards are kept from one
 * refresh to the next, between two layouts that are emptied and filled again.
 */
#include "features/home/presentation/dashboard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/companies/client_trait_pills.h"
#include "features/companies/companies_module.h"
#include "features/companies/data/client_profile.h"
#include "features/compliance/compliance_card.h"
#include "features/deadlines/deadlines_module.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/deadlines/instalment_row.h"
#include "features/firm/data/firm_lists.h"
#include "features/fiscal/fiscal_module.h"
#include "features/home/dashboard_view.h"
#include "features/home/data/dashboard_sources.h"
#include "features/home/home_texts.h"
#include "features/home/presentation/month_bars.h"
#include "features/bank/bank_module.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_module.h"
#include "features/items/expiry_card.h"
#include "features/partners/partners_module.h"
#include "features/reports/reports_module.h"
#include "features/vat/vat_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/flow_layout.h"
#include "ui/form_sheet.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/section_title.h"
#include "ui/skeleton.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = home_texts;

namespace {

constexpr int kMaxWidth = 1180;
// From this width on, the chart stands beside the stock and the invoices beside the deadlines. The
// rows of key figures do not use it; they follow the compact test.
constexpr int kSideBySide = 900;
// A fixed colour outside the scheme, so it stays the same in every theme.
const QColor kGold(0xE6, 0xB4, 0x22);

// Passed by name to toIcon, which takes a function of the theme instead of a finished colour.
QColor primary(const AppTheme& look) { return look.colors().primary; }
QColor onPrimary(const AppTheme& look) { return look.colors().onPrimary; }

constexpr AppIcon kBusiness{0xe0af};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kCalendar{0xe935};
constexpr AppIcon kRuleList{0xe896};
constexpr AppIcon kVerified{0xef76};
constexpr AppIcon kPercent{0xeb58};
constexpr AppIcon kQrCode{0xef6b};
constexpr AppIcon kEvent{0xe878};
constexpr AppIcon kArrowForward{0xe5c8};
constexpr AppIcon kReceipt{0xe8b0};
constexpr AppIcon kShoppingBag{0xf1cc};
constexpr AppIcon kInventory{0xe179};
constexpr AppIcon kBankBuilding{0xe84f};
constexpr AppIcon kPersonAdd{0xe7fe};
constexpr AppIcon kTrendingUp{0xe8e5};
constexpr AppIcon kTrendingDown{0xe8e3};
constexpr AppIcon kBalance{0xeaf6};
constexpr AppIcon kBarChart{0xe26b};
constexpr AppIcon kNorthEast{0xf1e1};
constexpr AppIcon kSouthEast{0xf1e4};
constexpr AppIcon kWallet{0xe850};

// The scheme's colours the page draws with.
struct Colours {
  QColor tertiary;
  QColor error;
  // Filled from onSurfaceVariant; stands for whatever is neither good nor urgent.
  QColor muted;
  QColor secondaryContainer;
};

// The result is filled by position, so its order must match the fields of Colours. The colours are
// copies: widgets painted with them keep them until a refresh builds new ones.
Colours coloursOf(const QWidget* widget) {
  const ColorScheme& scheme = AppTheme::of(widget).colors();
  return {scheme.tertiary, scheme.error, scheme.onSurfaceVariant, scheme.secondaryContainer};
}

// HexArgb writes the alpha too, which the plain name() leaves out. The call replaces any style
// sheet the label already had.
void paint(QLabel* label, const QColor& colour) {
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
}

// A layout set on a widget otherwise starts with the margins of the style, which would add up at
// every level of nesting. Returning the layout lets it be created and stripped in one expression.
QHBoxLayout* bare(QHBoxLayout* layout, int spacing) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QVBoxLayout* bare(QVBoxLayout* layout, int spacing) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// The view has no parent yet; the layout it is added to must take it over.
IconView* icon(AppIcon glyph, int size, const QColor& colour) {
  auto* view = new IconView(glyph, size);
  view->setColor(colour);
  return view;
}

// Any language other than Serbian and Albanian is written the English way. Serbian names its
// script because plain "sr" means Cyrillic in Qt, while the interface texts are in Latin letters.
QString longDate(const QDate& date, const QString& localeName) {
  const QLocale locale(localeName == QLatin1String("sr") ? QStringLiteral("sr_Latn_RS")
                       : localeName == QLatin1String("sq") ? QStringLiteral("sq_AL")
                                                           : QStringLiteral("en_GB"));
  QString text = locale.toString(date, QStringLiteral("dddd, d MMMM yyyy"));
  // Must come before the next line, which may not index into an empty string. An invalid date, for
  // one, formats to nothing.
  if (text.isEmpty()) return formatDate(date);
  // Serbian and Albanian write day names in small letters, so "petak" becomes "Petak" at the start
  // of the line.
  text[0] = text[0].toUpper();
  return text;
}

// Zero gets words instead of a count: 0 gives "Due today", 1 gives "1 day left".
QString daysLeftText(const AppL10n& l10n, int days) {
  return days == 0 ? texts::dueToday.in(l10n) : texts::daysLeft.of(l10n, days);
}

// One row of the Today card.
struct TodayRow {
  // Rows are filled by position further down, so a new field belongs at the end, or every row has
  // to be adjusted.
  AppIcon glyph;
  QString title;
  // Left empty, neither this nor the trailing text gets a label, and the tile has no gap for it.
  QString subtitle{};
  QString trailing{};
  // Colours the icon, the trailing text and, on the first row, the stripe.
  QColor colour;
  // Empty means no button. A row with an action needs a tap as well, because the button calls it
  // without checking.
  QString action{};
  // Also set on the tile itself; left empty, the tile does not react to a click.
  std::function<void()> tap{};
  QString name{};
};

// Compact, the action goes under the texts, which take the whole width.
QWidget* todayTile(const TodayRow& row, bool first, bool compact) {
  auto* tile = new AppCard(nullptr, {12, 10, 12, 10});
  tile->setObjectName(row.name);
  auto* body = new QWidget;
  auto* line = bare(new QHBoxLayout(body), 12);
  auto* stripe = new QWidget;
  stripe->setFixedWidth(3);
  // Only the first tile shows its stripe, but the others keep the 3 pixels, so the icons of all
  // rows line up.
  stripe->setStyleSheet(first ? QStringLiteral("background: %1;").arg(row.colour.name()) : QString());
  line->addWidget(stripe);
  line->addWidget(icon(row.glyph, 20, row.colour));
  auto* column = bare(new QVBoxLayout, 2);
  QLabel* title = makeLabel(row.title, TextRole::bodyMedium);
  title->setObjectName(QStringLiteral("todayTitle"));
  QFont font = title->font();
  font.setWeight(first ? QFont::DemiBold : QFont::Medium);
  title->setFont(font);
  title->setWordWrap(true);
  column->addWidget(title);
  if (!row.subtitle.isEmpty()) {
    QLabel* subtitle = makeLabel(row.subtitle, TextRole::bodySmall);
    subtitle->setObjectName(QStringLiteral("todaySubtitle"));
    subtitle->setWordWrap(true);
    setTone(subtitle, QStringLiteral("muted"));
    column->addWidget(subtitle);
  }
  // The stretch gives the texts all the width left over, which pushes the trailing text and the
  // button to the right edge.
  line->addLayout(column, 1);
  if (!row.trailing.isEmpty()) {
    QLabel* trailing = makeLabel(row.trailing, TextRole::labelLarge);
    trailing->setObjectName(QStringLiteral("todayTrailing"));
    paint(trailing, row.colour);
    line->addWidget(trailing);
  }
  if (!row.action.isEmpty()) {
    auto* button = new QPushButton(row.action);
    button->setObjectName(QStringLiteral("todayAction"));
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setIcon(kArrowForward.toIcon(16, primary));
    // Reversing the direction puts the arrow after the label instead of before it.
    button->setLayoutDirection(Qt::RightToLeft);
    // The connection keeps its own copy of the tap, so the row may go away once the tile is built.
    // With the button as context, the connection ends with the button.
    QObject::connect(button, &QPushButton::clicked, button, row.tap);
    if (compact) {
      column->addSpacing(4);
      column->addWidget(button, 0, Qt::AlignLeft);
    } else {
      line->addWidget(button);
    }
  }
  tile->setChild(body);
  if (row.tap) tile->setOnTap(row.tap);
  return tile;
}

// A key figure: title and subtitle, the icon, the amount, the foot.
QWidget* keyFigure(const QString& name, const QString& title, const QString& subtitle, double amount, AppIcon glyph,
                   const QColor& colour, QWidget* foot, std::function<void()> tap) {
  auto* body = new QWidget;
  auto* column = bare(new QVBoxLayout(body), 6);
  auto* head = bare(new QHBoxLayout, 8);
  auto* titles = bare(new QVBoxLayout, 2);
  titles->addWidget(makeLabel(title, TextRole::titleSmall));
  QLabel* under = makeLabel(subtitle, TextRole::bodySmall);
  under->setObjectName(QStringLiteral("keyFigureSubtitle"));
  setTone(under, QStringLiteral("muted"));
  under->setWordWrap(true);
  titles->addWidget(under);
  head->addLayout(titles, 1);
  auto* badge = new QWidget;
  badge->setFixedSize(36, 36);
  QColor tint = colour;
  tint.setAlphaF(0.14f);
  // The tint is the card's colour at 14 percent, and only the form with alpha keeps it
  // see-through; name() alone would paint the badge in the full colour.
  badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
  auto* badgeLine = new QHBoxLayout(badge);
  // 36 less 8 on each side leaves 20, exactly the size of the icon. Change the three numbers
  // together.
  badgeLine->setContentsMargins(8, 8, 8, 8);
  badgeLine->addWidget(icon(glyph, 20, colour));
  head->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(head);
  auto* value = new QLabel(formatMoney(amount));
  value->setObjectName(QStringLiteral("keyFigureAmount"));
  value->setFont(monoFont(24, 700));
  column->addWidget(value);
  // A null foot is allowed: the card then gets 14 pixels of blank where the change line would be.
  if (foot) {
    column->addWidget(foot);
  } else {
    column->addSpacing(14);
  }
  auto* card = new AppCard(body);
  card->setObjectName(name);
  card->setOnTap(std::move(tap));
  return card;
}

// Builds the foot of a key figure. Without a percent there is nothing to compare, so a muted
// sentence replaces both the arrow and the figure.
QWidget* changeLine(const AppL10n& l10n, const MonthChange& change, const Colours& colours) {
  auto* foot = new QWidget;
  foot->setObjectName(QStringLiteral("keyFigureChange"));
  auto* line = bare(new QHBoxLayout(foot), 4);
  if (!change.percent) {
    QLabel* none = makeLabel(texts::noLastMonth.in(l10n), TextRole::bodySmall);
    none->setObjectName(QStringLiteral("changeText"));
    setTone(none, QStringLiteral("muted"));
    line->addWidget(none);
  } else {
    // The arrow follows rising and the colour follows good, two separate flags: a rise that is not
    // good shows the upward arrow in the error colour.
    line->addWidget(icon(change.rising ? kNorthEast : kSouthEast, 16, change.good ? colours.tertiary : colours.error));
    QLabel* text = makeLabel(change.text() + texts::vsLastMonth.in(l10n), TextRole::bodySmall);
    text->setObjectName(QStringLiteral("changeText"));
    text->setProperty("good", change.good);
    setTone(text, QStringLiteral("muted"));
    line->addWidget(text);
  }
  // Takes up the rest of the width, so that the arrow and the text stay together on the left.
  line->addStretch(1);
  return foot;
}

// Cards side by side in equal widths, or one under the other when compact.
QWidget* cardRow(const QList<QWidget*>& cards, bool compact) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("keyFigureRow"));
  row->setProperty("stacked", compact);
  if (compact) {
    auto* column = bare(new QVBoxLayout(row), 8);
    for (QWidget* card : cards) column->addWidget(card);
  } else {
    auto* line = bare(new QHBoxLayout(row), 12);
    // The equal stretch makes the widths equal; the top alignment leaves each card its own height
    // instead of pulling it to that of the tallest.
    for (QWidget* card : cards) line->addWidget(card, 1, Qt::AlignTop);
  }
  return row;
}

// Two parts side by side in the given shares, or the first above the second.
QWidget* pair(const QString& name, QWidget* first, int firstShare, QWidget* second, int secondShare, bool wide) {
  auto* both = new QWidget;
  both->setObjectName(name);
  both->setProperty("sideBySide", wide);
  if (wide) {
    auto* line = bare(new QHBoxLayout(both), 12);
    // The shares are stretch factors. With 2 and 1 in 912 pixels, 12 go to the gap and the rest
    // splits into 600 and 300, as far as the minimum widths allow.
    line->addWidget(first, firstShare, Qt::AlignTop);
    line->addWidget(second, secondShare, Qt::AlignTop);
  } else {
    auto* column = bare(new QVBoxLayout(both), 12);
    column->addWidget(first);
    column->addWidget(second);
  }
  return both;
}

QWidget* legend(const QString& label, const QColor& colour) {
  auto* entry = new QWidget;
  auto* line = bare(new QHBoxLayout(entry), 6);
  auto* square = new QWidget;
  square->setFixedSize(10, 10);
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(colour.name()));
  line->addWidget(square);
  line->addWidget(makeLabel(label, TextRole::labelMedium));
  return entry;
}

}  // namespace

// Builds what stays for the life of the screen and leaves the texts and figures to refresh.
// Everything refresh touches, from empty_ to bottom_, has to exist before the call at the end,
// because it uses these pointers without a check.
DashboardScreen::DashboardScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("DashboardScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);
  // Has no text yet; refresh sets it in the current language.
  auto* add = new QPushButton(kAdd.toIcon(18, onPrimary), QString());
  // refresh looks the button up by this name inside empty_, so the name must be the same in both
  // places and the button must stay a descendant of empty_.
  add->setObjectName(QStringLiteral("addCompany"));
  connect(add, &QPushButton::clicked, this, [this] { router_.goNamed(routes::companyNew); });
  empty_ = new EmptyState(kBusiness, QString(), QString(), add);
  empty_->setObjectName(QStringLiteral("dashboardEmpty"));
  column->addWidget(empty_);
  loading_ = new SkeletonPage(4);
  loading_->setObjectName(QStringLiteral("dashboardLoading"));
  column->addWidget(loading_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("dashboardFailed"));
  column->addWidget(failed_);
  page_ = new QWidget;
  auto* page = bare(new QVBoxLayout(page_), 16);
  // The content of top_ and bottom_ is replaced on each refresh. The two cards between them sit
  // directly in the page's layout, so clearing does not reach them.
  top_ = bare(new QVBoxLayout, 16);
  page->addLayout(top_);
  expiry_ = new ExpiryCard(container, router);
  page->addWidget(expiry_);
  // Shows the findings this page's figures already hold: the checks run once
  // per change of the lists.
  compliance_ = ComplianceCard::given(container, router, 6);
  page->addWidget(compliance_);
  bottom_ = bare(new QVBoxLayout, 16);
  page->addLayout(bottom_);
  column->addWidget(page_);
  // Keeps the visible part at the top when it is shorter than the window.
  column->addStretch(1);
  setScrollingPage(this, content, kMaxWidth);
  refresh();
}

// Rebuilds the cards only when the arrangement would change, not for every pixel of a drag.
void DashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = event->size().width();
  // Packs the two layout decisions into one number: 2 for side by side, plus 1 if not compact. A
  // width of 900 gives at least 2 and 899 at most 1, so crossing that line always counts as a
  // change.
  const auto band = [](int w) { return (w >= kSideBySide ? 2 : 0) + (ResponsiveContext::isCompactWidth(w) ? 0 : 1); };
  // A negative layoutWidth_ means that no resize has been handled yet, so the first one always
  // refreshes.
  if (layoutWidth_ < 0 || band(width) != band(layoutWidth_)) {
    // Has to be stored before refresh, which reads it. It keeps the width of the last change of
    // band, not the present one: going from 1100 to 950 may leave 1100 here. Compare it with the
    // thresholds, but do not measure with it.
    layoutWidth_ = width;
    refresh();
  }
}

// Opens the book check in a sheet over the dashboard. The function that builds the form captures
// the container and the router, not the screen.
void DashboardScreen::openCompliance() {
  ProviderContainer& container = watcher_.container();
  AppRouter& router = router_;
  // The sheet's result is dropped on purpose, as nothing on the dashboard depends on how it is
  // closed.
  std::ignore = showFormSheet<bool>(
      this, container,
      [&container, &router](CloseForm<bool>) {
        // The sheet scrolls the form itself.
        auto* form = new QWidget;
        form->setObjectName(QStringLiteral("complianceSheet"));
        auto* column = new QVBoxLayout(form);
        column->setContentsMargins(20, 20, 20, 20);
        // A card of its own, not the one on the page: it is not handed the findings of the
        // dashboard here.
        column->addWidget(new ComplianceCard(container, router, 60));
        return form;
      },
      720);
}

// Brings the whole screen up to date: texts, visible state, then all cards from new figures. It
// may run any number of times, since it clears what the previous run built before it adds
// anything.
void DashboardScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  ListGate gate(watcher_);
  // The gate is passed along to collect the state of the lists, so it can be asked about failure,
  // waiting or ready only after this call.
  const DashboardSources sources = watchDashboardSources(watcher_, gate);
  const Colours colours = coloursOf(this);
  empty_->setTitle(texts::noCompany.in(l10n));
  empty_->setMessage(texts::addFirstCompany.in(l10n));
  empty_->findChild<QPushButton*>(QStringLiteral("addCompany"))->setText(texts::addCompany.in(l10n));
  // Without a company this is the only state shown, whatever the gate says, because the other
  // three also require one.
  empty_->setVisible(!sources.company);
  failed_->setVisible(sources.company && gate.failure());
  if (gate.failure()) {
    failed_->setError(gate.failure());
    failed_->setRetry(gate.retry());
  }
  loading_->setVisible(sources.company && gate.waiting());
  page_->setVisible(sources.company && gate.ready());
  // Comes before the early return, so no old figures remain behind the loading or error state.
  // Without it every refresh would add a second set of cards under the first.
  clearLayout(top_);
  clearLayout(bottom_);
  // From here on there is a company and the lists are ready; the code below relies on both.
  if (!sources.company || !gate.ready()) return;

  const Company& company = *sources.company;
  // The clock is read once, so the figures, the dates and the days left agree even if midnight
  // passes during the refresh.
  const QDateTime now = QDateTime::currentDateTime();
  const DashboardFigures figures = dashboardFigures(sources.inputs, now);
  compliance_->showFindings(l10n, figures.issues);
  // Until a resize has been handled, the widget's own width has to do.
  const int width = layoutWidth_ < 0 ? this->width() : layoutWidth_;
  const bool compact = ResponsiveContext::isCompactWidth(width);
  const bool wide = width >= kSideBySide;
  const QString locale = l10n.localeName();
  // Makes a click handler for a route. The route is captured by value, since the handler is called
  // long after the reference passed in has ended.
  const auto go = [this](const RouteName& route) { return [this, route] { router_.goNamed(route); }; };

  if (figures.ownerView) {
    auto* body = new QWidget;
    auto* line = bare(new QHBoxLayout(body), 16);
    auto* badge = new QWidget;
    badge->setFixedSize(48, 48);
    QColor tint = kGold;
    tint.setAlphaF(0.18f);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tint.name(QColor::HexArgb)));
    auto* badgeLine = new QHBoxLayout(badge);
    // The same sum as in the key figures: 48 less 12 on each side leaves 24 for the icon.
    badgeLine->setContentsMargins(12, 12, 12, 12);
    badgeLine->addWidget(icon(kBusiness, 24, kGold));
    line->addWidget(badge, 0, Qt::AlignTop);
    // Within this block texts is this layout and no longer the short name for the interface texts.
    auto* texts = bare(new QVBoxLayout, 4);
    QLabel* name = makeLabel(company.name, TextRole::headlineSmall);
    name->setObjectName(QStringLiteral("ownerName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    QLabel* date = makeLabel(longDate(now.date(), locale), TextRole::bodyMedium);
    date->setObjectName(QStringLiteral("ownerDate"));
    setTone(date, QStringLiteral("muted"));
    texts->addWidget(date);
    auto* pills = new ClientTraitPills(true);
    // The profile is watched only when the header is shown.
    pills->setProfile(watcher_.watch(clientProfileProvider(company.id)), l10n);
    texts->addWidget(pills);
    line->addLayout(texts, 1);
    auto* header = new AppCard(body);
    header->setObjectName(QStringLiteral("ownerHeader"));
    top_->addWidget(header);
  }

  // Today.
  QList<TodayRow> rows;
  // The check always supplies a row, good or bad, and it comes first. That matters because the
  // first row gets the stripe and the heavier title.
  if (figures.problems() > 0) {
    // The title has the total and the subtitle splits it, for example "2 errors · 1 warning". A
    // single error is enough for the error colour; warnings alone give gold.
    rows << TodayRow{kRuleList,
                     texts::checkFoundPrefix.in(l10n) + texts::problems.of(l10n, figures.problems()),
                     texts::errors.of(l10n, figures.errors) + QStringLiteral(" · ") +
                         texts::warnings.of(l10n, figures.warnings),
                     {},
                     figures.errors > 0 ? colours.error : kGold,
                     texts::openCheck.in(l10n),
                     [this] { openCompliance(); },
                     QStringLiteral("todayCheck")};
  } else {
    // Has neither action nor tap: with nothing found there is nothing to open.
    rows << TodayRow{kVerified, texts::checkFoundNothing.in(l10n), {}, {}, colours.tertiary, {}, {},
                     QStringLiteral("todayCheck")};
  }
  if (figures.accounting && figures.vatRegistered) {
    // The return concerns the month before the current one. Counting back from the first also
    // works across the year: any day in January 2025 gives 1 December 2024.
    const QDate previous = QDate(now.date().year(), now.date().month(), 1).addMonths(-1);
    // Once the return is submitted the empty action removes the button, but the tile itself still
    // leads to the VAT page.
    rows << TodayRow{kPercent,
                     texts::vatReturnFor.in(l10n) + formatMonth(previous, locale) +
                         (figures.vatSubmitted ? texts::submitted : texts::notYet).in(l10n),
                     texts::vatDue.in(l10n) + QLatin1Char(' ') + formatMoney(figures.vatPayable),
                     {},
                     figures.vatSubmitted ? colours.tertiary : kGold,
                     figures.vatSubmitted ? QString() : texts::vat.in(l10n),
                     go(routes::vat),
                     QStringLiteral("todayVat")};
  }
  if (figures.fiscalTills > 0) {
    // A copy for the click handler, which outlives the company reference of this call.
    const QString companyId = company.id;
    // The last coupon is read only when there are coupons today. The figures must therefore set it
    // whenever the count is above zero.
    rows << TodayRow{kQrCode,
                     figures.couponsToday > 0 ? texts::couponsToday.of(l10n, figures.couponsToday) +
                                                    figures.lastCoupon->toString(QStringLiteral("HH:mm"))
                                              : texts::noCouponToday.in(l10n),
                     QStringLiteral("VantoSEF · ") + texts::sefTills.of(l10n, figures.fiscalTills),
                     {},
                     figures.couponsToday > 0 ? colours.tertiary : colours.muted,
                     QStringLiteral("VantoSEF"),
                     [this, companyId] { router_.goNamed(routes::clientFiscal, {{"companyId", companyId}}); },
                     QStringLiteral("todayFiscal")};
  }
  if (figures.accounting) {
    // Takes the first two in the order the figures give them; mid copes with a shorter or empty
    // list. The full list stands at the bottom of the page.
    for (const Deadline& deadline : figures.deadlines.mid(0, 2)) {
      const int left = deadline.daysLeft(now.date());
      // Three days or fewer give the error colour, so 3 is already urgent and 4 is not yet.
      rows << TodayRow{kEvent,
                       KosovoCalendar::title(deadline, l10n) + QStringLiteral(" · ") + deadline.period,
                       deadline.date.toString(QStringLiteral("dd.MM.yyyy")),
                       daysLeftText(l10n, left),
                       left <= 3 ? colours.error : colours.muted,
                       {},
                       go(routes::deadlines),
                       QStringLiteral("todayDeadline")};
    }
  }
  auto* today = new QWidget;
  auto* todayColumn = bare(new QVBoxLayout(today), 6);
  auto* todayHead = bare(new QHBoxLayout, 8);
  todayHead->addWidget(icon(kCalendar, 20, colours.tertiary));
  todayHead->addWidget(makeLabel(texts::today.in(l10n), TextRole::titleMedium));
  auto* hint = new ElidedLabel(texts::todayHint.in(l10n) + QStringLiteral(" · ") + formatDate(now.date()));
  setTextStyle(hint, TextRole::bodySmall);
  setTone(hint, QStringLiteral("muted"));
  todayHead->addWidget(hint, 1);
  todayColumn->addLayout(todayHead);
  // The index marks the first tile, so the order in which the rows were added decides which one
  // stands out.
  for (qsizetype i = 0; i < rows.size(); ++i) todayColumn->addWidget(todayTile(rows[i], i == 0, compact));
  auto* todayCard = new AppCard(today);
  todayCard->setObjectName(QStringLiteral("todayCard"));
  top_->addWidget(todayCard);

  // Quick actions: they wrap onto further rows rather than run past the page.
  auto* quick = new QWidget;
  quick->setObjectName(QStringLiteral("quickActions"));
  auto* quickLine = new FlowLayout(quick, 8);
  quickLine->setContentsMargins(0, 0, 0, 0);
  QLabel* quickLabel = makeLabel(texts::quickActions.in(l10n).toUpper(), TextRole::labelSmall);
  setTone(quickLabel, QStringLiteral("muted"));
  quickLine->addWidget(quickLabel);
  // One entry per chip. The route does double duty: it is where the click leads and it gives the
  // chip its object name.
  const struct {
    InlineText label;
    AppIcon glyph;
    QColor colour;
    RouteName route;
  } actions[] = {{texts::newInvoice, kReceipt, colours.tertiary, routes::saleNew},
                 {texts::newPurchase, kShoppingBag, colours.error, routes::purchaseNew},
                 {texts::newItem, kInventory, kGold, routes::items},
                 {texts::bankTransaction, kBankBuilding, colours.muted, routes::bank},
                 {texts::newCustomer, kPersonAdd, colours.tertiary, routes::partners}};
  for (const auto& action : actions) {
    auto* chip = new QToolButton;
    chip->setObjectName(QStringLiteral("quick:") + action.route.nameText());
    chip->setText(action.label.in(l10n));
    // toIcon expects a function of the theme; this one ignores the theme and returns the colour it
    // captured by value, as the table ends with this call.
    chip->setIcon(action.glyph.toIcon(16, [colour = action.colour](const AppTheme&) { return colour; }));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setProperty("variant", QStringLiteral("chip"));
    connect(chip, &QToolButton::clicked, this, go(action.route));
    quickLine->addWidget(chip);
    // The caption stands level with the chips of its row.
    quickLabel->setFixedHeight(chip->sizeHint().height());
  }
  top_->addWidget(quick);

  // Key figures.
  const QString month = formatMonth(now.date(), locale);
  // The three figures of the current month, each with its change against the last one. A click
  // opens the page the amount belongs to.
  top_->addWidget(cardRow(
      {keyFigure(QStringLiteral("kpiRevenue"), texts::revenue.in(l10n),
                 texts::salesInvoices.in(l10n) + QStringLiteral(" · ") + month, figures.revenue, kTrendingUp,
                 colours.tertiary, changeLine(l10n, figures.revenueChange, colours), go(routes::sales)),
       keyFigure(QStringLiteral("kpiExpenses"), texts::expenses.in(l10n),
                 texts::purchases.in(l10n) + QStringLiteral(" · ") + month, figures.expenses, kTrendingDown,
                 colours.error, changeLine(l10n, figures.expensesChange, colours), go(routes::purchases)),
       keyFigure(QStringLiteral("kpiResult"), texts::result.in(l10n), month, figures.result, kBalance, kGold,
                 changeLine(l10n, figures.resultChange, colours), go(routes::reports))},
      compact));
  // What is still open. Overdue invoices take precedence: with 5 open and 2 overdue the card says
  // "2 overdue" in the error colour, with none overdue "5 sales invoices" in the muted one.
  QList<QWidget*> second{
      keyFigure(QStringLiteral("kpiReceivables"), texts::openReceivables.in(l10n),
                figures.overdueSales > 0
                    ? texts::overdue.of(l10n, figures.overdueSales)
                    : texts::salesInvoicesCount.of(l10n, figures.openSales),
                figures.receivables, kWallet, figures.overdueSales > 0 ? colours.error : colours.muted, nullptr,
                go(routes::sales)),
      keyFigure(QStringLiteral("kpiPayables"), texts::openPayables.in(l10n),
                texts::purchasesCount.of(l10n, figures.openPurchases),
                figures.payables, kShoppingBag, colours.muted, nullptr, go(routes::purchases))};
  // Without VAT registration the row has two cards, which then share the whole width.
  if (figures.vatRegistered)
    second << keyFigure(QStringLiteral("kpiVat"), texts::vatDue.in(l10n), figures.vatPeriod, figures.vatPayable,
                        kPercent, kGold, nullptr, go(routes::vat));
  top_->addWidget(cardRow(second, compact));

  // Chart and stock.
  auto* chartBody = new QWidget;
  auto* chartColumn = bare(new QVBoxLayout(chartBody), 12);
  auto* chartHead = bare(new QHBoxLayout, 8);
  chartHead->addWidget(icon(kBarChart, 20, colours.tertiary), 0, Qt::AlignTop);
  auto* chartTitles = bare(new QVBoxLayout, 2);
  QLabel* chartTitle = makeLabel(texts::revenueVsExpenses.in(l10n), TextRole::titleSmall);
  chartTitle->setWordWrap(true);
  chartTitles->addWidget(chartTitle);
  QLabel* chartHint = makeLabel(texts::lastSixMonths.in(l10n), TextRole::bodySmall);
  chartHint->setWordWrap(true);
  setTone(chartHint, QStringLiteral("muted"));
  chartTitles->addWidget(chartHint);
  chartHead->addLayout(chartTitles, 1);
  // On a narrow screen the legend goes under the titles.
  auto* legends = bare(new QHBoxLayout, 12);
  // The legends use the same two colours that are given to the bars below; change them together.
  legends->addWidget(legend(texts::revenue.in(l10n), colours.tertiary));
  legends->addWidget(legend(texts::expenses.in(l10n), colours.error));
  // A layout can have only one parent, so the legends go either into the head or, once the head
  // has been added, under it. The stretch keeps them on the left when they have a line of their
  // own.
  if (compact) legends->addStretch(1);
  else chartHead->addLayout(legends);
  chartColumn->addLayout(chartHead);
  if (compact) chartColumn->addLayout(legends);
  chartColumn->addWidget(new MonthBars(figures.months, locale, colours.tertiary, colours.error));
  auto* chart = new AppCard(chartBody);
  chart->setObjectName(QStringLiteral("chartCard"));

  auto* stockBody = new QWidget;
  auto* stockColumn = bare(new QVBoxLayout(stockBody), 8);
  auto* stockHead = bare(new QHBoxLayout, 8);
  stockHead->addWidget(icon(kInventory, 20, kGold));
  stockHead->addWidget(makeLabel(texts::stock.in(l10n), TextRole::titleSmall), 1);
  QLabel* see = makeLabel(texts::seeStock.in(l10n), TextRole::labelLarge);
  paint(see, kGold);
  stockHead->addWidget(see);
  stockHead->addWidget(icon(kArrowForward, 16, kGold));
  stockColumn->addLayout(stockHead);
  QLabel* valueLabel = makeLabel(texts::stockValue.in(l10n), TextRole::bodySmall);
  setTone(valueLabel, QStringLiteral("muted"));
  stockColumn->addWidget(valueLabel);
  auto* stockValue = new QLabel(formatMoney(figures.stockValue));
  stockValue->setObjectName(QStringLiteral("stockValue"));
  stockValue->setFont(monoFont(24, 700));
  stockColumn->addWidget(stockValue);
  auto* pills = new QWidget;
  auto* pillFlow = new FlowLayout(pills, 6);
  pillFlow->setContentsMargins(0, 0, 0, 0);
  // Captures by reference, which is fine only because it is called within this refresh and never
  // stored.
  const auto addPill = [&](const QString& name, const QString& text, PillTone tone) {
    auto* pill = new AppPill(text, tone);
    pill->setObjectName(name);
    pillFlow->addWidget(pill);
  };
  // Shown even at zero, unlike the pill for items out of stock.
  addPill(QStringLiteral("stockItems"),
          texts::itemsCount.of(l10n, figures.trackedItems),
          PillTone::neutral);
  if (figures.outOfStock > 0)
    addPill(QStringLiteral("stockOut"), texts::outOfStock.of(l10n, figures.outOfStock),
            PillTone::warning);
  if (figures.sefOnly)
    addPill(QStringLiteral("stockInvoices"),
            texts::invoicesThisMonth.of(l10n, figures.invoicesThisMonth), PillTone::accent);
  stockColumn->addWidget(pills);
  stockColumn->addStretch(1);
  auto* stock = new AppCard(stockBody);
  stock->setObjectName(QStringLiteral("stockCard"));
  // The whole card is the link; the label and the arrow in its head have no handler of their own.
  stock->setOnTap(go(routes::items));
  top_->addWidget(pair(QStringLiteral("chartAndStock"), chart, 2, stock, 1, wide));

  // This card is kept, so it has to be shown or hidden each time; a change of company may turn the
  // answer round.
  expiry_->setVisible(figures.pharmacy);

  // Recent invoices and deadlines.
  auto* recent = new QWidget;
  auto* recentColumn = bare(new QVBoxLayout(recent), 8);
  auto* allSales = new QPushButton(texts::viewAll.in(l10n));
  allSales->setProperty("variant", QStringLiteral("text"));
  connect(allSales, &QPushButton::clicked, this, go(routes::sales));
  recentColumn->addWidget(new SectionTitle(texts::recentInvoices.in(l10n), allSales));
  // With no invoices the loop below adds nothing, and this card fills the column instead.
  if (figures.recentInvoices.isEmpty()) {
    auto* none = new AppCard(new EmptyState(kReceipt, texts::noInvoices.in(l10n), texts::firstInvoice.in(l10n)));
    none->setObjectName(QStringLiteral("noInvoices"));
    recentColumn->addWidget(none);
  }
  for (const Invoice& invoice : figures.recentInvoices) {
    auto* body = new QWidget;
    auto* line = bare(new QHBoxLayout(body), 12);
    auto* names = bare(new QVBoxLayout, 2);
    names->addWidget(makeLabel(invoice.number, TextRole::titleSmall));
    QLabel* partner = makeLabel(invoice.partnerName + QStringLiteral(" · ") + formatDate(invoice.date),
                                TextRole::bodySmall);
    setTone(partner, QStringLiteral("muted"));
    names->addWidget(partner);
    line->addLayout(names, 1);
    auto* amount = new QLabel(formatMoney(invoice.gross()));
    amount->setFont(monoFont(15, 600));
    line->addWidget(amount);
    auto* row = new AppCard(body, {14, 10, 14, 10});
    row->setObjectName(QStringLiteral("recentInvoice"));
    // The kind decides which detail page opens, so the list may hold purchases as well as sales.
    const bool sale = invoice.kind == InvoiceKind::sale;
    // The id is copied into the handler because the figures end with this call.
    row->setOnTap([this, sale, id = invoice.id] {
      router_.goNamed(sale ? routes::saleDetail : routes::purchaseDetail, {{"invoiceId", id}});
    });
    recentColumn->addWidget(row);
  }
  recentColumn->addStretch(1);

  auto* upcoming = new QWidget;
  auto* upcomingColumn = bare(new QVBoxLayout(upcoming), 8);
  auto* allDeadlines = new QPushButton(texts::viewAll.in(l10n));
  allDeadlines->setProperty("variant", QStringLiteral("text"));
  connect(allDeadlines, &QPushButton::clicked, this, go(routes::deadlines));
  upcomingColumn->addWidget(new SectionTitle(texts::upcomingDeadlines.in(l10n), allDeadlines));
  // Shows every deadline in the figures, so the two in the Today card appear here again. These
  // cards have no tap; the button in the title leads to the full page.
  for (const Deadline& deadline : figures.deadlines) {
    auto* body = new QWidget;
    auto* line = bare(new QHBoxLayout(body), 12);
    line->addWidget(deadlineBadge(deadline.code));
    auto* names = bare(new QVBoxLayout, 2);
    QLabel* title = makeLabel(KosovoCalendar::title(deadline, l10n), TextRole::titleSmall);
    title->setWordWrap(true);
    names->addWidget(title);
    QLabel* when = makeLabel(deadline.period + QStringLiteral(" · ") + deadline.date.toString(QStringLiteral("dd.MM.yyyy")),
                             TextRole::bodySmall);
    setTone(when, QStringLiteral("muted"));
    names->addWidget(when);
    line->addLayout(names, 1);
    const int left = deadline.daysLeft(now.date());
    QLabel* days = makeLabel(daysLeftText(l10n, left), TextRole::labelLarge);
    days->setObjectName(QStringLiteral("deadlineDays"));
    // The same limit of three days as in the Today card. Keep both alike, or one deadline would
    // show in two colours.
    paint(days, left <= 3 ? colours.error : colours.muted);
    line->addWidget(days);
    auto* card = new AppCard(body, {14, 10, 14, 10});
    card->setObjectName(QStringLiteral("upcomingDeadline"));
    upcomingColumn->addWidget(card);
  }
  upcomingColumn->addStretch(1);
  // Goes below the two kept cards. The invoices get three fifths of the width and the deadlines
  // two.
  bottom_->addWidget(pair(QStringLiteral("recentAndDeadlines"), recent, 3, upcoming, 2, wide));
}

}  // namespace vt

namespace vt {

// Returns the screen as a plain QWidget, so the caller does not need its class. A parent takes
// ownership; without one that falls to the caller. The container and the router are used long
// after this returns and must outlive the screen.
QWidget* makeDashboardView(ProviderContainer& container, AppRouter& router, QWidget* parent) {
  return new DashboardScreen(container, router, parent);
}

}  // namespace vt
