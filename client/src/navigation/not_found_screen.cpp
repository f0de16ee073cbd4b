/*
 * Shows a short notice and a button back to the root location, in the active language. The
 * constructor builds the widgets without their texts and refresh() fills them in; refresh() is
 * also the watcher's callback, so it only sets texts and can run repeatedly on the same widgets.
 */
#include "navigation/not_found_screen.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/empty_state.h"

namespace vt {

namespace {

constexpr AppIcon kExploreOff{0xe9a8};

}  // namespace

NotFoundScreen::NotFoundScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("NotFoundScreen"));
  back_ = new QPushButton(this);
  back_->setObjectName(QStringLiteral("notFoundBack"));
  back_->setProperty("variant", QStringLiteral("filled"));
  // The router outlives every page it shows.
  connect(back_, &QPushButton::clicked, this, [&router] { router.go(QStringLiteral("/")); });
  empty_ = new EmptyState(kExploreOff, {}, {}, back_, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty_);
  // Must come after the widgets are made: refresh() dereferences empty_ and back_, which are null
  // until then.
  refresh();
}

void NotFoundScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // Each tr3() call takes the English, Albanian and Serbian text in this order.
  empty_->setTitle(tr3(l10n, QStringLiteral("Nothing here"), QStringLiteral("Asgjë këtu"), QStringLiteral("Ništa ovde")));
  empty_->setMessage(tr3(l10n, QStringLiteral("The address may have changed."),
                         QStringLiteral("Adresa mund të ketë ndryshuar."),
                         QStringLiteral("Adresa je možda promenjena.")));
  back_->setText(tr3(l10n, QStringLiteral("Back to the dashboard"), QStringLiteral("Kthehu te paneli"),
                     QStringLiteral("Nazad na panel")));
}

}  // namespace vt
