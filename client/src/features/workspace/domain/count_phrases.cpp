#include "features/workspace/domain/count_phrases.h"

#include "platform/l10n/inline_text.h"

namespace vt {
namespace {

// The one category: exactly 1 in English and Albanian; in Serbian every
// count ending in 1 but not in 11.
bool takesOne(const AppL10n& l10n, int count) {
  if (l10n.appLanguage() != AppLanguage::sr) return count == 1;
  return count % 10 == 1 && count % 100 != 11;
}

struct CountWords {
  InlineText zero;
  InlineText one;
  InlineText other;
};

QString phrase(const AppL10n& l10n, int count, const CountWords& words) {
  if (count == 0) return words.zero.in(l10n);
  return QString::number(count) + (takesOne(l10n, count) ? words.one : words.other).in(l10n);
}

}  // namespace

QString employeesOnFile(const AppL10n& l10n, int count) {
  return phrase(l10n, count,
                {.zero = {"No employees on file", "Asnjë punëtor i regjistruar", "Nema zaposlenih"},
                 .one = {" employee on file", " punëtor i regjistruar", " zaposleni"},
                 .other = {" employees on file", " punëtorë të regjistruar", " zaposlenih"}});
}

QString rentContractsOnFile(const AppL10n& l10n, int count) {
  return phrase(l10n, count,
                {.zero = {"No rent contract", "Asnjë kontratë qiraje", "Nema ugovora o zakupu"},
                 .one = {" rent contract", " kontratë qiraje", " ugovor o zakupu"},
                 .other = {" rent contracts", " kontrata qiraje", " ugovora o zakupu"}});
}

}  // namespace vt
