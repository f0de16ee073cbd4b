#include "features/declarations/domain/declaration_list.h"

#include <algorithm>

#include "features/declarations/domain/declaration_builder.h"

namespace vt {

QList<Declaration> listedDeclarations(const QList<Declaration>& all, std::optional<DeclarationType> type,
                                      std::optional<DeclarationStatus> status, const QString& search) {
  const QString needle = search.trimmed().toLower();
  QList<Declaration> listed;
  for (const Declaration& declaration : all) {
    if (type && declaration.type != *type) continue;
    if (status && declaration.status != *status) continue;
    if (!needle.isEmpty() && !declaration.companyName.toLower().contains(needle) &&
        !declaration.period.contains(needle) && !codeOf(declaration.type).toLower().contains(needle)) {
      continue;
    }
    listed.append(declaration);
  }
  std::stable_sort(listed.begin(), listed.end(), [](const Declaration& a, const Declaration& b) {
    if (a.createdAt != b.createdAt) {
      if (!a.createdAt) return false;
      if (!b.createdAt) return true;
      return *a.createdAt > *b.createdAt;
    }
    return a.companyName < b.companyName;
  });
  return listed;
}

QList<Declaration> clientHistory(const QList<Declaration>& all, const QString& companyId,
                                 std::optional<DeclarationType> type, const QString& search) {
  const QString needle = search.trimmed().toLower();
  QList<Declaration> history;
  for (const Declaration& declaration : all) {
    if (declaration.companyId != companyId) continue;
    if (type && declaration.type != *type) continue;
    if (!needle.isEmpty() && !declaration.period.toLower().contains(needle) &&
        !codeOf(declaration.type).toLower().contains(needle)) {
      continue;
    }
    history.append(declaration);
  }
  std::stable_sort(history.begin(), history.end(), [](const Declaration& a, const Declaration& b) {
    if (a.period != b.period) return a.period > b.period;
    return a.type < b.type;
  });
  return history;
}

Declaration withStatusToggled(const Declaration& declaration, const QDateTime& now) {
  if (declaration.status == DeclarationStatus::submitted)
    return declaration.copyWith(DeclarationStatus::draft, std::nullopt, true);
  return declaration.copyWith(DeclarationStatus::submitted, now);
}

ProposedPeriod proposedPeriod(const QDate& today) {
  if (today.month() == 1) return {today.year() - 1, 12};
  return {today.year(), today.month() - 1};
}

QList<DeclarationClient> declarationClients(DeclarationType type, const QList<Company>& companies,
                                            const QList<Employee>& employees, const QList<RentContract>& rents,
                                            const QString& search) {
  const QString needle = search.trimmed().toLower();
  QSet<QString> employing;
  for (const Employee& employee : employees) {
    if (employee.isActive) employing.insert(employee.companyId);
  }
  QSet<QString> renting;
  for (const RentContract& rent : rents) {
    if (rent.isActive && rent.withholds) renting.insert(rent.companyId);
  }
  QList<DeclarationClient> clients;
  for (const Company& company : companies) {
    if (!needle.isEmpty() && !company.name.toLower().contains(needle) && !company.nui.contains(needle)) continue;
    clients.append({company, DeclarationBuilder::applies(type, company, employing.contains(company.id),
                                                         renting.contains(company.id))});
  }
  std::stable_sort(clients.begin(), clients.end(), [](const DeclarationClient& a, const DeclarationClient& b) {
    if (a.needs != b.needs) return a.needs;
    return a.company.name < b.company.name;
  });
  return clients;
}

QSet<QString> toggledSelection(const QSet<QString>& selection, const QList<DeclarationClient>& shown) {
  QSet<QString> needing;
  for (const DeclarationClient& client : shown) {
    if (client.needs) needing.insert(client.company.id);
  }
  if (needing.isEmpty()) return selection;
  if (selection.contains(needing)) return {};
  return selection | needing;
}

}  // namespace vt
