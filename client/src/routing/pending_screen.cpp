/*
 * Stands in for a page that is not built: it shows the screen's name, a translated notice and the
 * arguments it was given. The name and arguments are set once in the constructor, while refresh()
 * rewrites only the notice.
 */
#include "routing/pending_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/inline_text.h"

namespace vt {

// Scales the label's own font, so a 10-point font gives a 15-point bold heading. A given parent
// owns the label. NotFoundScreen uses it for its title too.
QLabel* newHeadingLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  label->setFont(font);
  return label;
}

PendingScreen::PendingScreen(ProviderContainer& container, const QString& screenName,
                             const ScreenArguments& arguments, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(screenName);
  QStringList pairs;
  for (const auto& [name, value] : arguments) pairs << name + QLatin1Char('=') + value;
  // The same pairs serve twice: joined with semicolons in a property that can be read without
  // searching the labels, and one to a line in the label below.
  setProperty("screenArguments", pairs.join(QStringLiteral("; ")));

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  QLabel* title = newHeadingLabel(this);
  title->setText(screenName);
  title->setObjectName(QStringLiteral("pendingScreenName"));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("pendingScreenNotice"));
  notice_->setAlignment(Qt::AlignCenter);
  layout->addWidget(notice_);
  // Without arguments there is no such label at all, rather than an empty one.
  if (!pairs.isEmpty()) {
    auto* details = new QLabel(pairs.join(QLatin1Char('\n')), this);
    details->setObjectName(QStringLiteral("pendingScreenArguments"));
    details->setAlignment(Qt::AlignCenter);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(details);
  }
  layout->addStretch();
  refresh();
}

void PendingScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  notice_->setText(tr3(l10n, QStringLiteral("This page is not built yet."),
                       QStringLiteral("Kjo faqe nuk është ndërtuar ende."),
                       QStringLiteral("Ova stranica još nije izrađena.")));
}

}  // namespace vt
