/*
 * Follows one user through the page that wraps another and asks for a client first: search, pick,
 * switch by drop-down, go back, and search in vain. The steps build on each other, since the
 * selected client and the search text carry over from one to the next. The two helpers read the
 * candidate rows by their object names.
 */
#include "features/workspace/presentation/client_scoped_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "features/companies/data/selected_company.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using test::company;

// The wrapped page shows the selected company's name.
QWidget* selectedName(ProviderContainer& container) {
  const std::optional<Company> selected = container.read(selectedCompanyProvider);
  auto* label = new QLabel(selected ? selected->name : QString());
  label->setObjectName("wrappedPage");
  return label;
}

// The prefix "candidate:" is ten characters long, so mid(10) leaves the bare id: "candidate:c11"
// becomes "c11".
QStringList candidateIds(const QWidget& page) {
  QStringList ids;
  for (const QAbstractButton* row : page.findChildren<QAbstractButton*>())
    if (row->isVisible() && row->objectName().startsWith("candidate:")) ids << row->objectName().mid(10);
  return ids;
}

// The shown row of a candidate (rows of earlier keystrokes may linger hidden).
QAbstractButton* row(const QWidget& page, const QString& id) {
  for (QAbstractButton* button : page.findChildren<QAbstractButton*>("candidate:" + id))
    if (button->isVisible()) return button;
  return nullptr;
}

class ClientScopedPageTest : public test::ScreenTest {};

TEST_F(ClientScopedPageTest, PicksAClientThenSwitchesAndChanges) {
  QList<Company> companies;
  for (int i = 1; i <= 12; ++i) companies << company(QString("c%1").arg(i), QString("Client %1").arg(i));
  // Index 10 is c11 and index 3 is c4. The first list therefore skips the archived c4 and stops
  // after eight rows, at c9.
  companies[10].nui = "81099";
  companies[3].isArchived = true;
  start(companies);
  ClientScopedPage page(*container, {"Depreciation"}, {"Straight-line"}, [this] { return selectedName(*container); });
  page.resize(1000, 800);
  page.show();
  settle();

  EXPECT_FALSE(page.showsPage());
  EXPECT_EQ(candidateIds(page), QStringList({"c1", "c2", "c3", "c5", "c6", "c7", "c8", "c9"}));
  EXPECT_FALSE(row(page, "c1")->property("highlighted").toBool());

  // Matches the end of 81099, so c11 is found by its number and, now highlighted, is what Return
  // picks.
  QTest::keyClicks(page.searchField(), "099");
  settle();
  EXPECT_EQ(candidateIds(page), QStringList({"c11"}));
  EXPECT_TRUE(row(page, "c11")->property("highlighted").toBool());
  QTest::keyClick(page.searchField(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(page.showsPage());
  EXPECT_EQ(container->read(selectedCompanyIdProvider), "c11");

  // The drop-down offers the active clients and switches at once.
  auto* switcher = page.findChild<QComboBox*>("scopedSwitcher");
  EXPECT_EQ(switcher->count(), 11);
  EXPECT_EQ(switcher->currentText(), "Client 11");
  // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
  // sent by hand.
  switcher->activated(switcher->findData("c2"));
  settle();
  EXPECT_EQ(container->read(selectedCompanyIdProvider), "c2");
  EXPECT_TRUE(page.showsPage());

  QTest::mouseClick(page.findChild<QPushButton*>("scopedChange"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(page.showsPage());
  EXPECT_EQ(page.searchField()->text(), "099");

  page.searchField()->setText("no such client");
  settle();
  EXPECT_TRUE(candidateIds(page).isEmpty());
  // With no candidate left, Return must not fall back on the client selected earlier.
  QTest::keyClick(page.searchField(), Qt::Key_Return);
  EXPECT_FALSE(page.showsPage());
}

}  // namespace
}  // namespace vt
