#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"

namespace vt {

// Finds the existing company an imported row stands for: by NUI exactly as
// stored, else by name (trimmed, lower-cased, runs of white space as one).
class CompanyImportIndex {
 public:
  explicit CompanyImportIndex(const QList<Company>& existing);

  std::optional<Company> find(const Company& incoming) const;
  // Enters a company created by the import.
  void add(const Company& company);

  static QString normalisedName(const QString& name);

 private:
  QHash<QString, Company> byNui_;
  QHash<QString, Company> byName_;
};

// Whether a number holds more than seven digits once every other character
// is removed.
bool hasFullNumber(const QString& text);

// The existing company completed from an imported row: numbers the existing
// company lacks in full, and a trade name or town it lacks, are taken from
// the row; nothing else changes. None when nothing would change.
std::optional<Company> completedByImport(const Company& existing, const Company& incoming);

// The company an imported row creates when nothing matches it.
Company newImportedCompany(const Company& incoming, const QString& id, const QString& firmId);

}  // namespace vt
