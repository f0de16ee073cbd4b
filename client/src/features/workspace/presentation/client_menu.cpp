#include "features/workspace/presentation/client_menu.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "features/companies/companies_module.h"
#include "features/workspace/presentation/brand_tile.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/app_router.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kUnfold{0xe5d7};
constexpr AppIcon kNorthEast{0xf1e1};
constexpr AppIcon kExpand{0xe5cf};
constexpr QColor kBrandAccent{0xE6, 0xB4, 0x22};
constexpr int kMenuWidth = 248;

// The back arrow with "All companies".
class BackLink : public QAbstractButton {
 public:
  explicit BackLink(QWidget* parent = nullptr) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("clientMenuBack"));
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return {160, 36}; }
  QSize minimumSizeHint() const override { return {60, 36}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(theme.hover());
      painter.drawRoundedRect(rect(), 10, 10);
    }
    icons::arrowBack.paint(painter, QRectF(8, 0, 18, height()), 18, theme.colors().onSurface);
    QFont font = theme.text(TextRole::labelLarge).font;
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(theme.colors().onSurface);
    painter.drawText(rect().adjusted(34, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
};

// A group heading: the group's icon (in the brand accent while a tab of the
// group is active), the label in bold and a chevron that points down while
// the group is folded.
class SectionHeading : public QAbstractButton {
 public:
  SectionHeading(const QString& label, AppIcon icon, bool collapsed, bool hasActive, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), collapsed_(collapsed), hasActive_(hasActive) {
    setText(label);
    setObjectName(QStringLiteral("client-group:") + label);
    setCursor(Qt::PointingHandCursor);
    setProperty("collapsed", collapsed);
    setProperty("hasActive", hasActive);
  }
  QSize sizeHint() const override { return {200, 34}; }
  QSize minimumSizeHint() const override { return {60, 34}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    icon_.paint(painter, QRectF(10, 0, 17, height()), 17, hasActive_ ? kBrandAccent : theme.muted());
    QFont font = theme.text(TextRole::labelLarge).font;
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(theme.colors().onSurface);
    painter.drawText(rect().adjusted(36, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    // Open sections show the chevron turned half a turn.
    painter.save();
    painter.translate(width() - 18, height() / 2.0);
    if (!collapsed_) painter.rotate(180);
    kExpand.paint(painter, QRectF(-9, -9, 18, 18), 18, theme.muted());
    painter.restore();
  }

 private:
  AppIcon icon_;
  bool collapsed_;
  bool hasActive_;
};

// The indented tab links of an open group behind a thin line at their left.
class SectionBody : public QWidget {
 public:
  explicit SectionBody(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRectF(18, 2, 1, height() - 4), AppTheme::of(this).colors().outlineVariant);
  }
};

// One icon of the collapsed menu, 44 by 40.
class IconButton : public QAbstractButton {
 public:
  IconButton(AppIcon icon, const QString& tip, bool active, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), active_(active) {
    setToolTip(tip);
    setFixedSize(44, 40);
    setCursor(Qt::PointingHandCursor);
  }
  bool isActive() const { return active_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ColorScheme& colors = AppTheme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (active_) {
      painter.setBrush(colors.secondaryContainer);
      painter.drawRoundedRect(rect(), 12, 12);
    } else if (underMouse()) {
      painter.setBrush(AppTheme::of(this).hover());
      painter.drawRoundedRect(rect(), 12, 12);
    }
    icon_.paint(painter, rect(), 19, active_ ? colors.onSecondaryContainer : colors.onSurfaceVariant);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  AppIcon icon_;
  bool active_;
};

void paintMenuGround(QWidget* widget) {
  QPainter painter(widget);
  painter.fillRect(widget->rect(), AppTheme::of(widget).colors().surfaceContainerLowest);
}

QString allCompaniesText(const AppL10n& l10n) {
  return workspace_texts::allCompanies.in(l10n);
}

}  // namespace

void openClientTab(AppRouter& router, const QString& companyId, const ClientTab& tab) {
  switch (tab.target.kind) {
    case TabTarget::Kind::route:
      router.goNamed(tab.target.route);
      return;
    case TabTarget::Kind::clientRoute:
      router.goNamed(tab.target.route, {{QStringLiteral("companyId"), companyId}});
      return;
    case TabTarget::Kind::app:
      if (const std::optional<QString> address = appUrl(tab.target.module))
        QDesktopServices::openUrl(QUrl(*address));
      return;
  }
}

// ---- ClientTabLink

ClientTabLink::ClientTabLink(ClientTab tab, bool active, bool nested, QWidget* parent)
    : QAbstractButton(parent), tab_(std::move(tab)), active_(active), nested_(nested) {
  setObjectName(QStringLiteral("client-tab:") + tab_.label);
  setText(tab_.label);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tab_.label);
}

QSize ClientTabLink::sizeHint() const { return {200, heightForWidth(200)}; }

QFont ClientTabLink::labelFont() const {
  QFont font = AppTheme::of(this).text(nested_ ? TextRole::bodySmall : TextRole::bodyMedium).font;
  font.setWeight(active_ ? QFont::DemiBold : QFont::Medium);
  return font;
}

int ClientTabLink::labelWidth(int width) const {
  const int iconSize = nested_ ? 15 : 17;
  int right = width - 8;
  if (tab_.badge) {
    QFont mono = MonoTextStyle::monoStrong(AppTheme::of(this)).font;
    mono.setPointSizeF(nested_ ? 10.5 : 11);
    const int pillWidth = std::max(22, QFontMetrics(mono).horizontalAdvance(QString::number(*tab_.badge)) + 12);
    right -= pillWidth + 6;
  }
  if (tab_.external) right -= 18;
  return std::max(0, right - 18 - iconSize);
}

int ClientTabLink::heightForWidth(int width) const {
  const int line = nested_ ? 32 : 36;
  const QFontMetrics metrics(labelFont());
  const QRect text = metrics.boundingRect(QRect(0, 0, labelWidth(width), 1000), Qt::TextWordWrap, tab_.label);
  return line + std::max(0, text.height() - metrics.height());
}

void ClientTabLink::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void ClientTabLink::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void ClientTabLink::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  if (active_) {
    painter.setBrush(colors.secondaryContainer);
    painter.drawRoundedRect(rect(), 10, 10);
  } else if (hovered_) {
    painter.setBrush(theme.hover());
    painter.drawRoundedRect(rect(), 10, 10);
  }
  const QColor foreground = active_ ? colors.onSecondaryContainer : colors.onSurface;
  const int iconSize = nested_ ? 15 : 17;
  tab_.icon.paint(painter, QRectF(10, 0, iconSize, height()), iconSize,
                  active_ ? colors.onSecondaryContainer : colors.onSurfaceVariant);

  int right = width() - 8;
  if (tab_.badge) {
    QFont mono = MonoTextStyle::monoStrong(theme).font;
    mono.setPointSizeF(nested_ ? 10.5 : 11);
    const QString count = QString::number(*tab_.badge);
    const QFontMetrics metrics(mono);
    const int pillWidth = std::max(22, metrics.horizontalAdvance(count) + 12);
    const QRectF pill(right - pillWidth, (height() - 20) / 2.0, pillWidth, 20);
    painter.setBrush(active_ ? withOpacity(colors.onSecondaryContainer, 0.12) : colors.surfaceContainerHigh);
    painter.drawRoundedRect(pill, 10, 10);
    painter.setPen(foreground);
    painter.setFont(mono);
    painter.drawText(pill, Qt::AlignCenter, count);
    painter.setPen(Qt::NoPen);
    right = static_cast<int>(pill.left()) - 6;
  }
  if (tab_.external) {
    kNorthEast.paint(painter, QRectF(right - 12, 0, 12, height()), 12, colors.onSurfaceVariant);
    right -= 18;
  }
  const QFont font = labelFont();
  painter.setFont(font);
  painter.setPen(foreground);
  // Wrapped at spaces; a single word too long for the menu is still cut.
  const QRect textArea(18 + iconSize, 0, labelWidth(width()), height());
  const QString label = tab_.label.contains(u' ')
                            ? tab_.label
                            : QFontMetrics(font).elidedText(tab_.label, Qt::ElideRight, textArea.width());
  painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, label);
}

