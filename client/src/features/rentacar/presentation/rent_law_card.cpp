#include "features/rentacar/presentation/rent_law_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "features/rentacar/desk_texts.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "ui/app_pill.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr const char* kParagraphs[] = {
    "UA MIPT nr. 11/2023, neni 4: çdo veturë e regjistruar dhe e siguruar (autopërgjegjësi), jo mbi 200 000 km, me "
    "histori mirëmbajtjeje; libër i kontratave me kohën e dorëzimit dhe të kthimit; qiramarrësi me patentë të "
    "vlefshme. Vetura është aset afatgjatë: zhvlerësim 20 % në vit (Ligji 06/L-105, neni 16).",
    "UA MIPT nr. 11/2023 për kushtet dhe kriteret e ofrimit të shërbimeve të dhënies me qira të veturave, neni 5 "
    "(përmbajtja e kontratës) dhe neni 4 (kushtet e ofruesit); Ligji nr. 04/L-077 për Marrëdhëniet e Detyrimeve, "
    "nenet 585–612 (kontrata e qirasë: dorëzimi, përdorimi sipas kontratës, pagimi i qirasë, kthimi i sendit).",
    "Shitja e veturës është furnizim i tatueshëm: faturë shitjeje me TVSH kur kompania është në TVSH (Ligji "
    "05/L-037); aseti hiqet nga regjistri me vlerën kontabël dhe rezultati (fitim/humbje) del nga çmimi minus "
    "vlerën kontabël (Ligji 06/L-105, neni 16). Dokumentet ruhen 6 vjet (Ligji 08/L-257, neni 6.3.1).",
};
constexpr AppIcon kIcons[] = {AppIcon{0xe531}, AppIcon{0xe873}, AppIcon{0xe54e}};

}  // namespace

RentLawCard::RentLawCard(const AppL10n& l10n, QWidget* parent) : AppCard(nullptr, {16, 16, 16, 16}, parent) {
  setObjectName(QStringLiteral("rentLawCard"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(new AppPill(QStringLiteral("LIGJI"), PillTone::accent, {}, content));
  title_ = makeLabel(QString(), TextRole::titleSmall, content);
  head->addWidget(title_, 1);
  column->addLayout(head);
  for (int i = 0; i < 3; ++i) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    auto* icon = new IconView(kIcons[i], 16, content);
    icon->setColor(kDeskGold);
    line->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = makeLabel(QString::fromUtf8(kParagraphs[i]), TextRole::bodySmall, content);
    text->setWordWrap(true);
    setTone(text, QStringLiteral("muted"));
    line->addWidget(text, 1);
    column->addLayout(line);
  }
  setChild(content);
  setLanguage(l10n);
}

void RentLawCard::setLanguage(const AppL10n& l10n) { title_->setText(desk_texts::lawTitle.in(l10n)); }

}  // namespace vt
