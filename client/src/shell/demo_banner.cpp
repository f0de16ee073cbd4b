/*
 * Stacks a notice band above the frame it wraps and shows the band only while the local backend is
 * in use. The constructor builds the column once; refresh() then decides visibility, wording and
 * colours from watched values. A hidden widget takes no room in a box layout, so the wrapped frame
 * then fills the whole area.
 */
#include "shell/demo_banner.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/theme_mode_controller.h"
#include "ui/text_label.h"

namespace vt {

DemoBar::DemoBar(ProviderContainer& container, ShellFrame* child, QWidget* parent)
    : ShellFrame(parent), watcher_(container, [this] { refresh(); }), child_(child) {
  setObjectName(QStringLiteral("demoBar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // One line of 24 on a wide window; a narrow one wraps the notice onto a
  // second line rather than cutting it.
  band_ = makeLabel(QString(), TextRole::labelMedium, this);
  band_->setObjectName(QStringLiteral("demoBand"));
  band_->setAlignment(Qt::AlignCenter);
  band_->setWordWrap(true);
  band_->setContentsMargins(12, 4, 12, 4);
  band_->setMinimumHeight(24);
  column->addWidget(band_);
  // Adding the child to the layout makes it a child widget of this bar, and the stretch of 1 hands
  // it the height the band leaves.
  column->addWidget(child_, 1);
  refresh();
}

void DemoBar::refresh() {
  const bool local = watcher_.watch(backendProvider) == Backend::local;
  band_->setVisible(local);
  // Language and theme are read only when the band has something to show.
  if (!local) return;
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const ColorScheme& colors = AppTheme::forMode(watcher_.watch(themeModeControllerProvider)).colors();
  band_->setText(tr3(l10n, "Demonstration data: changes last until the program closes.",
                     "Të dhëna demonstruese: ndryshimet zgjasin deri sa të mbyllet programi.",
                     "Demonstracioni podaci: izmene traju dok se program ne zatvori."));
  band_->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                           .arg(colors.primaryContainer.name(), colors.onPrimaryContainer.name()));
}

}  // namespace vt
