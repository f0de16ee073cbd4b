/*
 * Shows who the client is and offers the actions the office takes for that company. The
 * constructor builds the widgets without texts, and setContent() fills them and remembers company,
 * layout and language. The "more" menu is built each time it opens, from that remembered state
 * plus the current user and window width. Its entries carry a key that chooseMore() turns into a
 * dialog, a web page or a route. The header does not watch providers itself, so its owner has to
 * call setContent() when something changes.
 */
#include "features/workspace/presentation/client_header.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "features/auth/domain/current_user.h"
#include "features/companies/client_trait_pills.h"
#include "features/companies/companies_module.h"
#include "features/companies/companies_texts.h"
#include "features/companies/data/acting_as_company.h"
#include "features/declarations/new_declaration.h"
#include "features/firm/data/firm_lists.h"
#include "features/home/home_module.h"
#include "features/workspace/domain/firm_management.h"
#include "features/workspace/presentation/brand_tile.h"
#include "features/workspace/presentation/client_access_dialog.h"
#include "features/workspace/presentation/client_tabs.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/app_router.h"
#include "platform/config/app_config.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/theme/responsive_context.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kSignIn{0xea77};
constexpr AppIcon kMore{0xe5d3};
constexpr AppIcon kKey{0xe0da};
constexpr AppIcon kRoute{0xeacd};
constexpr AppIcon kReceipt{0xe8b0};
constexpr AppIcon kQuote{0xf1b6};
constexpr AppIcon kPalette{0xe40a};
constexpr AppIcon kEdit{0xe3c9};

// A filled button needs an icon in its own text colour to stand out from the fill. The flag is
// captured by value because the colour function may be called after this one has returned.
QPushButton* actionButton(const QString& name, AppIcon icon, bool filled, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  if (filled) button->setProperty("variant", "filled");
  button->setIcon(icon.toIcon(18, [filled](const AppTheme& look) {
    return filled ? look.filledButtonText() : look.colors().onSurface;
  }));
  return button;
}

}  // namespace

ClientHeader::ClientHeader(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), container_(container), router_(router) {
  setObjectName(QStringLiteral("clientHeader"));
  // Created without a parent and handed to the card at the end of the constructor, once its rows
  // are complete.
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);

  back_ = actionButton(QStringLiteral("clientHeaderBack"), icons::arrowBack, false, content);
  // Back is an icon alone, so it gets the flat variant in place of the plain button look.
  back_->setProperty("variant", "text");
  back_->setFixedSize(36, 36);
  connect(back_, &QPushButton::clicked, this, [this] { router_.goNamed(routes::companies); });
  row->addWidget(back_);

  initials_ = new BrandTile(48, 12, content);
  initials_->setObjectName(QStringLiteral("clientHeaderInitials"));
  row->addWidget(initials_);

  auto* identity = new QVBoxLayout;
  identity->setSpacing(2);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  name_ = new ElidedLabel(QString(), content);
  name_->setObjectName(QStringLiteral("clientHeaderName"));
  setTextStyle(name_, TextRole::titleMedium);
  nameRow->addWidget(name_, 0);
  archived_ = new AppPill(QString(), PillTone::neutral, {}, content);
  archived_->setObjectName(QStringLiteral("clientHeaderArchived"));
  nameRow->addWidget(archived_);
  nameRow->addStretch(1);
  identity->addLayout(nameRow);
  details_ = new ElidedLabel(QString(), content);
  details_->setObjectName(QStringLiteral("clientHeaderDetails"));
  setTextStyle(details_, TextRole::bodySmall);
  QFont mono = MonoTextStyle::mono(AppTheme::current()).font;
  mono.setPointSizeF(11);
  details_->setFont(mono);
  identity->addWidget(details_);
  traits_ = new ClientTraitPills(false, content);
  identity->addWidget(traits_);
  row->addLayout(identity, 1);

  declaration_ = actionButton(QStringLiteral("clientHeaderDeclaration"), kAdd, true, content);
  connect(declaration_, &QPushButton::clicked, this, [this] { showNewDeclarationDialog(this, container_); });
  row->addWidget(declaration_);
  portal_ = actionButton(QStringLiteral("clientHeaderPortal"), kSignIn, false, content);
  connect(portal_, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(AppConfig::taxPortalUrl())); });
  row->addWidget(portal_);

  more_ = new QToolButton(content);
  more_->setObjectName(QStringLiteral("clientHeaderMore"));
  more_->setFixedSize(36, 36);
  more_->setCursor(Qt::PointingHandCursor);
  // A click opens the menu directly; the button has no action of its own.
  more_->setPopupMode(QToolButton::InstantPopup);
  more_->setIcon(kMore.toIcon(20, [](const AppTheme& look) { return look.colors().onSurface; }));
  auto* menu = new QMenu(more_);
  menu->setObjectName(QStringLiteral("clientHeaderMoreMenu"));
  // Filling on opening keeps the entries right without tracking changes of user, width or company
  // in between.
  connect(menu, &QMenu::aboutToShow, this, [this] { fillMoreMenu(); });
  more_->setMenu(menu);
  row->addWidget(more_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new AppCard(content, {14, 12, 14, 12}, this);
  layout->addWidget(card);
}

