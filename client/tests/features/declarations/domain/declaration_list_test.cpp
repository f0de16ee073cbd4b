#include "features/declarations/domain/declaration_list.h"

#include <gtest/gtest.h>

#include "features/declarations/domain/declaration_workbook.h"

namespace vt {
namespace {

Declaration declaration(const char* name, DeclarationType type, const char* period,
                        std::optional<QDateTime> created = QDateTime(QDate(2025, 4, 1), QTime(9, 0)),
                        DeclarationStatus status = DeclarationStatus::draft) {
  return Declaration{.id = QString::fromUtf8(name) + period,
                     .companyName = QString::fromUtf8(name),
                     .type = type,
                     .period = period,
                     .status = status,
                     .createdAt = created};
}

QStringList idsOf(const QList<Declaration>& list) {
  QStringList ids;
  for (const Declaration& d : list) ids.append(d.id);
  return ids;
}

TEST(DeclarationListTest, SearchFiltersAndOrder) {
  const QList<Declaration> all{
      declaration("Beta", DeclarationType::tv, "2025-03", QDateTime(QDate(2025, 4, 2), QTime(9, 0))),
      declaration("Alfa", DeclarationType::wm, "2025-10"),
      declaration("Gama", DeclarationType::il, "2025-T1"),
      declaration("Atv Motors", DeclarationType::cd, "2024", std::nullopt, DeclarationStatus::submitted),
      declaration("Delta", DeclarationType::tv, "2025-09"),
  };
  struct Case {
    const char* search;
    QStringList ids;
  };
  for (const Case& c : {Case{"tv", {"Beta2025-03", "Delta2025-09", "Atv Motors2024"}},
                        Case{" 2025-0 ", {"Beta2025-03", "Delta2025-09"}},
                        Case{"t", {"Beta2025-03", "Delta2025-09", "Atv Motors2024"}},  // not the T of 2025-T1
                        Case{"2025-", {"Beta2025-03", "Alfa2025-10", "Delta2025-09", "Gama2025-T1"}},
                        Case{"", {"Beta2025-03", "Alfa2025-10", "Delta2025-09", "Gama2025-T1", "Atv Motors2024"}}}) {
    EXPECT_EQ(idsOf(listedDeclarations(all, std::nullopt, std::nullopt, c.search)), c.ids) << c.search;
  }
  EXPECT_EQ(idsOf(listedDeclarations(all, DeclarationType::tv, std::nullopt, "")),
            (QStringList{"Beta2025-03", "Delta2025-09"}));
  EXPECT_EQ(idsOf(listedDeclarations(all, std::nullopt, DeclarationStatus::submitted, "")),
            (QStringList{"Atv Motors2024"}));
}

TEST(DeclarationListTest, ProposedPeriodIsTheMonthBefore) {
  EXPECT_EQ(proposedPeriod(QDate(2026, 1, 15)).year, 2025);
  EXPECT_EQ(proposedPeriod(QDate(2026, 1, 15)).month, 12);
  EXPECT_EQ(proposedPeriod(QDate(2026, 3, 15)).year, 2026);
  EXPECT_EQ(proposedPeriod(QDate(2026, 3, 15)).month, 2);
}

TEST(DeclarationListTest, ClientsThatNeedTheFormFirstAndSelectAllTwice) {
  Company vat{.id = "v", .name = "Zeta", .nui = "811"};
  Company small{.id = "s", .name = "Alfa", .nui = "822", .isVatRegistered = false};
  Company other{.id = "o", .name = "Beta", .nui = "833"};
  const QList<DeclarationClient> clients =
      declarationClients(DeclarationType::tv, {vat, small, other}, {}, {}, QString());
  ASSERT_EQ(clients.size(), 3);
  EXPECT_EQ(clients[0].company.id, "o");
  EXPECT_EQ(clients[1].company.id, "v");
  EXPECT_FALSE(clients[2].needs);
  EXPECT_EQ(declarationClients(DeclarationType::tv, {vat, small, other}, {}, {}, "82").size(), 1);

  const QSet<QString> once = toggledSelection({"s"}, clients);
  EXPECT_EQ(once, (QSet<QString>{"s", "v", "o"}));
  EXPECT_TRUE(toggledSelection(once, clients).isEmpty());
  const QList<DeclarationClient> noneNeeds = declarationClients(DeclarationType::tv, {small}, {}, {}, QString());
  EXPECT_EQ(toggledSelection({"x"}, noneNeeds), QSet<QString>{"x"});
}

TEST(DeclarationWorkbookTest, SheetAndFileName) {
  Declaration tv = declaration("Ëmbëlsira SH.P.K.", DeclarationType::tv, "2025-03");
  tv.boxes = {{"Shitjet 18 %", 100}, {"Numri", 3}};
  tv.total = 18;
  EXPECT_EQ(declarationFileName(tv), "TV-_mb_lsira_SH_P_K_-2025-03");
  tv.companyName = "Plain_Name1";
  EXPECT_EQ(declarationFileName(tv), "TV-Plain_Name1-2025-03");
  const XlsxSheet sheet = declarationSheet(tv);
  EXPECT_EQ(sheet.name, "TV");
  EXPECT_EQ(sheet.headerRows, 1);
  EXPECT_EQ(sheet.colWidths, (QMap<int, double>{{1, 44.0}, {2, 16.0}}));
  ASSERT_EQ(sheet.rows.size(), 4);
  EXPECT_EQ(sheet.rows[0][0].toString(), QString::fromUtf8("TV · Plain_Name1 · 2025-03"));
  EXPECT_EQ(sheet.rows[2][1].typeId(), QMetaType::Double);
  EXPECT_EQ(sheet.rows[3], (QVariantList{QString::fromUtf8("Totali për pagesë"), 18.0}));
}

}  // namespace
}  // namespace vt
