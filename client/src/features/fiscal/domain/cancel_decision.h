#pragma once

#include <QString>

#include "platform/l10n/app_l10n.h"

namespace vt {

// Why a fiscal coupon is cancelled; `other` needs a described reason.
enum class CancelReason { wrongItem, wrongPrice, customerLeft, duplicate, test, other };

// "CancelReason.<name>".
QString toString(CancelReason reason);
// The reason's words in the language of `l10n`.
QString reasonText(CancelReason reason, const AppL10n& l10n);

// What the cancel dialog answers: the reason and the note, already trimmed.
struct CancelDecision {
  CancelReason reason = CancelReason::other;
  QString note{};

  // The reason's words, then " · " and the note when there is one: the text
  // sent to the tax office and recorded in the invoice's note.
  QString label(const AppL10n& l10n) const;

  bool operator==(const CancelDecision&) const = default;
};

}  // namespace vt
