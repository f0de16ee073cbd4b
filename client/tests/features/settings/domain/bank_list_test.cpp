/*
 * Checks that adding, renaming and deleting bank names give back the expected list. Each table row
 * runs one edit on the default banks and compares the whole list, so order and spelling both
 * count. A second test uses a hand-made list with a repeated name.
 */
#include "features/settings/domain/bank_list.h"

#include <gtest/gtest.h>

#include "features/settings/data/banks_repository.h"

namespace vt {
namespace {

QStringList withFirst(const QString& name) {
  QStringList banks = defaultBanks();
  banks.prepend(name);
  return banks;
}

TEST(BankList, EditsKeepSpellingsApartAndSortWithoutCase) {
  // Every edit below starts from this list, and the expected lists are changed copies of it.
  const QStringList& defaults = defaultBanks();
  QStringList lowerTeb = defaults;
  lowerTeb.insert(defaults.indexOf(QStringLiteral("TEB Bank")) + 1, QStringLiteral("teb bank"));
  QStringList renamedToListed = defaults;
  // Renaming sorts again, so replacing in place gives the right order only while no default sorts
  // between these two names. The name is then listed twice.
  renamedToListed[defaults.indexOf(QStringLiteral("IS Bank"))] = QStringLiteral("NLB Banka");
  QStringList withoutNlb = defaults;
  withoutNlb.removeOne(QStringLiteral("NLB Banka"));
  struct Case {
    const char* name;
    QStringList result;
    QStringList expected;
  };
  const Case cases[] = {
      // A listed name in lower case is another entry, sorted beside its twin.
      {"lower case kept", bank_list::added(defaults, QStringLiteral("  teb bank ")), lowerTeb},
      {"same spelling ignored", bank_list::added(defaults, QStringLiteral("TEB Bank")), defaults},
      {"sorts first without case", bank_list::added(defaults, QStringLiteral("agro bank")),
       withFirst(QStringLiteral("agro bank"))},
      {"blank added", bank_list::added(defaults, QStringLiteral("   ")), defaults},
      {"renamed to a listed name", bank_list::renamed(defaults, QStringLiteral("IS Bank"), QStringLiteral("NLB Banka")),
       renamedToListed},
      {"renamed to blank", bank_list::renamed(defaults, QStringLiteral("IS Bank"), QString()), defaults},
      {"renamed away meanwhile", bank_list::renamed(defaults, QStringLiteral("Gone Bank"), QStringLiteral("X")),
       defaults},
      {"deleted keeps order", bank_list::deleted(defaults, QStringLiteral("NLB Banka")), withoutNlb},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(BankList, DeletingFromAnUnsortedListDoesNotSortIt) {
  const QStringList own{QStringLiteral("Zeta"), QStringLiteral("alfa"), QStringLiteral("Zeta")};
  // Only the first of two equal entries goes.
  EXPECT_EQ(bank_list::deleted(own, QStringLiteral("Zeta")), (QStringList{"alfa", "Zeta"}));
  // Renaming sorts the whole list: Zeta, Beta, Zeta becomes Beta, Zeta, Zeta.
  EXPECT_EQ(bank_list::renamed(own, QStringLiteral("alfa"), QStringLiteral("Beta")),
            (QStringList{"Beta", "Zeta", "Zeta"}));
}

}  // namespace
}  // namespace vt
