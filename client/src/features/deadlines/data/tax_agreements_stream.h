#pragma once

#include <QList>

#include "features/deadlines/domain/tax_agreement.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The selected company's agreements, newest signing first (the same day
// keeps the repository's order); one empty list with no company selected.
// Kept alive with the container.
extern const StreamProvider<QList<TaxAgreement>> taxAgreementsStreamProvider;

// `agreements` newest signing first, ties in their given order.
QList<TaxAgreement> newestSignedFirst(QList<TaxAgreement> agreements);

}  // namespace vt