// ---- ClientMenu

QSet<QString>& ClientMenu::folded() {
  static QSet<QString> labels;
  return labels;
}

ClientMenu::ClientMenu(AppRouter& router, ClientMenuHooks hooks, bool inDrawer, QWidget* parent)
    : QWidget(parent), router_(router), hooks_(std::move(hooks)), inDrawer_(inDrawer) {
  setObjectName(inDrawer ? QStringLiteral("clientMenuDrawer") : QStringLiteral("clientMenu"));
  if (!inDrawer) setFixedWidth(kMenuWidth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 0);
  column->setSpacing(10);

  auto* backRow = new QHBoxLayout;
  backRow->setContentsMargins(0, 0, 0, 0);
  back_ = new BackLink(this);
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (inDrawer_ && hooks_.closeDrawer) hooks_.closeDrawer();
    router_.goNamed(routes::home);
  });
  backRow->addWidget(back_, 1);
  if (!inDrawer && hooks_.makeRailToggle) backRow->addWidget(hooks_.makeRailToggle());
  column->addLayout(backRow);

  auto* cardContent = new QWidget;
  auto* cardRow = new QHBoxLayout(cardContent);
  cardRow->setContentsMargins(0, 0, 0, 0);
  cardRow->setSpacing(10);
  initials_ = new BrandTile(32, 8, cardContent);
  cardRow->addWidget(initials_);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(0);
  caption_ = makeLabel(QString(), TextRole::labelSmall, cardContent);
  setTone(caption_, QStringLiteral("muted"));
  companyName_ = new ElidedLabel(QString(), cardContent);
  companyName_->setObjectName(QStringLiteral("clientMenuCompany"));
  setTextStyle(companyName_, TextRole::titleSmall);
  nameColumn->addWidget(caption_);
  nameColumn->addWidget(companyName_);
  cardRow->addLayout(nameColumn, 1);
  cardRow->addWidget(new IconView(kUnfold, 18, cardContent));
  auto* card = new AppCard(cardContent, {10, 8, 10, 8}, this);
  card->setObjectName(QStringLiteral("clientMenuCompanyCard"));
  card->setOnTap([this] {
    if (inDrawer_ && hooks_.closeDrawer) hooks_.closeDrawer();
    if (hooks_.openClientSearch) hooks_.openClientSearch();
  });
  column->addWidget(card);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("clientMenuSearch"));
  search_->setClearButtonEnabled(true);
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& look) { return look.muted(); }), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuildGroups(); });
  column->addWidget(search_);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  groups_ = new QWidget;
  // As wide as the scrolling column, whatever the rows would like.
  groups_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  groupsLayout_ = new QVBoxLayout(groups_);
  groupsLayout_->setContentsMargins(0, 0, 0, 12);
  groupsLayout_->setSpacing(2);
  scroll->setWidget(groups_);
  // After setWidget, which turns the filling on: the menu's ground shows through.
  groups_->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
}

