/*
 * Builds a card with a pill, a title and three paragraphs of legal text, each beside its icon. The
 * constructor makes the labels empty and then calls setLanguage(), which holds all the wording, so
 * a change of language only replaces texts and rebuilds no widget.
 */
#include "features/rentacar/presentation/rent_law_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "features/rentacar/desk_texts.h"
#include "features/rentacar/rentacar_texts.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "ui/app_pill.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {

namespace {

// Paragraphs and icons are matched by index, and the constructor's loop runs to 3, so a new
// paragraph needs an entry in both arrays and a higher bound.
constexpr const InlineText* kParagraphs[] = {&rentacar_texts::fleetLaw, &rentacar_texts::editorLaw,
                                             &rentacar_texts::saleLaw};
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
  pill_ = new AppPill(QString(), PillTone::accent, {}, content);
  head->addWidget(pill_);
  title_ = makeLabel(QString(), TextRole::titleSmall, content);
  head->addWidget(title_, 1);
  column->addLayout(head);
  for (int i = 0; i < 3; ++i) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    auto* icon = new IconView(kIcons[i], 16, content);
    icon->setColor(kDeskGold);
    line->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = makeLabel(QString(), TextRole::bodySmall, content);
    text->setObjectName(QStringLiteral("rentLawText"));
    text->setWordWrap(true);
    paragraphs_.append(text);
    setTone(text, QStringLiteral("muted"));
    line->addWidget(text, 1);
    column->addLayout(line);
  }
  setChild(content);
  setLanguage(l10n);
}

// Can be called again at any time after construction. The labels were appended in the order of
// kParagraphs, so the same index finds the text that belongs to each.
void RentLawCard::setLanguage(const AppL10n& l10n) {
  title_->setText(desk_texts::lawTitle.in(l10n));
  pill_->setText(rentacar_texts::lawPill.in(l10n));
  for (int i = 0; i < paragraphs_.size(); ++i) paragraphs_[i]->setText(kParagraphs[i]->in(l10n));
}

}  // namespace vt
