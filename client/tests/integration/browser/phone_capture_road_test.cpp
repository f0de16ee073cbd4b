// The phone capture from end to end: the program asks for a stamp through a
// phone, a headless Chromium opens the link on the real server's capture
// page and sends a photo, the program shows and stores it, and another
// program of the firm sees the stamp arrive.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/go_router.h"
#include "db/connection.h"
#include "features/companies/data/companies_repository.h"
#include "features/settings/add_ink_dialog.h"
#include "features/workspace/presentation/company_settings.h"
#include "hosted_accounts.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/browser.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program on a company's settings page, its stamp and
// signature segment open.
struct Desk {
  Desk(std::shared_ptr<HostedClient> client, const QString& companyId)
      : container({
            sharedPreferencesProvider.overrideWithValue(preferences.store()),
            backendProvider.overrideWithValue(Backend::supabase),
            supabaseClientProvider.overrideWithValue(std::move(client)),
            initialLocationProvider.overrideWithValue(QStringLiteral("/klientet/%1/cilesimet").arg(companyId)),
        }),
        company(companyId) {
    container.notifier(localeControllerProvider).set(QStringLiteral("en"));
    router = container.read(goRouterProvider);
    view = std::make_unique<RouterView>(container, *router);
    view->resize(1280, 1400);
    static_cast<QWidget&>(*view).show();
  }

  // The stamp card of the ink panel, once the page shows it.
  QWidget* stampCard() {
    QWidget* card = nullptr;
    runEventsUntil(
        [&] {
          if (auto* segment = view->findChild<QAbstractButton*>(QStringLiteral("segment:ink"));
              segment && segment->isVisible() && !segment->isChecked())
            segment->click();
          auto* panel = view->findChild<CompanyInkPanel*>();
          card = panel && panel->isVisible() ? panel->findChild<QWidget*>(QStringLiteral("stampCard")) : nullptr;
          return card != nullptr;
        },
        std::chrono::seconds(20));
    return card;
  }
  // The company as this program's company list has it.
  std::optional<Company> listed() {
    if (const QList<Company>* list = container.read(companiesStreamProvider).valueOrNull())
      for (const Company& each : *list)
        if (each.id == company) return each;
    return std::nullopt;
  }

  TemporaryPreferences preferences;
  ProviderContainer container;
  QString company;
  std::shared_ptr<AppRouter> router;
  std::unique_ptr<RouterView> view;
};

int capturesOf(const QString& token) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  return std::stoi(owner.exec("select count(*) from public.captures where token = $1", {token.toStdString()}).text(0, 0));
}

TEST(PhoneCaptureRoad, APhotoFromThePhoneBecomesTheStampOfEveryProgram) {
  const auto& shared = accounts();
  const QString company = newCompany(*signedIn(shared.ownerA), shared.ownerA.firmId);
  // The phone reaches the test server.
  qputenv("VANTOREL_CAPTURE_ORIGIN", serverUrl().toUtf8());
  Desk desk(signedIn(shared.ownerA), company);
  Desk other(signedIn(shared.colleagueA), company);
  QWidget* card = desk.stampCard();
  QWidget* otherCard = other.stampCard();
  ASSERT_TRUE(card && otherCard) << desk.router->location().toStdString();
  ASSERT_TRUE(runEventsUntil([&] { return desk.listed() && other.listed(); }, std::chrono::seconds(20)));
  EXPECT_FALSE(other.listed()->hasStamp());
  auto* otherRemove = otherCard->findChild<QPushButton*>(QStringLiteral("inkRemove"));
  EXPECT_FALSE(otherRemove->isVisible());

  card->findChild<QPushButton*>(QStringLiteral("inkAdd"))->click();
  AddInkDialog* dialog = nullptr;
  ASSERT_TRUE(runEventsUntil([&] { return (dialog = desk.view->findChild<AddInkDialog*>()) != nullptr; }));
  dialog->findChild<QAbstractButton*>(QStringLiteral("sourcePhone"))->click();
  auto* link = dialog->findChild<QLabel*>(QStringLiteral("captureLink"));
  ASSERT_TRUE(runEventsUntil([&] { return link->isVisible() && !link->text().isEmpty(); }, std::chrono::seconds(20)))
      << dialog->findChild<QLabel*>(QStringLiteral("phoneMessage"))->text().toStdString();
  const QString prefix = serverUrl() + QStringLiteral("/#/capture/");
  ASSERT_TRUE(link->text().startsWith(prefix)) << link->text().toStdString();
  ASSERT_TRUE(link->text().endsWith(QStringLiteral("?kind=stamp"))) << link->text().toStdString();
  const QString token = link->text().mid(prefix.size()).section(QLatin1Char('?'), 0, 0);
  EXPECT_EQ(capturesOf(token), 1);

  // The phone: the page from the link, a photo, the send.
  vts::test::Browser phone;
  phone.open(link->text().toStdString());
  EXPECT_EQ(phone.text("#title"), "Photograph for Vantorel");
  phone.takePhoto(2400, 1800);
  ASSERT_TRUE(phone.until("return !document.getElementById('preview').hidden;"));
  phone.click("#send");
  ASSERT_TRUE(phone.until("return !document.getElementById('sent').hidden;")) << phone.text("#failure");

  // The program shows the cleaned photo and closes the capture.
  ASSERT_TRUE(runEventsUntil([&] { return dialog->step() == AddInkDialog::Step::preview; }, std::chrono::seconds(30)))
      << dialog->findChild<QLabel*>(QStringLiteral("inkError"))->text().toStdString();
  ASSERT_TRUE(dialog->result() && dialog->result()->stamp);
  const QByteArray stamp = *dialog->result()->stamp;
  const QImage cleaned = QImage::fromData(stamp);
  ASSERT_FALSE(cleaned.isNull());
  // The paper is gone round the photo's blue disc.
  EXPECT_EQ(cleaned.pixelColor(0, 0).alpha(), 0);
  EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("previewStamp"))->pixmap().isNull());
  EXPECT_TRUE(runEventsUntil([&] { return capturesOf(token) == 0; }, std::chrono::seconds(10)));

  dialog->findChild<QPushButton*>(QStringLiteral("inkSave"))->click();
  ASSERT_TRUE(runEventsUntil([&] { return desk.listed() && desk.listed()->hasStamp(); }, std::chrono::seconds(20)));
  EXPECT_EQ(desk.listed()->stampBytes(), stamp);
  // The other program hears of it without reading again.
  EXPECT_TRUE(runEventsUntil([&] { return otherRemove->isVisible(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(other.listed() && other.listed()->hasStamp());
  EXPECT_EQ(other.listed()->stampBytes(), stamp);
  EXPECT_FALSE(other.listed()->hasSignature());
}

}  // namespace
}  // namespace vt::test
