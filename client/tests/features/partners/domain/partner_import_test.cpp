/*
 * Checks how an imported table becomes partners and how a repeated import is reduced to what is
 * new. PartnerImport::parse finds the header, maps its columns and returns the partners together
 * with the rows it left out and why. Its partners then go to newOnly, which drops those already
 * known. The looksLike test covers the question of whether a table holds partners at all.
 */
#include <gtest/gtest.h>

#include "features/partners/domain/partner_import.h"

namespace vt {
namespace {

ImportedTable table(QStringList headers, QList<QStringList> rows) { return ImportedTable{headers, rows}; }

TEST(PartnerImport, MapsHeadersKindsAndPrivatePersons) {
  // Headers match in either case, and a row may have fewer cells than the header: the missing ones
  // count as empty.
  const ImportedTable t = table({"emri i blerësit", "nui", "NR. TVSH", "Qyteti", "LLOJI"},
                                {{" Drita SH.P.K. ", "810000001", "", "Prishtinë", "Blerës"},
                                 {"Furra Ime", "", "330001", "Pejë", "Dobavljač"},
                                 {"", "810000002"},
                                 {"Agim Berisha"},
                                 {"Kupac doo", "", "", "", "KUPAC"},
                                 {"Tjetër", "810000003", "", "", "Të dyja"}});
  const auto [partners, leftOut] = PartnerImport::parse(t, QStringLiteral("c1"));
  // Rows are numbered as in the file, with the header as row 1, so the nameless third data row is
  // number 4.
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{4, LeftOutRow::Reason::missing, "emri i blerësit", ""}}));
  ASSERT_EQ(partners.size(), 5);
  EXPECT_EQ(partners[0].name, "Drita SH.P.K.");
  EXPECT_EQ(partners[0].nui, "810000001");
  EXPECT_EQ(partners[0].city, "Prishtinë");
  EXPECT_EQ(partners[0].kind, PartnerKind::customer);
  EXPECT_FALSE(partners[0].isIndividual);
  EXPECT_EQ(partners[1].vatNumber, "330001");
  EXPECT_EQ(partners[1].kind, PartnerKind::supplier);
  EXPECT_FALSE(partners[1].isIndividual);
  // The nameless row is gone, so index 2 is Agim Berisha. A bare name gives a private person of
  // kind both, while Furra Ime has a VAT number and stays a business.
  EXPECT_TRUE(partners[2].isIndividual);
  EXPECT_EQ(partners[2].kind, PartnerKind::both);
  EXPECT_EQ(partners[3].kind, PartnerKind::customer);
  EXPECT_EQ(partners[4].kind, PartnerKind::both);
  for (const Partner& p : partners) {
    EXPECT_EQ(p.companyId, "c1");
    EXPECT_EQ(p.country, "Kosovë");
    EXPECT_EQ(p.paymentTermDays, 30);
  }
  // The table has no id column, so parse has to supply distinct ids.
  EXPECT_NE(partners[0].id, partners[1].id);
}

// A header that names no name column is refused, never read from the first
// column; a title line above the header is left out.
TEST(PartnerImport, TheHeaderMustNameTheNameColumn) {
  const auto [refused, why] = PartnerImport::parse(table({"Firma", "Telefoni"}, {{"Alfa", "044"}}), "c1");
  EXPECT_TRUE(refused.isEmpty());
  // The refusal is reported once, against the header row, and names the column that was looked
  // for.
  EXPECT_EQ(why, (QList<LeftOutRow>{{1, LeftOutRow::Reason::noColumns, "Emri", ""}}));
  // The title sits where the headers belong and the real header is the first data row, so parse
  // has to look further down.
  const auto [partners, leftOut] = PartnerImport::parse(
      table({"Demo Trade SH.P.K.", "Data: 17.12.2026"}, {{"Emri", "NUI"}, {"Alfa", "810000111"}}), "c1");
  ASSERT_EQ(partners.size(), 1);
  EXPECT_EQ(partners[0].name, "Alfa");
  EXPECT_EQ(partners[0].nui, "810000111");
  EXPECT_TRUE(leftOut.isEmpty());
}

TEST(PartnerImport, LooksLikeNeedsANameAndAnIdentityOrContactColumn) {
  // An address does not count as contact data, a phone number does; "Firma" is not taken as a name
  // column even beside a NUI.
  EXPECT_FALSE(PartnerImport::looksLike(table({"Emri", "Adresa"}, {})));
  EXPECT_TRUE(PartnerImport::looksLike(table({"Emri", "Adresa", "Telefoni"}, {})));
  EXPECT_FALSE(PartnerImport::looksLike(table({"Firma", "NUI"}, {})));
}

TEST(PartnerImport, ASecondImportOfTheSameFileAddsNothing) {
  // Without a NUI, rows are matched by name regardless of case, so "beta" repeats "Beta" and three
  // rows give two partners.
  const ImportedTable t = table({"Emri", "NUI"}, {{"Alfa", "810000001"}, {"Beta", ""}, {"beta", ""}});
  const QList<Partner> first = PartnerImport::newOnly(PartnerImport::parse(t, "c1").first, {});
  ASSERT_EQ(first.size(), 2);
  EXPECT_TRUE(PartnerImport::newOnly(PartnerImport::parse(t, "c1").first, first).isEmpty());
  // Another NUI under a known name is another business.
  const QList<Partner> other =
      PartnerImport::newOnly(PartnerImport::parse(table({"Emri", "NUI"}, {{"Alfa", "810000009"}}), "c1").first, first);
  EXPECT_EQ(other.size(), 1);
}

}  // namespace
}  // namespace vt
