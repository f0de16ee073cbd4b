/*
 * Keeps the forms in a memory list and publishes the whole list after each save or removal; the
 * firm passed to save is ignored.
 */
#include "features/reports/data/local_statement_forms_repository.h"

namespace vt {

LocalStatementFormsRepository::LocalStatementFormsRepository() { lists_.set(forms_); }

Stream<QList<StatementForm>> LocalStatementFormsRepository::watch() { return lists_.stream(); }

Future<void> LocalStatementFormsRepository::save(QString, StatementForm form) {
  bool replaced = false;
  // Replacing in place keeps the form's position; only a new id goes to the end.
  for (StatementForm& each : forms_) {
    if (each.id != form.id) continue;
    each = form;
    replaced = true;
  }
  if (!replaced) forms_.append(std::move(form));
  lists_.set(forms_);
  return Future<void>::value();
}

Future<void> LocalStatementFormsRepository::remove(QString id) {
  forms_.removeIf([&](const StatementForm& form) { return form.id == id; });
  lists_.set(forms_);
  return Future<void>::value();
}

}  // namespace vt
