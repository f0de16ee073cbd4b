#pragma once

#include <QString>

#include "platform/l10n/app_l10n.h"

namespace vt {

// The one way screens pick their own three-version texts: Serbian for the
// Serbian localisation, Albanian for the Albanian one, English otherwise.
inline QString tr3(const AppL10n& l10n, const QString& en, const QString& sq, const QString& sr) {
  switch (l10n.appLanguage()) {
    case AppLanguage::sr:
      return sr;
    case AppLanguage::sq:
      return sq;
    case AppLanguage::en:
      break;
  }
  return en;
}

// A three-version text kept for later, picked by the language it is shown
// in: what menus and tabs declare their labels with.
struct InlineText {
  const char* en = "";
  const char* sq = "";
  const char* sr = "";

  QString in(const AppL10n& l10n) const {
    return tr3(l10n, QString::fromUtf8(en), QString::fromUtf8(sq), QString::fromUtf8(sr));
  }
};

}  // namespace vt
