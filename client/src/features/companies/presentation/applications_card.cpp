/*
 * Turns the watched list of applications into a column of rows, one for each application that is
 * not approved. The watcher calls refresh() again when the language or the list changes. refresh()
 * filters the list, sets the visibility and the texts, and rebuilds the rows only when a key built
 * from the filtered list differs from shownKey_. A row's withdraw button only sends a request to
 * the repository and touches no widget, so the row goes once a new list arrives without it.
 */
#include "features/companies/presentation/applications_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "features/companies/companies_texts.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/domain/module_title.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kHourglass{0xe88b};
constexpr AppIcon kClose{0xe5cd};

}  // namespace

QString ApplicationsCard::detailLine(const CompanyApplication& application, const AppL10n& l10n) {
  QStringList parts;
  if (!application.nui().isEmpty()) parts << QStringLiteral("NUI ") + application.nui();
  if (!application.city().isEmpty()) parts << application.city();
  QStringList modules;
  for (CompanyModule module : CompanyModuleSet::parseAll(application.company.value("modules", Json())))
    modules << moduleTitle(l10n, module);
  parts << modules.join(QStringLiteral(", "));
  // Converted to local time before the date is cut out: an application filed at 23:30 UTC shows
  // the next day's date for a user at UTC+1.
  if (application.createdAt) parts << formatDate(application.createdAt->toLocalTime().date());
  // Joining no modules leaves an empty part, which would show as a stray separator. NUI 81, city
  // Peja, no modules and no date give "NUI 81 · Peja", without a trailing dot.
  parts.removeAll(QString());
  return parts.join(QStringLiteral(" · "));
}

ApplicationsCard::ApplicationsCard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("ApplicationsCard"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new IconView(kHourglass, 18, content));
  title_ = makeLabel(QString(), TextRole::titleMedium, content);
  heading->addWidget(title_, 1);
  column->addLayout(heading);
  note_ = makeLabel(QString(), TextRole::bodySmall, content);
  note_->setWordWrap(true);
  setTone(note_, QStringLiteral("muted"));
  column->addWidget(note_);
  rows_ = new QVBoxLayout;
  rows_->setSpacing(8);
  column->addLayout(rows_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AppCard(content, {16, 16, 16, 16}, this));
  // Comes last because it writes to title_, note_ and rows_. This first run also makes the watch
  // calls through which later changes arrive.
  refresh();
}

void ApplicationsCard::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<CompanyApplication>> all = watcher_.watch(myApplicationsProvider);
  QList<CompanyApplication> open;
  // While there is no value, `open` stays empty and the card is hidden, just as for a list with
  // nothing open.
  if (const auto* applications = all.valueOrNull())
    for (const CompanyApplication& application : *applications)
      if (!application.isApproved()) open.append(application);
  setVisible(!open.isEmpty());
  title_->setText(companies_texts::companyApplications.in(l10n));
  note_->setText(companies_texts::applicationsExplanation.in(l10n));

  // The language is part of the key because the rows hold translated texts. Language 0 and one
  // application with id a7, status s and no note give "0|a7s".
  QString key = QString::number(static_cast<int>(l10n.appLanguage()));
  for (const CompanyApplication& application : open)
    key += QLatin1Char('|') + application.id + application.status + application.reviewNote;
  // The key is never empty, as it starts with the language number, so the first run always passes.
  // An unchanged key leaves the existing row widgets, and with them the keyboard focus, in place.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  for (const CompanyApplication& application : open) {
    auto* rowContent = new QWidget;
    auto* row = new QHBoxLayout(rowContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(application.name(), TextRole::titleSmall, rowContent));
    QLabel* details = makeLabel(detailLine(application, l10n), TextRole::bodySmall, rowContent);
    setTone(details, QStringLiteral("muted"));
    texts->addWidget(details);
    // A note on an application that is not rejected is not shown.
    if (application.isRejected() && !application.reviewNote.isEmpty()) {
      QLabel* reason = makeLabel(application.reviewNote, TextRole::bodySmall, rowContent);
      reason->setWordWrap(true);
      setTone(reason, QStringLiteral("error"));
      texts->addWidget(reason);
    }
    row->addLayout(texts, 1);
    if (application.isRejected())
      row->addWidget(new AppPill(companies_texts::rejected.in(l10n), PillTone::danger, {}, rowContent));
    else
      row->addWidget(new AppPill(companies_texts::underReview.in(l10n), PillTone::warning, {}, rowContent));
    // Narrower than the pill above: a status that is neither rejected nor pending still reads as
    // under review but gets no button.
    if (application.isPending()) {
      auto* withdraw = new QToolButton(rowContent);
      withdraw->setObjectName(QStringLiteral("withdraw:") + application.id);
      withdraw->setIcon(kClose.toIcon(18, [](const AppTheme& look) { return look.muted(); }));
      withdraw->setToolTip(companies_texts::withdrawApplication.in(l10n));
      withdraw->setAutoRaise(true);
      // The id is copied into the handler, since `application` refers into a local list that is
      // gone when the button is clicked.
      connect(withdraw, &QToolButton::clicked, this, [this, id = application.id] {
        // A failed withdrawal leaves the row, which stays while the
        // application exists; the failure is logged with the future.
        std::ignore = watcher_.container().read(companyApplicationsRepositoryProvider)->withdraw(id);
      });
      row->addWidget(withdraw);
    }
    rows_->addWidget(new AppCard(rowContent, {12, 10, 12, 10}));
  }
}

}  // namespace vt
