#include "features/workspace/domain/count_phrases.h"

#include "platform/l10n/counted_text.h"

namespace vt {
namespace {

struct CountWords {
  InlineText zero;
  CountedText counted;
};

QString phrase(const AppL10n& l10n, int count, const CountWords& words) {
  return count == 0 ? words.zero.in(l10n) : words.counted.of(l10n, count);
}

}  // namespace

QString employeesOnFile(const AppL10n& l10n, int count) {
  return phrase(l10n, count,
                {.zero = {"No employees on file", "Asnjë punëtor i regjistruar", "Nema zaposlenih"},
                 .counted = {{"%n employee on file", "%n punëtor i regjistruar", "%n zaposleni"},
                             {"%n employees on file", "%n punëtorë të regjistruar", "%n zaposlenih"}}});
}

QString rentContractsOnFile(const AppL10n& l10n, int count) {
  return phrase(l10n, count,
                {.zero = {"No rent contract", "Asnjë kontratë qiraje", "Nema ugovora o zakupu"},
                 .counted = {{"%n rent contract", "%n kontratë qiraje", "%n ugovor o zakupu"},
                             {"%n rent contracts", "%n kontrata qiraje", "%n ugovora o zakupu"}}});
}

}  // namespace vt
