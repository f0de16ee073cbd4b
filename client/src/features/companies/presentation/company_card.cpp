/*
 * Builds two cards in their constructors: the tile of one company and the first-step panel of a
 * user without one. Both start the AppCard base with a null child, fill a content widget with
 * layouts and hand it over through setChild() at the end. Texts are resolved once from the given
 * l10n and the company itself is not kept, so a changed company or language needs a new card. The
 * callbacks are moved in and run on a tap of the tile or a click of the panel's button.
 */
#include "features/companies/presentation/company_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/companies/companies_texts.h"
#include "features/companies/domain/module_title.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/app_pill.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kArrowForward{0xe5c8};
constexpr AppIcon kBadge{0xea67};
constexpr AppIcon kChecklist{0xe065};

// A gold square with the company's initials.
class GoldInitials : public QWidget {
 public:
  // The property is set from the member, not from the parameter, which is empty or unspecified
  // after the move.
  GoldInitials(QString initials, QWidget* parent) : QWidget(parent), initials_(std::move(initials)) {
    setFixedSize(48, 48);
    setObjectName(QStringLiteral("companyInitials"));
    setProperty("initials", initials_);
  }

 protected:
  // The font is looked up at each paint, so a repaint picks up the theme of that moment. The gold
  // and the dark ink are fixed and stay the same in every theme.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0xB4, 0x22));
    painter.drawRoundedRect(rect(), 12, 12);
    QFont font = AppTheme::of(this).text(TextRole::titleMedium).font;
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(0x24, 0x27, 0x2B));
    painter.drawText(rect(), Qt::AlignCenter, initials_);
  }

 private:
  QString initials_;
};

// An icon in a gold-tinted square beside a title over a muted line.
QWidget* step(AppIcon icon, const QString& title, const QString& line) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto* tile = new IconView(icon, 20, row);
  tile->setColor(QColor(0xE6, 0xB4, 0x22));
  tile->setFixedSize(36, 36);
  // The same gold as the icon, 0xE6B422 being 230, 180, 34, at 14 percent opacity.
  tile->setStyleSheet(QStringLiteral("background: rgba(230,180,34,0.14); border-radius: 10px;"));
  // A custom QWidget subclass paints a style sheet background only with this attribute set.
  tile->setAttribute(Qt::WA_StyledBackground);
  layout->addWidget(tile, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(makeLabel(title, TextRole::titleSmall, row));
  QLabel* muted = makeLabel(line, TextRole::bodySmall, row);
  muted->setWordWrap(true);
  texts->addWidget(muted);
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

// The VAT part is added in either case, so the line is never empty. Joining a list keeps
// separators from hanging where a part is missing: with form "B.I.", no city and NUI 123 the line
// is "B.I. · NUI 123 · " and the VAT text.
QString CompanyCard::detailLine(const Company& company, const AppL10n& l10n) {
  QStringList parts;
  if (!company.legalForm.isEmpty()) parts << company.legalForm;
  if (!company.city.isEmpty()) parts << company.city;
  if (!company.nui.isEmpty()) parts << QStringLiteral("NUI ") + company.nui;
  parts << (company.isVatRegistered ? companies_texts::registeredForVat.in(l10n)
                                    : companies_texts::vatExempt.in(l10n));
  return parts.join(QStringLiteral(" · "));
}

// The height is fixed at 112, so tiles line up whatever their number of pills; the margins of 14
// above and below leave 84 for the content.
CompanyCard::CompanyCard(const Company& company, const std::optional<QString>& userFirmId, const AppL10n& l10n,
                         std::function<void()> onOpen, QWidget* parent)
    : AppCard(nullptr, {16, 14, 16, 14}, parent) {
  setObjectName(QStringLiteral("company-card:") + company.id);
  setFixedHeight(112);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new GoldInitials(companyInitials(company.name), content), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* name = new ElidedLabel(company.name, content);
  name->setObjectName(QStringLiteral("companyName"));
  setTextStyle(name, TextRole::titleMedium);
  column->addWidget(name);
  auto* details = new ElidedLabel(detailLine(company, l10n), content);
  details->setObjectName(QStringLiteral("companyDetails"));
  setTextStyle(details, TextRole::bodySmall);
  QFont mono = MonoTextStyle::mono(AppTheme::current()).font;
  mono.setPointSizeF(10.5);
  // Set after the text style, so that the monospaced font is the one applied last.
  details->setFont(mono);
  column->addWidget(details);
  auto* pills = new QWidget(content);
  auto* flow = new FlowLayout(pills, 6);
  flow->setContentsMargins(0, 2, 0, 0);
  // With no known firm of the user, every company counts as invited.
  if (!userFirmId || company.firmId != *userFirmId) {
    auto* invited = new AppPill(companies_texts::invited.in(l10n),
                                PillTone::neutral, {}, pills);
    invited->setObjectName(QStringLiteral("companyInvited"));
    flow->addWidget(invited);
  }
  for (CompanyModule module : company.modules) {
    auto* pill = new AppPill(moduleTitle(l10n, module), PillTone::accent, {}, pills);
    pill->setObjectName(QStringLiteral("module:") + toName(module));
    flow->addWidget(pill);
  }
  column->addWidget(pills);
  column->addStretch(1);
  row->addLayout(column, 1);
  row->addWidget(new IconView(kArrowForward, 20, content), 0, Qt::AlignVCenter);
  setChild(content);
  setOnTap(std::move(onOpen));
}

FirstCompany::FirstCompany(const AppL10n& l10n, std::function<void()> onStart, QWidget* parent)
    : AppCard(nullptr, {24, 24, 24, 24}, parent) {
  setObjectName(QStringLiteral("firstCompany"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(makeLabel(companies_texts::stepOneYourCompany.in(l10n),
                              TextRole::titleLarge, content));
  QLabel* lead = makeLabel(companies_texts::firstCompanyExplanation.in(l10n),
                           TextRole::bodyMedium, content);
  setTone(lead, QStringLiteral("muted"));
  lead->setWordWrap(true);
  column->addWidget(lead);
  column->addWidget(step(kBadge, companies_texts::applyWithYourNui.in(l10n),
                         companies_texts::applyWithYourNuiDetail.in(l10n)));
  column->addWidget(step(kChecklist, companies_texts::weCheckIt.in(l10n),
                         companies_texts::weCheckItDetail.in(l10n)));
  auto* start = new QPushButton(companies_texts::applyForACompany.in(l10n), content);
  start->setObjectName(QStringLiteral("firstCompanyApply"));
  start->setProperty("variant", "filled");
  start->setCursor(Qt::PointingHandCursor);
  start->setIcon(kArrowForward.toIcon(18, [](const AppTheme& look) { return look.filledButtonText(); }));
  // The reversed direction puts the arrow after the text instead of before it.
  start->setLayoutDirection(Qt::RightToLeft);
  connect(start, &QPushButton::clicked, this, std::move(onStart));
  // Qt mirrors a plain AlignLeft by the widget's own direction, which was just reversed;
  // AlignAbsolute keeps the button at the left edge.
  column->addWidget(start, 0, Qt::AlignLeft | Qt::AlignAbsolute);
  setChild(content);
}

}  // namespace vt
