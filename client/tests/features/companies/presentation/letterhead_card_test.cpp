/*
 * Takes a company's logo from the file chooser through the letterhead card into the companies
 * repository. start() stores the company first and then builds the card on it; the tests wait for
 * change() or remove() and use stored() to read back what was really saved. Refusals are read from
 * the snack bar, and a refused file must leave the stored company without a logo.
 */
#include "features/companies/letterhead_card.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "support/temporary_preferences.h"
#include "ui/file_choosers.h"

namespace vt {

namespace {

// Encodes a plain picture in the given format. RGB32 has no alpha channel, so the card sees an
// image without transparency.
QByteArray picture(QSize size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(20, 90, 160));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

class LetterheadCardTest : public ::testing::Test {
 protected:
  // Can be called again within a test to begin with other file contents; it replaces both the
  // container and the card.
  void start(QByteArray chosen) {
    chosen_ = std::move(chosen);
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(std::nullopt),
        openFileChooserProvider.overrideWithValue(OpenFileChooser([this](QWidget*, const QString& filter) {
          // Keeps the filter for the test to check. chosen_ is read when the chooser is called,
          // not when the container is built.
          filters.push_back(filter);
          return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = "logo", .bytes = chosen_});
        })),
    });
    waitFor(container->read(companiesRepositoryProvider)->upsert(company));
    card = std::make_unique<LetterheadCard>(*container, company);
    card->show();
  }
  // start() stores a single company under this firm, so the first entry is the one under test. An
  // empty list gives a default Company.
  Company stored() {
    QList<Company> companies;
    const Subscription reading = container->read(companiesRepositoryProvider)
                                     ->watch(QStringLiteral("f1"))
                                     .listen([&companies](const QList<Company>& list) { companies = list; });
    drainEvents();
    return companies.isEmpty() ? Company{} : companies.first();
  }
  // Gives an empty string while no snack bar exists, so a missing message fails a comparison
  // instead of crashing.
  QString snack() {
    auto* bar = card->window()->findChild<QLabel*>("snackBar");
    return bar == nullptr ? QString() : bar->text();
  }

  // Members are destroyed in reverse order: the card goes before the container it refers to, and
  // the container before the preferences.
  test::TemporaryPreferences preferences;
  Company company{.id = "c1", .firmId = "f1", .name = "drita", .address = "", .city = "Pejë"};
  QByteArray chosen_;
  std::vector<QString> filters;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<LetterheadCard> card;
};

}  // namespace

TEST_F(LetterheadCardTest, AddsAJpegReducedToItsPrintedSizeAndRemovesIt) {
  start(picture({2000, 1000}, "JPG"));
  // Without a logo the tile shows the first letter of "drita" in upper case.
  EXPECT_EQ(card->findChild<QLabel*>("letterheadTile")->text(), "D");
  EXPECT_EQ(card->findChild<QLabel*>("letterheadDetail")->text(), "No logo yet. PNG or JPEG, up to 1 MB.");
  EXPECT_EQ(card->findChild<QPushButton*>("letterheadChange")->text(), "Add logo");
  waitFor(card->change());
  EXPECT_EQ(filters, std::vector<QString>{"*.png *.jpg *.jpeg"});
  Company saved = stored();
  ASSERT_TRUE(saved.hasLogo());
  // A photograph without transparency stays a JPEG, fitted to the logo's
  // printed box at 300 dpi.
  const QByteArray logo = *saved.logoBytes();
  // FF D8 are the two bytes that open a JPEG stream.
  EXPECT_TRUE(logo.startsWith("\xFF\xD8"));
  // 2000 x 1000 is scaled by 0.3 on both sides, so the proportions stay.
  EXPECT_EQ(QImage::fromData(logo).size(), QSize(600, 300));
  EXPECT_FALSE(card->busy());

  card->setCompany(saved);
  // The address is empty, so the line is the town alone, without a separator.
  EXPECT_EQ(card->findChild<QLabel*>("letterheadDetail")->text(), "Pejë");
  EXPECT_EQ(card->findChild<QPushButton*>("letterheadChange")->text(), "Change logo");
  EXPECT_EQ(card->findChild<QToolButton*>("letterheadRemove")->toolTip(), "Remove");
  waitFor(card->remove());
  EXPECT_FALSE(stored().hasLogo());
  // The design is left alone.
  EXPECT_EQ(stored().invoiceDesign, saved.invoiceDesign);
}

TEST_F(LetterheadCardTest, RefusesLargeFilesAndFilesThatAreNoPictures) {
  struct Case {
    QByteArray bytes;
    const char* message;
  };
  // A file of exactly the limit passes the size check and fails only as a picture. One byte more
  // is no picture either but is reported as too large, so the size is checked first.
  QByteArray exact(LetterheadCard::kMaxBytes, 'x');
  const Case cases[] = {{QByteArray(LetterheadCard::kMaxBytes + 1, 'x'), "The image is larger than 1 MB."},
                        {exact, "That file is not an image."},
                        {QByteArray("not an image"), "That file is not an image."}};
  for (const Case& c : cases) {
    start(c.bytes);
    waitFor(card->change());
    EXPECT_TRUE(snack().contains(QString::fromUtf8(c.message))) << c.message << " / " << snack().toStdString();
    EXPECT_FALSE(stored().hasLogo());
    // A refusal must also end the busy state, not just a finished upload.
    EXPECT_FALSE(card->busy());
  }
  company.name.clear();
  start({});
  // A company without a name has no first letter to show.
  EXPECT_EQ(card->findChild<QLabel*>("letterheadTile")->text(), "?");
}

}  // namespace vt
