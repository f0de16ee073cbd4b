/*
 * Builds the two kinds of card the compliance view shows: one for a finding and one for books
 * without findings. Both pass an icon and two labels through the same row helper and wrap the
 * result in a card, so they share one layout. Object names are set on the cards and on the
 * finding's message so they can be found by name.
 */
#include "features/compliance/presentation/finding_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "features/compliance/compliance_texts.h"
#include "features/compliance/presentation/issue_text.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr AppIcon kErrorOutline{0xe001};
constexpr AppIcon kWarningAmber{0xf083};
constexpr AppIcon kInfoOutline{0xe88f};
constexpr AppIcon kVerified{0xef76};

// The widgets arrive without a parent; the layouts hand them to body, and the caller must in turn
// give body an owner. The labels wrap, so long legal texts grow downward.
QWidget* row(IconView* icon, QLabel* first, QLabel* second) {
  auto* body = new QWidget;
  auto* line = new QHBoxLayout(body);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  first->setWordWrap(true);
  second->setWordWrap(true);
  texts->addWidget(first);
  texts->addWidget(second);
  // Attaching the inner layout is what gives both labels their parent. Stretch 1 leaves them all
  // the width beside the icon.
  line->addLayout(texts, 1);
  return body;
}

}  // namespace

QWidget* findingCard(const AppL10n& l10n, const ComplianceIssue& issue, std::function<void()> open) {
  auto* icon = new IconView(issue.severity == IssueSeverity::error     ? kErrorOutline
                            : issue.severity == IssueSeverity::warning ? kWarningAmber
                                                                       : kInfoOutline,
                            20);
  // Copied out because the colour callback is stored by the icon and may run after the issue
  // reference has gone.
  const IssueSeverity severity = issue.severity;
  icon->setThemeColour([severity](const AppTheme& look) {
    return severity == IssueSeverity::error     ? look.colors().error
           : severity == IssueSeverity::warning ? look.colors().secondary
                                                : look.colors().onSurfaceVariant;
  });
  QLabel* message = makeLabel(issueText(l10n, issue), TextRole::bodyMedium);
  message->setObjectName(QStringLiteral("findingText"));
  QLabel* law = makeLabel(legalBasis(l10n, issue.kind), TextRole::bodySmall);
  setTone(law, QStringLiteral("muted"));
  auto* card = new AppCard(row(icon, message, law));
  card->setObjectName(QStringLiteral("complianceFinding"));
  card->setOnTap(std::move(open));
  return card;
}

QWidget* cleanBooksCard(const AppL10n& l10n) {
  auto* icon = new IconView(kVerified, 20);
  icon->setThemeColour([](const AppTheme& look) { return look.colors().tertiary; });
  QLabel* verdict = makeLabel(compliance_texts::nothingFound.in(l10n), TextRole::bodyMedium);
  QLabel* how = makeLabel(compliance_texts::rulesNotModel.in(l10n), TextRole::bodySmall);
  setTone(how, QStringLiteral("muted"));
  auto* card = new AppCard(row(icon, verdict, how));
  card->setObjectName(QStringLiteral("complianceClean"));
  return card;
}

}  // namespace vt
