/*
 * Checks small pure functions that decide what the settings pages show or send: which sections
 * appear, what a change of credentials contains, how the logout delay reads and which tax facts
 * are listed. Each works from plain values, so no widget or backend is needed. Labels are compared
 * as full texts, so rewording a translation means changing the tables here.
 */
#include <gtest/gtest.h>

#include "features/companies/domain/company.h"
#include "features/settings/domain/account_change.h"
#include "features/settings/domain/settings_section.h"
#include "features/settings/domain/tax_facts.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

TEST(SettingsSections, AnOwnerSeesSixSectionsFromCompanyAndEveryoneElseEightFromOffice) {
  using enum SettingsSection;
  // Lists are compared in order, so moving a section fails as much as leaving one out.
  EXPECT_EQ(settingsSectionsFor(true), (QList<SettingsSection>{company, stamp, email, preferences, account, device}));
  EXPECT_EQ(firstSettingsSection(true), company);
  EXPECT_EQ(settingsSectionsFor(false),
            (QList<SettingsSection>{office, company, stamp, banks, email, preferences, account, device}));
  EXPECT_EQ(firstSettingsSection(false), office);
}

TEST(CredentialsChange, SendsTheEmailTrimmedOnlyWhenChangedAndThePasswordAsTyped) {
  const QString current = QStringLiteral("ana@example.com");
  struct Case {
    QString email;
    QString password;
    CredentialsChange expected;
  };
  // A default CredentialsChange means there is nothing to send. Only the address is trimmed, and
  // that happens before it is compared with the current one; spaces in a password are part of it.
  const Case cases[] = {
      {current, {}, {}},
      {QStringLiteral("  new@example.com "), {}, {.email = QStringLiteral("new@example.com")}},
      // Spaces around the current address change nothing.
      {QStringLiteral(" ana@example.com"), {}, {}},
      {current, QStringLiteral(" secret pass "), {.password = QStringLiteral(" secret pass ")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CredentialsChange::of(c.email, current, c.password), c.expected) << c.email.toStdString();
}

TEST(AutoLogoutLabel, ReadsNeverMinutesOrWholeHours) {
  const auto en = lookupAppL10n(QStringLiteral("en"));
  const auto sq = lookupAppL10n(QStringLiteral("sq"));
  struct Case {
    int minutes;
    QString english;
    QString albanian;
  };
  // Zero means no logout, and whole hours are divided out: 240 / 60 = 4.
  const Case cases[] = {
      {0, "Never", QStringLiteral(u"Asnj\u00EBher\u00EB")},
      {15, "15 min", "15 min"},
      {60, "1 h", QStringLiteral(u"1 or\u00EB")},
      {240, "4 h", QStringLiteral(u"4 or\u00EB")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(autoLogoutLabel(c.minutes, *en), c.english) << c.minutes;
    EXPECT_EQ(autoLogoutLabel(c.minutes, *sq), c.albanian) << c.minutes;
  }
}

TEST(TaxFacts, FollowTheCompanysVatStatusAndRegime) {
  const auto en = lookupAppL10n(QStringLiteral("en"));
  Company outsideVat{.id = "c1", .firmId = "f1", .name = "Shop"};
  outsideVat.isVatRegistered = false;
  Company services{.id = "c2", .firmId = "f1", .name = "Salon"};
  services.taxRegime = TaxRegime::presumptiveServices;
  struct Case {
    // A pointer, because the rows must also be right with no company at all. The companies are
    // locals that outlive the loop.
    const Company* company;
    QString vat;
    QString profitLabel;
    QString profit;
  };
  // Without a company the rows match those of a VAT-registered company on real income. Each of the
  // two companies changes one fact, so VAT and profit tax are seen to vary independently.
  const Case cases[] = {
      {nullptr, QStringLiteral(u"18 % \u00B7 8 %"), QStringLiteral(u"Tatimi n\u00EB fitim"),
       "10 % on profit (real income)"},
      {&outsideVat, QStringLiteral(u"0 % \u00B7 not in VAT"), QStringLiteral(u"Tatimi n\u00EB fitim"),
       "10 % on profit (real income)"},
      {&services, QStringLiteral(u"18 % \u00B7 8 %"), "Tatimi i paragjykuar", "9 % of turnover (presumptive)"},
  };
  for (const Case& c : cases) {
    const auto rows = taxFactRows(c.company, 454.6, *en);
    // Rows are read by position below, so a shorter list must stop the test before it is indexed.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], std::make_pair(QStringLiteral("TVSH"), c.vat));
    EXPECT_EQ(rows[2], std::make_pair(c.profitLabel, c.profit));
    // The amount passed in is shown in whole euros: 454.6 reads as 455. The rest of the text is
    // the same for every company.
    EXPECT_EQ(rows[5].second, QStringLiteral(u"455 \u20AC \u00B7 from 1.7.2026: 500 \u20AC"));
  }
}

}  // namespace
}  // namespace vt
