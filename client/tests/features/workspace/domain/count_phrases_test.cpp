#include "features/workspace/domain/count_phrases.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"

namespace vt {
namespace {

TEST(CountPhrases, ZeroOneAndOtherByEachLanguagesRule) {
  const AppL10nEn en;
  const AppL10nSq sq;
  const AppL10nSr sr;
  struct Case {
    const AppL10n* l10n;
    int count;
    const char* employees;
    const char* rents;
  };
  for (const Case& c : {
           Case{&en, 0, "No employees on file", "No rent contract"},
           Case{&en, 1, "1 employee on file", "1 rent contract"},
           Case{&en, 21, "21 employees on file", "21 rent contracts"},
           Case{&sq, 0, "Asnjë punëtor i regjistruar", "Asnjë kontratë qiraje"},
           Case{&sq, 1, "1 punëtor i regjistruar", "1 kontratë qiraje"},
           Case{&sq, 3, "3 punëtorë të regjistruar", "3 kontrata qiraje"},
           Case{&sr, 0, "Nema zaposlenih", "Nema ugovora o zakupu"},
           Case{&sr, 1, "1 zaposleni", "1 ugovor o zakupu"},
           Case{&sr, 21, "21 zaposleni", "21 ugovor o zakupu"},
           Case{&sr, 101, "101 zaposleni", "101 ugovor o zakupu"},
           Case{&sr, 11, "11 zaposlenih", "11 ugovora o zakupu"},
           Case{&sr, 3, "3 zaposlenih", "3 ugovora o zakupu"},  // no few form here
       }) {
    EXPECT_EQ(employeesOnFile(*c.l10n, c.count), QString::fromUtf8(c.employees)) << c.count;
    EXPECT_EQ(rentContractsOnFile(*c.l10n, c.count), QString::fromUtf8(c.rents)) << c.count;
  }
}

}  // namespace
}  // namespace vt
