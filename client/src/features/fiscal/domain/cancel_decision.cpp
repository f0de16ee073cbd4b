/*
 * Puts a cancel reason into words in two ways: toString gives a fixed name that does not depend on
 * the language, and reasonText gives the wording for the user's language. CancelDecision::label
 * builds on reasonText and adds the note.
 */
#include "features/fiscal/domain/cancel_decision.h"

#include "features/fiscal/fiscal_texts.h"

namespace vt {

QString toString(CancelReason reason) {
  switch (reason) {
    case CancelReason::wrongItem:
      return QStringLiteral("CancelReason.wrongItem");
    case CancelReason::wrongPrice:
      return QStringLiteral("CancelReason.wrongPrice");
    case CancelReason::customerLeft:
      return QStringLiteral("CancelReason.customerLeft");
    case CancelReason::duplicate:
      return QStringLiteral("CancelReason.duplicate");
    case CancelReason::test:
      return QStringLiteral("CancelReason.test");
    // Leaves the switch for the return below it, which also catches a value outside the
    // enumeration.
    case CancelReason::other:
      break;
  }
  return QStringLiteral("CancelReason.other");
}

QString reasonText(CancelReason reason, const AppL10n& l10n) {
  switch (reason) {
    case CancelReason::wrongItem:
      return fiscal_texts::wrongItem.in(l10n);
    case CancelReason::wrongPrice:
      return fiscal_texts::wrongPrice.in(l10n);
    case CancelReason::customerLeft:
      return fiscal_texts::customerLeft.in(l10n);
    case CancelReason::duplicate:
      return fiscal_texts::duplicateReceipt.in(l10n);
    case CancelReason::test:
      return fiscal_texts::testReceipt.in(l10n);
    case CancelReason::other:
      break;
  }
  return fiscal_texts::otherReason.in(l10n);
}

QString CancelDecision::label(const AppL10n& l10n) const {
  const QString text = reasonText(reason, l10n);
  // For a duplicate with the note "till 2" this gives the duplicate wording, " · " and "till 2";
  // with an empty note no separator is left hanging.
  return note.isEmpty() ? text : text + QStringLiteral(" · ") + note;
}

}  // namespace vt
