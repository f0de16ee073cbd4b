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

TEST(DeclarationListTest, ClientHistoryKeepsOneClientAndListsTheLatestPeriodFirst) {
  auto of = [](const char* company, DeclarationType type, const char* period) {
    Declaration d = declaration(company, type, period);
    d.companyId = QString::fromUtf8(company);
    return d;
  };
  const QList<Declaration> all{of("a", DeclarationType::tv, "2024-12"), of("a", DeclarationType::wm, "2025-01"),
                               of("b", DeclarationType::wm, "2025-02"), of("a", DeclarationType::cd, "2025"),
                               of("a", DeclarationType::il, "2025-T1"), of("a", DeclarationType::tv, "2025-01"),
                               of("a", DeclarationType::wr, "2024-11")};
  struct Case {
    std::optional<DeclarationType> type;
    const char* search;
    QStringList ids;
  };
  for (const Case& c : {
           Case{std::nullopt, "", {"a2025-T1", "a2025-01", "a2025-01", "a2025", "a2024-12", "a2024-11"}},
           Case{std::nullopt, " 2025 ", {"a2025-T1", "a2025-01", "a2025-01", "a2025"}},
           Case{std::nullopt, "WM", {"a2025-01"}},  // the code, whatever the period
           Case{std::nullopt, "t1", {"a2025-T1"}},  // periods lower-cased too
           Case{std::nullopt, "a", {}},             // never the client's name
           Case{DeclarationType::tv, "", {"a2025-01", "a2024-12"}},
           Case{DeclarationType::tv, "2025", {"a2025-01"}},
       }) {
    EXPECT_EQ(idsOf(clientHistory(all, "a", c.type, c.search)), c.ids) << c.search;
  }
  // Equal periods in the forms' order.
  const QList<Declaration> january = clientHistory(all, "a", std::nullopt, "2025-01");
  ASSERT_EQ(january.size(), 2);
  EXPECT_EQ(january[0].type, DeclarationType::wm);
  EXPECT_EQ(january[1].type, DeclarationType::tv);
}

TEST(DeclarationListTest, TheStatusToggleClearsOrSetsTheSubmissionTime) {
  const QDateTime first(QDate(2025, 4, 10), QTime(8, 0));
  const QDateTime later(QDate(2025, 4, 12), QTime(15, 30));
  Declaration draft = declaration("Alfa", DeclarationType::wm, "2025-03");
  draft.note = "kept";
  const Declaration submitted = withStatusToggled(draft, first);
  EXPECT_EQ(submitted.status, DeclarationStatus::submitted);
  EXPECT_EQ(submitted.submittedAt, first);
  EXPECT_EQ(submitted.note, "kept");
  const Declaration back = withStatusToggled(submitted, later);
  EXPECT_EQ(back.status, DeclarationStatus::draft);
  EXPECT_EQ(back.submittedAt, std::nullopt);
  EXPECT_EQ(back, draft) << "nothing else changes";
  EXPECT_EQ(withStatusToggled(back, later).submittedAt, later);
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
