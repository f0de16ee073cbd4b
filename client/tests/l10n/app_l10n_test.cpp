/*
 * Checks the text catalogues in English, Albanian and Serbian, and the lookup that picks one by
 * language code. Plain texts are listed once in a table of member function pointers and called on
 * all three catalogues, while texts with values or plural forms are compared with written-out
 * results. The lookup tests cover both the codes it accepts and the way it refuses others.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/config/app_config.h"
#include "l10n/app_l10n.h"

namespace vt {
namespace {

using PlainText = QString (AppL10n::*)() const;

// Every plain text of the catalogue, with its key.
const std::pair<const char*, PlainText> kPlainTexts[] = {
    {"save", &AppL10n::save},
    {"cancel", &AppL10n::cancel},
    {"delete", &AppL10n::delete_},
    {"change", &AppL10n::change},
    {"search", &AppL10n::search},
    {"status", &AppL10n::status},
    {"date", &AppL10n::date},
    {"from", &AppL10n::from},
    {"description", &AppL10n::description},
    {"lines", &AppL10n::lines},
    {"total", &AppL10n::total},
    {"never", &AppL10n::never},
    {"plate", &AppL10n::plate},
    {"whoIsClient", &AppL10n::whoIsClient},
    {"companyName", &AppL10n::companyName},
    {"legalForm", &AppL10n::legalForm},
    {"nui", &AppL10n::nui},
    {"nuiHint", &AppL10n::nuiHint},
    {"noNuiYet", &AppL10n::noNuiYet},
    {"fiscalNumber", &AppL10n::fiscalNumber},
    {"vatRegistered", &AppL10n::vatRegistered},
    {"vatNumber", &AppL10n::vatNumber},
    {"exemptSales", &AppL10n::exemptSales},
    {"bankName", &AppL10n::bankName},
    {"iban", &AppL10n::iban},
    {"address", &AppL10n::address},
    {"city", &AppL10n::city},
    {"phone", &AppL10n::phone},
    {"email", &AppL10n::email},
    {"unitsTitle", &AppL10n::unitsTitle},
    {"applyNote", &AppL10n::applyNote},
    {"applyNoteHint", &AppL10n::applyNoteHint},
    {"applyWelcomeHint", &AppL10n::applyWelcomeHint},
    {"settingsNoCompany", &AppL10n::settingsNoCompany},
    {"actRetail", &AppL10n::actRetail},
    {"actMarket", &AppL10n::actMarket},
    {"actWholesale", &AppL10n::actWholesale},
    {"actCatering", &AppL10n::actCatering},
    {"actServices", &AppL10n::actServices},
    {"actBeauty", &AppL10n::actBeauty},
    {"actClinic", &AppL10n::actClinic},
    {"actPharmacy", &AppL10n::actPharmacy},
    {"actConstruction", &AppL10n::actConstruction},
    {"actVehicles", &AppL10n::actVehicles},
    {"actParts", &AppL10n::actParts},
    {"actWarehouse", &AppL10n::actWarehouse},
    {"account", &AppL10n::account},
    {"debit", &AppL10n::debit},
    {"credit", &AppL10n::credit},
    {"balance", &AppL10n::balance},
    {"openingBalance", &AppL10n::openingBalance},
    {"previousBalance", &AppL10n::previousBalance},
    {"closingBalance", &AppL10n::closingBalance},
    {"reference", &AppL10n::reference},
    {"transaction", &AppL10n::transaction},
    {"paymentMethod", &AppL10n::paymentMethod},
    {"bankTransfer", &AppL10n::bankTransfer},
    {"cardPayment", &AppL10n::cardPayment},
    {"cash", &AppL10n::cash},
    {"currency", &AppL10n::currency},
    {"supplierInvoiceShort", &AppL10n::supplierInvoiceShort},
    {"theyOweUs", &AppL10n::theyOweUs},
    {"weOweThem", &AppL10n::weOweThem},
    {"outstanding", &AppL10n::outstanding},
    {"officeProfile", &AppL10n::officeProfile},
    {"officeProfileHint", &AppL10n::officeProfileHint},
    {"officeName", &AppL10n::officeName},
    {"officeNameExplain", &AppL10n::officeNameExplain},
    {"fullName", &AppL10n::fullName},
    {"officeModeTitle", &AppL10n::officeModeTitle},
    {"officeModeHint", &AppL10n::officeModeHint},
    {"profileSaved", &AppL10n::profileSaved},
    {"taxRates", &AppL10n::taxRates},
    {"notVatRegisteredShort", &AppL10n::notVatRegisteredShort},
    {"regimeRealShort", &AppL10n::regimeRealShort},
    {"regimePresumptiveShort", &AppL10n::regimePresumptiveShort},
    {"secBanks", &AppL10n::secBanks},
    {"banksHint", &AppL10n::banksHint},
    {"addBank", &AppL10n::addBank},
    {"restoreDefaultBanks", &AppL10n::restoreDefaultBanks},
    {"emailHint", &AppL10n::emailHint},
    {"appearance", &AppL10n::appearance},
    {"language", &AppL10n::language_},
    {"themeLight", &AppL10n::themeLight},
    {"themeDark", &AppL10n::themeDark},
    {"themeSystem", &AppL10n::themeSystem},
    {"backendLabel", &AppL10n::backendLabel},
    {"backendLocal", &AppL10n::backendLocal},
    {"backendSupabase", &AppL10n::backendSupabase},
    {"notifications", &AppL10n::notifications},
    {"remindByEmail", &AppL10n::remindByEmail},
    {"remindByEmailHint", &AppL10n::remindByEmailHint},
    {"remindDaysBefore", &AppL10n::remindDaysBefore},
    {"accountTitle", &AppL10n::accountTitle},
    {"accountHint", &AppL10n::accountHint},
    {"newPassword", &AppL10n::newPassword},
    {"leaveBlankPassword", &AppL10n::leaveBlankPassword},
    {"saveAccount", &AppL10n::saveAccount},
    {"accountSaved", &AppL10n::accountSaved},
    {"signOut", &AppL10n::signOut},
    {"about", &AppL10n::about},
    {"aboutExplain", &AppL10n::aboutExplain},
    {"termsOfUse", &AppL10n::termsOfUse},
    {"privacyPolicy", &AppL10n::privacyPolicy},
    {"dangerZone", &AppL10n::dangerZone},
    {"deleteAccount", &AppL10n::deleteAccount},
    {"deleteAccountExplain", &AppL10n::deleteAccountExplain},
    {"deleteAccountConfirm", &AppL10n::deleteAccountConfirm},
    {"deleteAccountPassword", &AppL10n::deleteAccountPassword},
    {"deleteAccountPasswordHint", &AppL10n::deleteAccountPasswordHint},
    {"deleteAccountWrongPassword", &AppL10n::deleteAccountWrongPassword},
    {"secDevice", &AppL10n::secDevice},
    {"autoLogout", &AppL10n::autoLogout},
    {"autoLogoutHint", &AppL10n::autoLogoutHint},
};

// GoogleTest builds a new fixture for each test, so every test starts with its own three
// catalogues. The members are named after the language codes and are used directly, without going
// through lookupAppL10n.
class AppL10nTest : public ::testing::Test {
 protected:
  AppL10nEn en;
  AppL10nSq sq;
  AppL10nSr sr;
};

TEST_F(AppL10nTest, EveryPlainTextIsWrittenInEveryLanguage) {
  // Guards the table against lines lost or added by accident; a text added to it needs this number
  // raised as well.
  EXPECT_EQ(std::size(kPlainTexts), 114u);
  // Each entry is a pointer to a member function, so the same entry can be called on all three
  // objects; the key is printed to tell which text is empty.
  for (const auto& [key, text] : kPlainTexts) {
    EXPECT_FALSE((en.*text)().isEmpty()) << key;
    EXPECT_FALSE((sq.*text)().isEmpty()) << key;
    EXPECT_FALSE((sr.*text)().isEmpty()) << key;
  }
}

TEST_F(AppL10nTest, TextsSharedByAllLanguagesAreTheSame) {
  // These texts read the same in all three languages on purpose, so a translation slipped into one
  // of them fails here.
  const std::pair<PlainText, const char*> shared[] = {
      {&AppL10n::email, "Email"},
      {&AppL10n::iban, "IBAN"},
      {&AppL10n::nui, "NUI"},
      {&AppL10n::actMarket, "Market"},
      {&AppL10n::backendSupabase, "Live"},
  };
  for (const auto& [text, expected] : shared) {
    EXPECT_EQ((en.*text)(), expected);
    EXPECT_EQ((sq.*text)(), expected);
    EXPECT_EQ((sr.*text)(), expected);
  }
}

TEST_F(AppL10nTest, NonAsciiLettersSurvive) {
  EXPECT_EQ(sr.save(), QStringLiteral(u"Sa\u010Duvaj"));
  EXPECT_EQ(sr.secDevice(), QStringLiteral(u"Ovaj ure\u0111aj"));
  EXPECT_EQ(sq.never(), QStringLiteral(u"Asnj\u00EBher\u00EB"));
  EXPECT_EQ(en.applyNoteHint(), QStringLiteral(u"Anything we should know: two units, a new VAT number\u2026"));
}

TEST_F(AppL10nTest, EmailHintNamesTheSenderBetweenSpaces) {
  // The address is taken from the configuration, so the test still holds when the sender changes.
  const QString sender = AppConfig::senderEmail();
  // The English hint is compared in full; for the other two only the beginning is checked, up to
  // the word after the address.
  EXPECT_EQ(en.emailHint(), "Invoices go out from " + sender +
                                " with the client's address as reply-to, so answers reach the client. Sending "
                                "from your own mailbox is not available yet.");
  // The spaces on both sides of the address are part of the comparison, so a text joined without
  // them fails.
  EXPECT_TRUE(sq.emailHint().startsWith(QStringLiteral(u"Faturat nisen nga ") + sender + " me "));
  EXPECT_TRUE(sr.emailHint().startsWith(QStringLiteral(u"Fakture se \u0161alju sa ") + sender + " sa "));
}

TEST_F(AppL10nTest, RemindDaysCountsInEachLanguage) {
  // The expected texts are char16_t strings because they contain escaped letters; the day count
  // doubles as the label of a failing case.
  struct Case {
    int days;
    const char16_t* en;
    const char16_t* sq;
    const char16_t* sr;
  };
  // One day is the case that differs: English goes from "day" to "days" and Serbian from "dan" to
  // "dana", while the Albanian noun stays the same for every count here.
  const Case cases[] = {
      {1, u"1 day", u"1 dit\u00EB", u"1 dan"},   {2, u"2 days", u"2 dit\u00EB", u"2 dana"},
      {3, u"3 days", u"3 dit\u00EB", u"3 dana"}, {5, u"5 days", u"5 dit\u00EB", u"5 dana"},
      {7, u"7 days", u"7 dit\u00EB", u"7 dana"},
  };
  for (const auto& c : cases) {
    // fromUtf16 without a length reads up to the terminating zero of the literal.
    EXPECT_EQ(en.remindDays(c.days), QString::fromUtf16(c.en)) << c.days;
    EXPECT_EQ(sq.remindDays(c.days), QString::fromUtf16(c.sq)) << c.days;
    EXPECT_EQ(sr.remindDays(c.days), QString::fromUtf16(c.sr)) << c.days;
  }
}

TEST_F(AppL10nTest, InactivityChoicesReadAsNeverMinutesOrHours) {
  // Turns a number of minutes into the label of a choice: 0 is "never", anything under 60 stays in
  // minutes, the rest becomes hours. So 30 gives "30 min", 60 gives 60 / 60 = "1 h" and 240 gives
  // "4 h". The division drops the remainder, so a choice above an hour has to be a whole number of
  // hours to read correctly.
  const auto label = [](const AppL10n& l10n, int minutes) {
    if (minutes == 0) return l10n.never();
    return minutes < 60 ? l10n.minutesShort(minutes) : l10n.hoursShort(minutes / 60);
  };
  // The three lists below match these values by position, so a new choice needs an entry in each
  // of them and a higher loop bound.
  const int choices[] = {0, 15, 30, 60, 240};
  const QString english[] = {"Never", "15 min", "30 min", "1 h", "4 h"};
  // Only "never" and the hours differ from English here; the minutes keep the same short form in
  // all three languages.
  const QString albanian[] = {QStringLiteral(u"Asnj\u00EBher\u00EB"), "15 min", "30 min", QStringLiteral(u"1 or\u00EB"),
                              QStringLiteral(u"4 or\u00EB")};
  const QString serbian[] = {"Nikad", "15 min", "30 min", "1 h", "4 h"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(label(en, choices[i]), english[i]);
    EXPECT_EQ(label(sq, choices[i]), albanian[i]);
    EXPECT_EQ(label(sr, choices[i]), serbian[i]);
  }
}

TEST_F(AppL10nTest, FilledInTextsPlaceTheirValues) {
  EXPECT_EQ(en.versionLabel("1.4.0"), "Version 1.4.0");
  EXPECT_EQ(sq.versionLabel("1.4.0"), "Versioni 1.4.0");
  EXPECT_EQ(sr.versionLabel("1.4.0"), "Verzija 1.4.0");
  const QString amount = QStringLiteral(u"500 \u20AC");
  EXPECT_EQ(en.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"from 1.7.2026: 500 \u20AC"));
  EXPECT_EQ(sq.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"nga 1.7.2026: 500 \u20AC"));
  EXPECT_EQ(sr.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"od 1.7.2026: 500 \u20AC"));
}

TEST(LookupAppL10n, GivesTheImplementationOfEachSupportedCode) {
  const std::pair<const char*, AppLanguage> supported[] = {
      {"en", AppLanguage::en}, {"sq", AppLanguage::sq}, {"sr", AppLanguage::sr}};
  // For each code, the support check, the language value and the locale name must agree, so that a
  // saved locale name leads back to the same catalogue.
  for (const auto& [code, language] : supported) {
    EXPECT_TRUE(isSupportedLocale(code)) << code;
    const auto l10n = lookupAppL10n(code);
    EXPECT_EQ(l10n->language(), language) << code;
    EXPECT_EQ(l10n->localeName(), code);
  }
  // The cast gives null unless the object really is an AppL10nSr, so this checks the class itself
  // and not just what it reports about its language.
  EXPECT_NE(dynamic_cast<const AppL10nSr*>(lookupAppL10n("sr").get()), nullptr);
}

TEST(LookupAppL10n, RefusesAnyOtherCodeNamingIt) {
  // Codes must match exactly: upper case, a script or region suffix and the empty string are all
  // unsupported, so a caller holding "sq-AL" has to reduce it to "sq" first.
  for (const char* code : {"de", "", "EN", "sr_Latn", "sq-AL"}) {
    EXPECT_FALSE(isSupportedLocale(code)) << code;
  }
  // FAIL is reached only if the lookup returns normally; an exception of another type passes this
  // handler and is reported by GoogleTest as a failure.
  try {
    lookupAppL10n("de");
    FAIL() << "no exception for an unsupported code";
  } catch (const std::invalid_argument& error) {
    // The code is searched for with its quotes, since a bare "de" would also be found inside a
    // word such as "code".
    EXPECT_NE(std::string(error.what()).find("\"de\""), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vt
