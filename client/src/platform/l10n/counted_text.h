#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/l10n/app_l10n.h"
#include "platform/l10n/inline_text.h"

namespace vt {

// A three-version text with a count in it, "%n" standing for the count; each
// language's form is picked by plural(). Serbian's form for 2–4, 22–24… is
// `srFew`, or the other form when it is the same.
struct CountedText {
  InlineText one;
  InlineText other;
  const char* srFew = nullptr;

  QString of(const AppL10n& l10n, qint64 count) const;
};

}  // namespace vt
