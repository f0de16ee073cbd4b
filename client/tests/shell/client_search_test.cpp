/*
 * Tests the company search from its plain matching function up to the pixels of its dialog. The
 * dialog tests feed it through an overridden companies stream, show it and drain events before
 * looking, because the rows arrive through the event loop. Two of them switch the theme, which is
 * shared by the whole program, and put the dark one back as their last step.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/companies/data/companies_repository.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "shell/client_search.h"
#include "ui/error_view.h"

namespace vt {
namespace {

// Fifteen companies, c1 to c15, with `nui` running from "811001" to "811015". The first is
// archived, which leaves 14 to list, two more than the 12 the search gives at most.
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
  // A query of spaces counts as no query: the 14 live companies are cut to 12, starting at c2
  // because c1 is archived.
  const QList<Company> blank = clientSearchMatches(companies, QStringLiteral("  "));
  EXPECT_EQ(blank.size(), 12);
  EXPECT_EQ(blank.first().id, "c2");
  // "firma 1" is contained in the names of c1 and c10 to c15; c1 drops out as archived, which
  // leaves six.
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("FIRMA 1"))),
            QStringList({"c10", "c11", "c12", "c13", "c14", "c15"}));
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("811001"))), QStringList());  // archived
  // Part of a `nui` is enough: "81101" begins "811010" to "811015", while c2 to c9 have "81100"
  // followed by one digit.
  EXPECT_EQ(idsOf(clientSearchMatches(companies, QStringLiteral("81101"))),
            QStringList({"c10", "c11", "c12", "c13", "c14", "c15"}));
}

// The field names the keys the shortcut takes on this keyboard: the
// command key exists only on a Mac.
TEST(ClientSearchKeys, NameTheKeysOfThisKeyboard) {
#ifdef Q_OS_MACOS
  EXPECT_EQ(clientSearchKeys(), QStringLiteral("⌘ K"));
#else
  EXPECT_EQ(clientSearchKeys(), QStringLiteral("Ctrl K"));
#endif
}

// A container whose companies stream gives `read(attempt)`, attempt 1, 2, ...
std::unique_ptr<ProviderContainer> containerReading(std::function<Stream<QList<Company>>(int attempt)> read) {
  // The counter lives on the heap because the override runs after this function has returned, and
  // each copy of the lambda must advance the same count. It is raised before use, so the first
  // read sees 1.
  auto attempts = std::make_shared<int>(0);
  return std::make_unique<ProviderContainer>(std::vector<Override>{
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      companiesStreamProvider.overrideWith([attempts, read](Ref&) { return read(++*attempts); }),
  });
}

TEST(ClientSearchDialog, EnterTakesTheFirstMatchAndStaysOpenWithNone) {
  auto container = containerReading([](int) { return Stream<QList<Company>>::value(manyCompanies()); });
  ClientSearchDialog dialog(*container);
  dialog.show();
  drainEvents();
  auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("clientSearchInput"));
  QTest::keyClicks(input, QStringLiteral("nothing like it"));
  // Return with no match must neither close the dialog nor leave a choice behind.
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.chosen());

  // setText replaces the typed text, so the query is "firma 14" alone and Return has one row to
  // take.
  input->setText(QStringLiteral("firma 14"));
  EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 1);
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(dialog.chosen(), "c14");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ClientSearchDialog, ItsIconsTakeTheColourOfTheThemeSwitchedTo) {
  auto container = containerReading([](int) { return Stream<QList<Company>>::value(manyCompanies()); });
  AppTheme::apply(AppTheme::light());
  ClientSearchDialog dialog(*container);
  dialog.show();
  drainEvents();
  auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("clientSearchInput"));
  auto* matches = dialog.findChild<QListWidget*>(QStringLiteral("clientSearchMatches"));
  ASSERT_TRUE(input && matches && matches->count() > 0);
  // How close the pixels of the left `width` of `widget` come to `colour`.
  const auto nearest = [](QWidget& widget, int width, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    // 765 is the largest distance two colours can have here, 255 for each of three channels, so it
    // stands for "nothing near found".
    int best = 3 * 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < std::min(width, image.width()); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // The distance is the sum of the channel differences: (100, 110, 120) against (110, 110,
        // 100) gives 10 + 0 + 20 = 30, which would pass the limit of 40 below.
        best = std::min(best, std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                  std::abs(pixel.blue() - colour.blue()));
      }
    return best;
  };
  // The dialog was built under the light theme, so the second pass needs its icons recoloured
  // while it is open, and the third needs them changed back.
  for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark(), &AppTheme::light()}) {
    AppTheme::apply(*theme);
    drainEvents();
    const char* look = theme->isDark() ? "dark" : "light";
    // One close pixel within the left strip is enough. The limit of 40 rather than 0 leaves room
    // for edges blended with the background.
    EXPECT_LT(nearest(*input, 36, theme->muted()), 40) << look;
    EXPECT_LT(nearest(*matches->itemWidget(matches->item(0)), 40, theme->muted()), 40) << look;
  }
  AppTheme::apply(AppTheme::dark());
}

// Each name is drawn by its row alone: with the rows hidden, nothing of a
// name shows in the list.
TEST(ClientSearchDialog, NothingIsDrawnBeneathTheRows) {
  auto container = containerReading([](int) { return Stream<QList<Company>>::value(manyCompanies()); });
  for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
    AppTheme::apply(*theme);
    ClientSearchDialog dialog(*container);
    dialog.show();
    drainEvents();
    auto* matches = dialog.findChild<QListWidget*>(QStringLiteral("clientSearchMatches"));
    ASSERT_TRUE(matches && matches->count() > 0);
    // The row widgets lie over the list's items; once they are hidden, the viewport shows just
    // what the list itself paints.
    for (int i = 0; i < matches->count(); ++i) matches->itemWidget(matches->item(i))->hide();
    drainEvents();
    const QImage beneath = matches->viewport()->grab().toImage();
    const QColor ink = dialog.palette().color(QPalette::Text);
    int inked = 0;
    for (int y = 0; y < beneath.height(); ++y)
      for (int x = 0; x < beneath.width(); ++x) {
        const QColor pixel = beneath.pixelColor(x, y);
        // Counts pixels close to the text colour, blended ones included: 25 off in each channel
        // makes 75 and counts, 30 off makes 90 and does not.
        if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                std::abs(pixel.blue() - ink.blue()) < 90)
          ++inked;
      }
    EXPECT_EQ(inked, 0) << (theme->isDark() ? "dark" : "light");
  }
  AppTheme::apply(AppTheme::dark());
}

TEST(ClientSearchDialog, AFailedReadShowsItsErrorNotAnEmptyListAndReadsAgainOnRetry) {
  auto container = containerReading([](int attempt) {
    // Only the first read fails, so the list can fill only if the retry button causes a second
    // read.
    if (attempt == 1) return Stream<QList<Company>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return Stream<QList<Company>>::value(manyCompanies());
  });
  ClientSearchDialog dialog(*container);
  dialog.show();
  drainEvents();
  auto* failure = dialog.findChild<ErrorView*>();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->isVisible());
  // The empty-list label must stay hidden, or a failed read would look like having no companies.
  EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("clientSearchEmpty"))->isVisible());

  QTest::mouseClick(failure->findChild<QPushButton*>(QStringLiteral("errorRetry")), Qt::LeftButton);
  // Several rounds, since handling one round of events can queue more: the click leads to a new
  // read, and its result to new rows.
  for (int i = 0; i < 3; ++i) drainEvents();
  EXPECT_FALSE(failure->isVisible());
  EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 12);
}

}  // namespace
}  // namespace vt