void ClientMenu::setContent(const QList<ClientTab>& tabs, const QString& location, const Company& company,
                            const AppL10n& l10n) {
  tabs_ = tabs;
  location_ = location;
  companyId_ = company.id;
  back_->setText(allCompaniesText(l10n));
  caption_->setText(
      workspace_texts::activeCompany.in(l10n)
          .toUpper());
  initials_->setText(companyInitials(company.name));
  companyName_->setText(company.name);
  search_->setPlaceholderText(
      workspace_texts::searchTheMenu.in(l10n));
  rebuildGroups();
}

ClientTabLink* ClientMenu::link(const ClientTab& tab, bool nested) {
  auto* button = new ClientTabLink(tab, tab.isActive(location_), nested);
  connect(button, &QAbstractButton::clicked, this, [this, tab] {
    if (inDrawer_ && hooks_.closeDrawer) hooks_.closeDrawer();
    openClientTab(router_, companyId_, tab);
  });
  return button;
}

QWidget* ClientMenu::section(const QString& label, AppIcon icon, const QList<ClientTab>& tabs, bool searching) {
  const bool collapsed = !searching && folded().contains(label);
  const bool hasActive = std::any_of(tabs.begin(), tabs.end(), [this](const ClientTab& tab) {
    return tab.isActive(location_);
  });
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(2);
  auto* heading = new SectionHeading(label, icon, collapsed, hasActive, box);
  connect(heading, &QAbstractButton::clicked, this, [this, label] {
    if (!folded().remove(label)) folded().insert(label);
    // Later: the heading being clicked goes with the rebuild.
    QMetaObject::invokeMethod(this, [this] { rebuildGroups(); }, Qt::QueuedConnection);
  });
  column->addWidget(heading);
  if (!collapsed) {
    auto* body = new SectionBody(box);
    auto* links = new QVBoxLayout(body);
    links->setContentsMargins(26, 0, 0, 4);
    links->setSpacing(2);
    for (const ClientTab& tab : tabs) links->addWidget(link(tab, true));
    column->addWidget(body);
  }
  return box;
}

