/*
 * Shows a centred heading, a message and a button that sends the router to the home path. The
 * constructor builds the widgets without text; refresh() then fills in the wording for the current
 * language and also serves as the watcher's callback.
 */
#include "routing/not_found_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/inline_text.h"
#include "routing/app_router.h"
#include "routing/pending_screen.h"

namespace vt {

NotFoundScreen::NotFoundScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("NotFoundScreen"));
  auto* layout = new QVBoxLayout(this);
  // This stretch and the one after the button share the spare height, which keeps the group in the
  // vertical middle.
  layout->addStretch();
  title_ = newHeadingLabel(this);
  title_->setObjectName(QStringLiteral("notFoundTitle"));
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("notFoundMessage"));
  back_ = new QPushButton(this);
  back_->setObjectName(QStringLiteral("notFoundBack"));
  layout->addWidget(title_, 0, Qt::AlignHCenter);
  layout->addWidget(message_, 0, Qt::AlignHCenter);
  layout->addWidget(back_, 0, Qt::AlignHCenter);
  layout->addStretch();
  // The router outlives every page it shows.
  connect(back_, &QPushButton::clicked, this, [&router] { router.go(path(AppRoute::home)); });
  // Must come after the labels and the button exist, since refresh() writes to all three.
  refresh();
}

// Takes the language through the watcher and sets the three texts together, so they never show a
// mix of languages. Widgets and layout stay as they are.
void NotFoundScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(tr3(l10n, QStringLiteral("Nothing here"), QStringLiteral("Asgjë këtu"), QStringLiteral("Ništa ovde")));
  message_->setText(tr3(l10n, QStringLiteral("The address may have changed."),
                        QStringLiteral("Adresa mund të ketë ndryshuar."),
                        QStringLiteral("Adresa je možda promenjena.")));
  back_->setText(tr3(l10n, QStringLiteral("Back to the dashboard"), QStringLiteral("Kthehu te paneli"),
                     QStringLiteral("Nazad na panel")));
}

}  // namespace vt
