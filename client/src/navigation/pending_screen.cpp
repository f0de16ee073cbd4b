/*
 * Builds a placeholder page from a screen's name and the arguments its route supplies.
 * pendingScreen() wraps both in a page builder for the route table; each call of that builder
 * works out the arguments from the page context and creates a new widget. argumentText() turns
 * flags and optional values into texts for those arguments.
 */
#include "navigation/pending_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/text_label.h"

namespace vt {

PendingScreen::PendingScreen(ProviderContainer& container, const QString& screenName,
                             const ScreenArguments& arguments, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(screenName);
  QStringList pairs;
  // {"id", "7"} and {"tab", "vat"} give "id=7" and "tab=vat"; the property holds "id=7; tab=vat",
  // while the label further down shows one pair per line.
  for (const auto& [name, value] : arguments) pairs << name + QLatin1Char('=') + value;
  setProperty("screenArguments", pairs.join(QStringLiteral("; ")));

  auto* layout = new QVBoxLayout(this);
  // Together with the stretch added at the end, this keeps the labels centred vertically.
  layout->addStretch();
  QLabel* title = makeLabel(screenName, TextRole::headlineSmall, this);
  title->setObjectName(QStringLiteral("pendingScreenName"));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  notice_ = makeLabel({}, TextRole::bodyMedium, this);
  notice_->setObjectName(QStringLiteral("pendingScreenNotice"));
  notice_->setAlignment(Qt::AlignCenter);
  layout->addWidget(notice_);
  if (!pairs.isEmpty()) {
    QLabel* details = makeLabel(pairs.join(QLatin1Char('\n')), TextRole::bodySmall, this);
    setTone(details, QStringLiteral("muted"));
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

PageBuilder pendingScreen(QString screen, std::function<ScreenArguments(const PageContext&)> arguments) {
  // The lambda owns the name and the function, so it can outlive this call. `arguments` is tested
  // first because calling an empty std::function throws.
  return [screen = std::move(screen), arguments = std::move(arguments)](const PageContext& page) {
    return new PendingScreen(page.container, screen, arguments ? arguments(page) : ScreenArguments());
  };
}

QString argumentText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// No value and an empty value give the same text.
QString argumentText(const std::optional<QString>& value) { return value.value_or(QString()); }

}  // namespace vt