// Joins the numbers that are present, so missing ones leave no stray separators. With nui "123",
// no fiscal number and vatNumber "456" the result is "NUI 123 · TVSH 456". E-mail and phone follow
// in the wide layout; with nothing set the line is empty.
QString ClientHeader::identityLine(const Company& company, bool compact) {
  QStringList parts;
  if (!company.nui.isEmpty()) parts << QStringLiteral("NUI ") + company.nui;
  if (!company.fiscalNumber.isEmpty()) parts << QStringLiteral("NF ") + company.fiscalNumber;
  if (!company.vatNumber.isEmpty()) parts << QStringLiteral("TVSH ") + company.vatNumber;
  if (!compact) {
    if (!company.email.isEmpty()) parts << company.email;
    if (!company.phone.isEmpty()) parts << company.phone;
  }
  return parts.join(QStringLiteral(" · "));
}

// Has to run before the header is of use, and again whenever company, layout or language changes.
// The company is copied, so the menu actions work on the one last shown here.
void ClientHeader::setContent(const Company& company, bool compact, const AppL10n& l10n) {
  company_ = company;
  compact_ = compact;
  // Just the address is kept. The texts must stay alive until the next setContent(), because
  // fillMoreMenu() reads through this pointer when the menu opens.
  l10n_ = &l10n;
  // The profile is read, not watched, so the pills follow at the next setContent(). The hide below
  // has to come after setProfile(), which may show them; in the wide layout their visibility is
  // left to it.
  traits_->setProfile(container_.read(clientProfileProvider(company.id)), l10n);
  // The pills belong to the wide layout.
  if (compact) traits_->hide();
  back_->setVisible(compact);
  back_->setToolTip(companies_texts::companies.in(l10n));
  initials_->setSide(compact ? 40 : 48);
  initials_->setText(companyInitials(company.name));
  name_->setText(company.name);
  archived_->setText(companies_texts::archived.in(l10n));
  archived_->setVisible(company.isArchived);
  const QString identity = identityLine(company, compact);
  // The separator is added just when there is something to follow: legal form "X" with "NUI 123"
  // gives "X · NUI 123", and without numbers "X" alone.
  details_->setText(identity.isEmpty() ? company.legalForm : company.legalForm + QStringLiteral(" · ") + identity);
  // Both buttons serve bookkeeping and are left out for a company without the accounting module.
  // When compact they give way to entries in the "more" menu.
  const bool keepsBooks = company.has(CompanyModule::accounting);
  declaration_->setText(workspace_texts::newDeclaration.in(l10n));
  declaration_->setVisible(!compact && keepsBooks);
  portal_->setText(workspace_texts::openAtk.in(l10n));
  portal_->setVisible(!compact && keepsBooks);
  more_->setToolTip(workspace_texts::more.in(l10n));
  declaration_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.filledButtonText(); }));
  portal_->setIcon(kSignIn.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  more_->setIcon(kMore.toIcon(20, [](const AppTheme& look) { return look.colors().onSurface; }));
}

