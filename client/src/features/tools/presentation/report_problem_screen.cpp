/*
 * Builds a form page with a kind, a description and a send button, and sends the report without
 * blocking the page. The constructor creates the widgets without texts; refresh() fills them in
 * and runs again when the watched localisation changes. send() is a coroutine that turns the form
 * into a report body, awaits the reporting service and shows the outcome in a snack bar. kind_ and
 * sending_ carry the picked kind and the running send across a refresh.
 */
#include "features/tools/presentation/report_problem_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "features/auth/domain/current_user.h"
#include "features/tools/data/problem_reports.h"
#include "features/tools/domain/problem_report.h"
#include "features/tools/tools_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/filter_chips.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kSend{0xe163};
constexpr int kMaxWidth = 760;

}  // namespace

ReportProblemScreen::ReportProblemScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("ReportProblemScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(0);
  header_ = new PageHeader({});
  column->addWidget(header_);
  column->addSpacing(24);

  auto* form = new QWidget;
  auto* formColumn = new QVBoxLayout(form);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(12);
  kindLabel_ = makeLabel({}, TextRole::titleSmall, form);
  formColumn->addWidget(kindLabel_);
  // refresh() replaces the chip row, so the row lives in a holder with its own layout; a new row
  // then lands in the same place above the description.
  chipsHolder_ = new QWidget(form);
  auto* chipsLayout = new QVBoxLayout(chipsHolder_);
  chipsLayout->setContentsMargins(0, 0, 0, 0);
  formColumn->addWidget(chipsHolder_);
  descriptionLabel_ = makeLabel({}, TextRole::labelLarge, form);
  formColumn->addWidget(descriptionLabel_);
  description_ = new QPlainTextEdit(form);
  description_->setObjectName(QStringLiteral("problemDescription"));
  description_->setTabChangesFocus(true);
  const int line = description_->fontMetrics().lineSpacing();
  // Six lines of text plus 16 pixels: a line spacing of 15 gives a height of 106.
  description_->setFixedHeight(line * 6 + 16);
  formColumn->addWidget(description_);
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  send_ = new QPushButton(form);
  send_->setObjectName(QStringLiteral("sendReport"));
  send_->setProperty("variant", QStringLiteral("filled"));
  send_->setIcon(kSend.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  connect(send_, &QPushButton::clicked, this, [this] { std::ignore = send(); });
  actions->addWidget(send_);
  formColumn->addLayout(actions);
  column->addWidget(new AppCard(form, {16, 16, 16, 16}));
  column->addStretch();
  setScrollingPage(this, content, kMaxWidth);
  // Called last because it sets texts on the widgets built above; it also begins the watch on the
  // localisation.
  refresh();
}

void ReportProblemScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  header_->setTitle(tools_texts::reportAProblem.in(l10n));
  header_->setSubtitle(tools_texts::report::subtitle.in(l10n));
  kindLabel_->setText(tools_texts::report::kind.in(l10n));
  descriptionLabel_->setText(tools_texts::report::description.in(l10n));
  description_->setPlaceholderText(tools_texts::report::hint.in(l10n));
  send_->setText(tools_texts::report::send.in(l10n));
  // A refresh in the middle of a send must not make the button clickable again.
  send_->setEnabled(!sending_);
  // The chips carry the labels of the language they are read in.
  delete chips_;
  // The new row starts at kind_, so the choice outlives the rebuild. The callback reads chips_
  // through this and so reaches the current row.
  chips_ = new ChoiceChipRow(problemKinds(l10n), kind_, [this](int index) {
    kind_ = index;
    chips_->setSelectedIndex(index);
  }, chipsHolder_);
  chips_->setObjectName(QStringLiteral("problemKinds"));
  chipsHolder_->layout()->addWidget(chips_);
}

Future<void> ReportProblemScreen::send() {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  const std::optional<Json> body =
      problemReportBody(container.read(currentUserProvider), problemKinds(*l10n).value(kind_),
                        description_->toPlainText());
  // Without a body nothing is sent and the form stays as it is.
  if (!body) co_return;
  sending_ = true;
  send_->setEnabled(false);
  // The page can be destroyed while the send is awaited; the pointer then turns null, and no
  // member may be touched before it is checked.
  QPointer<ReportProblemScreen> self(this);
  std::exception_ptr failure;
  try {
    Future<void> sending = container.read(problemReportsProvider)->send(*body);
    co_await sending;
  } catch (...) {
    // Kept for later, so that both outcomes pass the same check and re-enable the button in one
    // place.
    failure = std::current_exception();
  }
  if (!self) co_return;
  self->sending_ = false;
  self->send_->setEnabled(true);
  if (failure) {
    showSnackBar(self, tools_texts::report::notSent.in(*l10n) + errorMessage(failure));
  } else {
    self->description_->clear();
    showSnackBar(self, tools_texts::report::sent.in(*l10n));
  }
}

}  // namespace vt
