#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "features/reports/domain/statement_form.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The statement forms of the signed-in user's firm: every company the firm
// keeps sees the same forms.
class StatementFormsRepository {
 public:
  virtual ~StatementFormsRepository() = default;
  // The firm's forms, each event the whole list.
  virtual Stream<QList<StatementForm>> watch() = 0;
  // Stores the form under its id for the firm `firmId` (the caller's own:
  // the hosted backend refuses any other); a form of that id is replaced.
  virtual Future<void> save(QString firmId, StatementForm form) = 0;
  virtual Future<void> remove(QString id) = 0;
};

extern const Provider<std::shared_ptr<StatementFormsRepository>> statementFormsRepositoryProvider;
// The forms of the signed-in user's firm; one empty list, and no read, when
// nobody is signed in or the user has no firm.
extern const StreamProvider<QList<StatementForm>> statementFormsProvider;

}  // namespace vt
