#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "platform/l10n/app_l10n_en.h"
#include "shell/client_search.h"

namespace vt {
namespace {

QList<Company> manyCompanies() {
  QList<Company> companies;
  for (int i = 1; i <= 15; ++i) {
    companies << Company{.id = QStringLiteral("c%1").arg(i), .name = QStringLiteral("firma %1").arg(i),
                         .nui = QStringLiteral("81%1").arg(1000 + i)};
  }
  companies[0].isArchived = true;
  return companies;
}

QStringList idsOf(const QList<Company>& companies) {
  QStringList ids;
  for (const Company& company : companies) ids << company.id;
  return ids;
}

TEST(ClientSearchMatches, IgnoresCaseOnNamesAndNeverListsArchivedCompanies) {
  const QList<Company> companies = manyCompanies();
  const QList<Company> blank = clientSearchMatches(companies, QStringLiteral("  "));
  EXPECT_EQ(blank.size(), 12);
  EXPECT_EQ(blank.first().id, "c2");
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("FIRMA 1"))),
            QStringList({"c10", "c11", "c12", "c13", "c14", "c15"}));
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("811001"))), QStringList());  // archived
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("81101"))),
            QStringList({"c10", "c11", "c12", "c13", "c14", "c15"}));
}

TEST(ClientSearchDialog, EnterTakesTheFirstMatchAndStaysOpenWithNone) {
  const AppL10nEn en;
  ClientSearchDialog dialog(en, manyCompanies());
  dialog.show();
  auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("clientSearchInput"));
  QTest::keyClicks(input, QStringLiteral("nothing like it"));
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.chosen());

  input->setText(QStringLiteral("firma 14"));
  EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 1);
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(dialog.chosen(), "c14");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vt
