#include "features/workspace/presentation/client_tabs.h"

#include <QRegularExpression>
#include <algorithm>

#include "features/companies/companies_texts.h"
#include "features/workspace/workspace_texts.h"
#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

struct GroupHeading {
  InlineText title;
  AppIcon icon;
};

GroupHeading headingOf(ClientTabGroup group) {
  switch (group) {
    case ClientTabGroup::general:
      return {workspace_texts::groupGeneral, AppIcon{0xe9b0}};
    case ClientTabGroup::items:
      return {workspace_texts::groupItems, AppIcon{0xe1a1}};
    case ClientTabGroup::subjects:
      return {workspace_texts::groupSubjects, AppIcon{0xe7fc}};
    case ClientTabGroup::purchases:
      return {workspace_texts::groupPurchases, AppIcon{0xe8cc}};
    case ClientTabGroup::sales:
      return {workspace_texts::groupSales, AppIcon{0xf05b}};
    case ClientTabGroup::fiscal:
      return {workspace_texts::groupFiscalisation, AppIcon{0xe8e8}};
    case ClientTabGroup::bank:
      return {workspace_texts::groupPaymentsBank, AppIcon{0xef63}};
    case ClientTabGroup::accounting:
      return {companies_texts::accounting, AppIcon{0xea19}};
    case ClientTabGroup::people:
      return {workspace_texts::groupHumanResources, AppIcon{0xea67}};
    case ClientTabGroup::atk:
      return {workspace_texts::groupAtk, AppIcon{0xe84f}};
    case ClientTabGroup::none:
      break;
  }
  return {{}, AppIcon{0xe2c7}};
}

}  // namespace

ClientTab ClientTab::inGroup(const QString& label, AppIcon icon) const {
  ClientTab copy = *this;
  copy.group = label;
  copy.groupIcon = icon;
  return copy;
}

bool ClientTab::isActive(const QString& location) const {
  if (external || path.isEmpty()) return false;
  if (exact) {
    static const QRegularExpression clientPage(QStringLiteral("^/klientet/[^/]+/?$"));
    return clientPage.match(location).hasMatch();
  }
  if (nested) return location.endsWith(path);
  return location == path || location.startsWith(path + QLatin1Char('/'));
}

QList<ClientTab> clientTabs(const QList<ClientTabEntry>& entries, const AppL10n& l10n, const Company& company,
                            const ClientTabCounts& counts) {
  QList<ClientTabEntry> ordered = entries;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ClientTabEntry& a, const ClientTabEntry& b) { return a.order < b.order; });
  QList<ClientTab> kept;
  for (const ClientTabEntry& entry : ordered) {
    if (!company.hasAny(entry.modules) || (entry.shown && !entry.shown(company))) continue;
    const GroupHeading heading = headingOf(entry.group);
    const ClientTab tab{.icon = entry.icon,
                        .label = entry.label.in(l10n),
                        .path = entry.path,
                        .badge = entry.badge ? entry.badge(counts) : std::nullopt,
                        .exact = entry.exact,
                        .nested = entry.nested,
                        .external = entry.external,
                        .modules = entry.modules,
                        .target = entry.target};
    kept.append(tab.inGroup(heading.title.in(l10n), heading.icon));
  }
  return kept;
}

}  // namespace vt