void ClientMenu::rebuildGroups() {
  clearLayout(groupsLayout_);
  const QString query = search_->text().trimmed().toLower();
  QList<ClientTab> visible;
  for (const ClientTab& tab : tabs_)
    if (query.isEmpty() || tab.label.toLower().contains(query)) visible.append(tab);

  // Neighbouring tabs of one group share a section.
  struct Group {
    QString label;
    AppIcon icon;
    QList<ClientTab> tabs;
  };
  QList<Group> groups;
  for (const ClientTab& tab : visible) {
    if (groups.isEmpty() || groups.last().label != tab.group)
      groups.append({tab.group, tab.groupIcon, {}});
    groups.last().tabs.append(tab);
  }
  for (const Group& group : groups) {
    if (!group.label.isEmpty()) {
      groupsLayout_->addWidget(section(group.label, group.icon, group.tabs, !query.isEmpty()));
      continue;
    }
    groupsLayout_->addSpacing(12);
    for (const ClientTab& tab : group.tabs) groupsLayout_->addWidget(link(tab, false));
  }
  groupsLayout_->addStretch(1);
}

void ClientMenu::paintEvent(QPaintEvent*) { paintMenuGround(this); }

// ---- ClientIconMenu

ClientIconMenu::ClientIconMenu(AppRouter& router, ClientMenuHooks hooks, QWidget* parent)
    : QWidget(parent), router_(router), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("clientIconMenu"));
  setFixedWidth(64);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 16, 10, 12);
  column->setSpacing(4);
  if (hooks_.makeRailToggle) column->addWidget(hooks_.makeRailToggle(), 0, Qt::AlignHCenter);
  back_ = new IconButton(icons::arrowBack, QString(), false, this);
  back_->setObjectName(QStringLiteral("clientIconMenuBack"));
  connect(back_, &QAbstractButton::clicked, this, [this] { router_.goNamed(routes::home); });
  column->addWidget(back_, 0, Qt::AlignHCenter);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  icons_ = new QWidget;
  iconsLayout_ = new QVBoxLayout(icons_);
  iconsLayout_->setContentsMargins(0, 0, 0, 0);
  iconsLayout_->setSpacing(4);
  scroll->setWidget(icons_);
  icons_->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
}

void ClientIconMenu::setContent(const QList<ClientTab>& tabs, const QString& location, const QString& companyId,
                                const AppL10n& l10n) {
  back_->setToolTip(allCompaniesText(l10n));
  clearLayout(iconsLayout_);
  for (const ClientTab& tab : tabs) {
    auto* button = new IconButton(tab.icon, tab.label, tab.isActive(location), icons_);
    button->setObjectName(QStringLiteral("client-tab:") + tab.label);
    connect(button, &QAbstractButton::clicked, this,
            [this, tab, companyId] { openClientTab(router_, companyId, tab); });
    iconsLayout_->addWidget(button, 0, Qt::AlignHCenter);
  }
  iconsLayout_->addStretch(1);
}

void ClientIconMenu::paintEvent(QPaintEvent*) { paintMenuGround(this); }

}  // namespace vt
