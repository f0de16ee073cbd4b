#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/declarations/domain/declaration.h"
#include "features/payroll/domain/employee.h"
#include "features/rent/domain/rent.h"

namespace vt {

// The declarations that pass the filters, newest first (undated last, equal
// times by client name). The search is trimmed and lower-cased and found in
// the client's name (any case), the period as stored or the code (any case).
QList<Declaration> listedDeclarations(const QList<Declaration>& all, std::optional<DeclarationType> type,
                                      std::optional<DeclarationStatus> status, const QString& search);

// One client's declaration history: its declarations of `type` (every type
// for none) whose period or form code, lower-cased, holds the trimmed
// lower-cased search; the latest period first, periods compared as text
// (equal periods in the forms' order).
QList<Declaration> clientHistory(const QList<Declaration>& all, const QString& companyId,
                                 std::optional<DeclarationType> type, const QString& search);

// What the status button stores: a submitted declaration goes back to draft
// without a submission time; any other is submitted at `now`.
Declaration withStatusToggled(const Declaration& declaration, const QDateTime& now);

// The period a new declaration proposes on `today`: the month before.
struct ProposedPeriod {
  int year = 0;
  int month = 0;
};
ProposedPeriod proposedPeriod(const QDate& today);

// One client of the new-declaration dialog.
struct DeclarationClient {
  Company company{};
  // The form concerns it.
  bool needs = false;
};

// The companies whose name (any case) or NUI holds `search`, those that need
// `type` first, each group by name.
QList<DeclarationClient> declarationClients(DeclarationType type, const QList<Company>& companies,
                                            const QList<Employee>& employees, const QList<RentContract>& rents,
                                            const QString& search);

// "Select all": the shown clients that need the form are added, or, when
// every one of them is selected already, the whole selection is emptied.
QSet<QString> toggledSelection(const QSet<QString>& selection, const QList<DeclarationClient>& shown);

}  // namespace vt