// Rebuilds the menu from nothing. clear() deletes the old actions the menu owns and their
// connections with them, so entries do not pile up from one opening to the next.
void ClientHeader::fillMoreMenu() {
  QMenu* menu = more_->menu();
  menu->clear();
  // No content has been set yet, so there are no texts and no company to act on; the menu stays
  // empty.
  if (!l10n_) return;
  const AppL10n& l10n = *l10n_;
  // A fixed colour is enough here, since the next opening reads the theme again.
  const QColor iconColour = AppTheme::of(this).colors().onSurface;
  // The key is used twice: it names the action and is passed to chooseMore(), so a new entry needs
  // a branch there or its click does nothing. The labels hold letters outside ASCII, hence
  // fromUtf8.
  const auto item = [&](const QString& value, AppIcon icon, const char* en, const char* sq, const char* sr) {
    QAction* action = menu->addAction(icon.toIcon(18, iconColour),
                                      tr3(l10n, QString::fromUtf8(en), QString::fromUtf8(sq), QString::fromUtf8(sr)));
    action->setObjectName(QStringLiteral("more:") + value);
    connect(action, &QAction::triggered, this, [this, value] { chooseMore(value); });
  };
  // Measured as the menu opens: the window may have changed since the header
  // was filled.
  if (ResponsiveContext::isCompact(this) && company_.has(CompanyModule::accounting)) {
    item(QStringLiteral("declaration"), kAdd, "New declaration", "Deklarim i ri", "Nova prijava");
    item(QStringLiteral("atk"), kSignIn, "Open ATK (EDI)", "Hyr në ATK", "Otvori ATK");
    menu->addSeparator();
  }
  // Offered just to a user who manages this company. The user is read on opening, so a change of
  // login counts from the next time.
  if (managesCompany(container_.read(currentUserProvider), company_))
    item(QStringLiteral("access"), kKey, "Client access", "Qasja e klientit", "Pristup klijenta");
  item(QStringLiteral("enter"), kSignIn, "Enter as the business", "Hyr si biznesi", "Uđi kao biznis");
  item(QStringLiteral("agents"), kRoute, "Field agents", "Agjentët në terren", "Terenski agenti");
  menu->addSeparator();
  item(QStringLiteral("invoice"), kReceipt, "New invoice", "Faturë e re", "Nova faktura");
  item(QStringLiteral("proforma"), kQuote, "Pro-forma", "Pro-faturë", "Profaktura");
  item(QStringLiteral("design"), kPalette, "Invoice design", "Dizajni i faturës", "Dizajn fakture");
  menu->addSeparator();
  item(QStringLiteral("edit"), kEdit, "Edit", "Ndrysho", "Izmeni");
}

// Carries out the entry with the given key; an unknown key is ignored.
void ClientHeader::chooseMore(const QString& value) {
  const QMap<QString, QString> company{{QStringLiteral("companyId"), company_.id}};
  if (value == u"declaration") {
    showNewDeclarationDialog(this, container_);
  } else if (value == u"atk") {
    QDesktopServices::openUrl(QUrl(AppConfig::taxPortalUrl()));
  } else if (value == u"access") {
    showClientAccessDialog(this, container_, company_);
  } else if (value == u"agents") {
    // The address is optional: without one for the agent module the click has no effect.
    if (const std::optional<QString> address = appUrl(CompanyModule::agent))
      QDesktopServices::openUrl(QUrl(*address));
  } else if (value == u"enter") {
    // The company is entered before navigating, so the page opened by the route finds it already
    // set.
    container_.notifier(actingAsCompanyProvider).enter(company_.id);
    router_.goNamed(routes::client);
  } else if (value == u"invoice") {
    router_.goNamed(QStringLiteral("saleNew"));
  } else if (value == u"proforma") {
    // A pro-forma uses the same route as an invoice; the query value proforma=1 tells them apart.
    router_.goNamed(QStringLiteral("saleNew"), {}, {{QStringLiteral("proforma"), QStringLiteral("1")}});
  } else if (value == u"design" || value == u"edit") {
    // Both entries lead to the company's edit page, which needs the company's id as a route
    // parameter.
    router_.goNamed(QStringLiteral("companyEdit"), company);
  }
}

}  // namespace vt
