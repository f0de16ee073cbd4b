/*
 * Checks the English, Albanian and Serbian texts of the application and the lookup that picks one
 * by language code. Plain texts are QString members of a common base, so a table of member
 * pointers lets one loop read the same text from each language object. Texts that take a value are
 * methods and are tested with sample arguments. The lookup tests then confirm that a code leads to
 * the matching implementation and that other codes are refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/config/app_config.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

using PlainText = QString AppL10nTexts::*;

// Every plain text of the catalogue, with its key.
const std::pair<const char*, PlainText> kPlainTexts[] = {
    {"save", &AppL10nTexts::save},
    {"cancel", &AppL10nTexts::cancel},
    {"delete", &AppL10nTexts::delete_},
    {"change", &AppL10nTexts::change},
    {"search", &AppL10nTexts::search},
    {"status", &AppL10nTexts::status},
    {"date", &AppL10nTexts::date},
    {"from", &AppL10nTexts::from},
    {"description", &AppL10nTexts::description},
    {"lines", &AppL10nTexts::lines},
    {"total", &AppL10nTexts::total},
    {"never", &AppL10nTexts::never},
    {"plate", &AppL10nTexts::plate},
    {"whoIsClient", &AppL10nTexts::whoIsClient},
    {"companyName", &AppL10nTexts::companyName},
    {"legalForm", &AppL10nTexts::legalForm},
    {"nui", &AppL10nTexts::nui},
    {"nuiHint", &AppL10nTexts::nuiHint},
    {"noNuiYet", &AppL10nTexts::noNuiYet},
    {"fiscalNumber", &AppL10nTexts::fiscalNumber},
    {"vatRegistered", &AppL10nTexts::vatRegistered},
    {"vatNumber", &AppL10nTexts::vatNumber},
    {"exemptSales", &AppL10nTexts::exemptSales},
    {"bankName", &AppL10nTexts::bankName},
    {"iban", &AppL10nTexts::iban},
    {"address", &AppL10nTexts::address},
    {"city", &AppL10nTexts::city},
    {"phone", &AppL10nTexts::phone},
    {"email", &AppL10nTexts::email},
    {"unitsTitle", &AppL10nTexts::unitsTitle},
    {"applyNote", &AppL10nTexts::applyNote},
    {"applyNoteHint", &AppL10nTexts::applyNoteHint},
    {"applyWelcomeHint", &AppL10nTexts::applyWelcomeHint},
    {"settingsNoCompany", &AppL10nTexts::settingsNoCompany},
    {"actRetail", &AppL10nTexts::actRetail},
    {"actMarket", &AppL10nTexts::actMarket},
    {"actWholesale", &AppL10nTexts::actWholesale},
    {"actCatering", &AppL10nTexts::actCatering},
    {"actServices", &AppL10nTexts::actServices},
    {"actBeauty", &AppL10nTexts::actBeauty},
    {"actClinic", &AppL10nTexts::actClinic},
    {"actPharmacy", &AppL10nTexts::actPharmacy},
    {"actConstruction", &AppL10nTexts::actConstruction},
    {"actVehicles", &AppL10nTexts::actVehicles},
    {"actParts", &AppL10nTexts::actParts},
    {"actWarehouse", &AppL10nTexts::actWarehouse},
    {"account", &AppL10nTexts::account},
    {"debit", &AppL10nTexts::debit},
    {"credit", &AppL10nTexts::credit},
    {"balance", &AppL10nTexts::balance},
    {"openingBalance", &AppL10nTexts::openingBalance},
    {"previousBalance", &AppL10nTexts::previousBalance},
    {"closingBalance", &AppL10nTexts::closingBalance},
    {"reference", &AppL10nTexts::reference},
    {"transaction", &AppL10nTexts::transaction},
    {"paymentMethod", &AppL10nTexts::paymentMethod},
    {"bankTransfer", &AppL10nTexts::bankTransfer},
    {"cardPayment", &AppL10nTexts::cardPayment},
    {"cash", &AppL10nTexts::cash},
    {"currency", &AppL10nTexts::currency},
    {"supplierInvoiceShort", &AppL10nTexts::supplierInvoiceShort},
    {"theyOweUs", &AppL10nTexts::theyOweUs},
    {"weOweThem", &AppL10nTexts::weOweThem},
    {"outstanding", &AppL10nTexts::outstanding},
    {"officeProfile", &AppL10nTexts::officeProfile},
    {"officeProfileHint", &AppL10nTexts::officeProfileHint},
    {"officeName", &AppL10nTexts::officeName},
    {"officeNameExplain", &AppL10nTexts::officeNameExplain},
    {"fullName", &AppL10nTexts::fullName},
    {"officeModeTitle", &AppL10nTexts::officeModeTitle},
    {"officeModeHint", &AppL10nTexts::officeModeHint},
    {"profileSaved", &AppL10nTexts::profileSaved},
    {"taxRates", &AppL10nTexts::taxRates},
    {"notVatRegisteredShort", &AppL10nTexts::notVatRegisteredShort},
    {"regimeRealShort", &AppL10nTexts::regimeRealShort},
    {"regimePresumptiveShort", &AppL10nTexts::regimePresumptiveShort},
    {"secBanks", &AppL10nTexts::secBanks},
    {"banksHint", &AppL10nTexts::banksHint},
    {"addBank", &AppL10nTexts::addBank},
    {"restoreDefaultBanks", &AppL10nTexts::restoreDefaultBanks},
    {"emailHint", &AppL10nTexts::emailHint},
    {"appearance", &AppL10nTexts::appearance},
    {"language", &AppL10nTexts::language},
    {"themeLight", &AppL10nTexts::themeLight},
    {"themeDark", &AppL10nTexts::themeDark},
    {"themeSystem", &AppL10nTexts::themeSystem},
    {"backendLabel", &AppL10nTexts::backendLabel},
    {"backendLocal", &AppL10nTexts::backendLocal},
    {"backendSupabase", &AppL10nTexts::backendSupabase},
    {"notifications", &AppL10nTexts::notifications},
    {"remindByEmail", &AppL10nTexts::remindByEmail},
    {"remindByEmailHint", &AppL10nTexts::remindByEmailHint},
    {"remindDaysBefore", &AppL10nTexts::remindDaysBefore},
    {"accountTitle", &AppL10nTexts::accountTitle},
    {"accountHint", &AppL10nTexts::accountHint},
    {"newPassword", &AppL10nTexts::newPassword},
    {"leaveBlankPassword", &AppL10nTexts::leaveBlankPassword},
    {"saveAccount", &AppL10nTexts::saveAccount},
    {"accountSaved", &AppL10nTexts::accountSaved},
    {"signOut", &AppL10nTexts::signOut},
    {"about", &AppL10nTexts::about},
    {"aboutExplain", &AppL10nTexts::aboutExplain},
    {"termsOfUse", &AppL10nTexts::termsOfUse},
    {"privacyPolicy", &AppL10nTexts::privacyPolicy},
    {"dangerZone", &AppL10nTexts::dangerZone},
    {"deleteAccount", &AppL10nTexts::deleteAccount},
    {"deleteAccountExplain", &AppL10nTexts::deleteAccountExplain},
    {"deleteAccountConfirm", &AppL10nTexts::deleteAccountConfirm},
    {"deleteAccountPassword", &AppL10nTexts::deleteAccountPassword},
    {"deleteAccountPasswordHint", &AppL10nTexts::deleteAccountPasswordHint},
    {"deleteAccountWrongPassword", &AppL10nTexts::deleteAccountWrongPassword},
    {"secDevice", &AppL10nTexts::secDevice},
    {"autoLogout", &AppL10nTexts::autoLogout},
    {"autoLogoutHint", &AppL10nTexts::autoLogoutHint},
};

// Holds one object per language, built afresh for each test. All three can be read through the
// same PlainText pointer because they share the base AppL10nTexts.
class AppL10nTest : public ::testing::Test {
 protected:
  AppL10nEn en;
  AppL10nSq sq;
  AppL10nSr sr;
};

TEST_F(AppL10nTest, EveryPlainTextIsWrittenInEveryLanguage) {
  // Adding a plain text means adding its row to the table and raising this number. The size check
  // that follows works because the struct holds nothing but QStrings: 114 members take exactly 114
  // times the size of one, so a member left out of the table makes the two sides differ.
  EXPECT_EQ(std::size(kPlainTexts), 114u);
  // A member missing from the table would escape the check below.
  EXPECT_EQ(sizeof(AppL10nTexts), std::size(kPlainTexts) * sizeof(QString));
  // The key serves just to name the text in a failure message; the value is reached through the
  // member pointer.
  for (const auto& [key, text] : kPlainTexts) {
    EXPECT_FALSE((en.*text).isEmpty()) << key;
    EXPECT_FALSE((sq.*text).isEmpty()) << key;
    EXPECT_FALSE((sr.*text).isEmpty()) << key;
  }
}

TEST_F(AppL10nTest, TextsSharedByAllLanguagesAreTheSame) {
  // These words are meant to be identical in the three languages, so a translation that changes
  // one of them fails here. A text that differs in any language does not belong in this list.
  const std::pair<PlainText, const char*> shared[] = {
      {&AppL10nTexts::email, "Email"},
      {&AppL10nTexts::iban, "IBAN"},
      {&AppL10nTexts::nui, "NUI"},
      {&AppL10nTexts::actMarket, "Market"},
      {&AppL10nTexts::backendSupabase, "Live"},
  };
  for (const auto& [text, expected] : shared) {
    EXPECT_EQ(en.*text, expected);
    EXPECT_EQ(sq.*text, expected);
    EXPECT_EQ(sr.*text, expected);
  }
}

TEST_F(AppL10nTest, NonAsciiLettersSurvive) {
  EXPECT_EQ(sr.save, QStringLiteral(u"Sa\u010Duvaj"));
  EXPECT_EQ(sr.secDevice, QStringLiteral(u"Ovaj ure\u0111aj"));
  EXPECT_EQ(sq.never, QStringLiteral(u"Asnj\u00EBher\u00EB"));
  EXPECT_EQ(en.applyNoteHint, QStringLiteral(u"Anything we should know: two units, a new VAT number\u2026"));
}

TEST_F(AppL10nTest, EmailHintNamesTheSenderBetweenSpaces) {
  // Taken from the configuration rather than written out, so the test holds for whatever sender is
  // configured.
  const QString sender = AppConfig::senderEmail();
  // The sender is joined between two fixed pieces, and the spaces on either side belong to those
  // pieces. Losing one would run the address into the next word, which is why the English text is
  // compared in full.
  EXPECT_EQ(en.emailHint, "Invoices go out from " + sender +
                                " with the client's address as reply-to, so answers reach the client. Sending "
                                "from your own mailbox is not available yet.");
  // For the other two languages the comparison stops right after the address, enough to show the
  // space on each side and the word that follows.
  EXPECT_TRUE(sq.emailHint.startsWith(QStringLiteral(u"Faturat nisen nga ") + sender + " me "));
  EXPECT_TRUE(sr.emailHint.startsWith(QStringLiteral(u"Fakture se \u0161alju sa ") + sender + " sa "));
}

TEST_F(AppL10nTest, RemindDaysCountsInEachLanguage) {
  // The expected texts are UTF-16 literals, turned into QString by fromUtf16, because the Albanian
  // word ends in a letter outside ASCII.
  struct Case {
    int days;
    const char16_t* en;
    const char16_t* sq;
    const char16_t* sr;
  };
  // The three languages count differently. English has the singular for 1 alone, Albanian uses one
  // form throughout, and Serbian goes by the ending of the number: 21 takes dan like 1, while 2,
  // 3, 5 and 7 take dana. The row for 21 is the one that tells the Serbian rule from the English
  // one.
  const Case cases[] = {
      {1, u"1 day", u"1 dit\u00EB", u"1 dan"},   {2, u"2 days", u"2 dit\u00EB", u"2 dana"},
      {3, u"3 days", u"3 dit\u00EB", u"3 dana"}, {5, u"5 days", u"5 dit\u00EB", u"5 dana"},
      {7, u"7 days", u"7 dit\u00EB", u"7 dana"}, {21, u"21 days", u"21 dit\u00EB", u"21 dan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(en.remindDays(c.days), QString::fromUtf16(c.en)) << c.days;
    EXPECT_EQ(sq.remindDays(c.days), QString::fromUtf16(c.sq)) << c.days;
    EXPECT_EQ(sr.remindDays(c.days), QString::fromUtf16(c.sr)) << c.days;
  }
}

TEST_F(AppL10nTest, InactivityChoicesReadAsNeverMinutesOrHours) {
  // Turns a number of minutes into the label of a choice: 0 means never, anything below 60 is
  // shown in minutes, and from 60 on in hours. The zero test has to come first, or 0 would read as
  // 0 min. The division drops a remainder, which does not matter for 60 and 240, as they give
  // exactly 1 and 4.
  const auto label = [](const AppL10n& l10n, int minutes) {
    if (minutes == 0) return l10n.never;
    return minutes < 60 ? l10n.minutesShort(minutes) : l10n.hoursShort(minutes / 60);
  };
  // The three lists below follow this order by index, so a new choice needs an entry in each of
  // them and a higher loop bound. The values 30 and 60 lie on either side of the switch from
  // minutes to hours.
  const int choices[] = {0, 15, 30, 60, 240};
  const QString english[] = {"Never", "15 min", "30 min", "1 h", "4 h"};
  const QString albanian[] = {QStringLiteral(u"Asnj\u00EBher\u00EB"), "15 min", "30 min", QStringLiteral(u"1 or\u00EB"),
                              QStringLiteral(u"4 or\u00EB")};
  const QString serbian[] = {"Nikad", "15 min", "30 min", "1 h", "4 h"};
  // The index is not printed on a failure, but the compared texts show which choice was wrong.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(label(en, choices[i]), english[i]);
    EXPECT_EQ(label(sq, choices[i]), albanian[i]);
    EXPECT_EQ(label(sr, choices[i]), serbian[i]);
  }
}

TEST_F(AppL10nTest, FilledInTextsPlaceTheirValues) {
  // A different word in each language with the version left as given, dots included.
  EXPECT_EQ(en.versionLabel("1.4.0"), "Version 1.4.0");
  EXPECT_EQ(sq.versionLabel("1.4.0"), "Versioni 1.4.0");
  EXPECT_EQ(sr.versionLabel("1.4.0"), "Verzija 1.4.0");
  // The amount arrives already formatted, with its currency sign, and is placed as it stands; so
  // is the date. The method adds the word for from, the colon and the spaces, and does no
  // formatting of its own.
  const QString amount = QStringLiteral(u"500 \u20AC");
  EXPECT_EQ(en.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"from 1.7.2026: 500 \u20AC"));
  EXPECT_EQ(sq.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"nga 1.7.2026: 500 \u20AC"));
  EXPECT_EQ(sr.minimumWageFrom("1.7.2026", amount), QStringLiteral(u"od 1.7.2026: 500 \u20AC"));
}

TEST(LookupAppL10n, GivesTheImplementationOfEachSupportedCode) {
  // Pairs each code with its enum value. Both are compared with what the returned object says of
  // itself, so two implementations swapped in the lookup would be noticed even though each code is
  // accepted.
  const std::pair<const char*, AppLanguage> supported[] = {
      {"en", AppLanguage::en}, {"sq", AppLanguage::sq}, {"sr", AppLanguage::sr}};
  for (const auto& [code, language] : supported) {
    EXPECT_TRUE(isSupportedLocale(code)) << code;
    const auto l10n = lookupAppL10n(code);
    EXPECT_EQ(l10n->appLanguage(), language) << code;
    EXPECT_EQ(l10n->localeName(), code);
  }
  // Looks at the concrete class as well, since the enum and the locale name are just what an
  // object reports. The temporary returned by the lookup lives to the end of the statement, so the
  // raw pointer is still valid when it is compared.
  EXPECT_NE(dynamic_cast<const AppL10nSr*>(lookupAppL10n("sr").get()), nullptr);
}

TEST(LookupAppL10n, RefusesAnyOtherCodeNamingIt) {
  // Besides a foreign language these are near misses: an empty code, upper case, and a supported
  // language with a script or region added. The match is exact, so a caller holding sq-AL must cut
  // it down to sq first.
  for (const char* code : {"de", "", "EN", "sr_Latn", "sq-AL"}) {
    EXPECT_FALSE(isSupportedLocale(code)) << code;
  }
  // An unsupported code raises an exception instead of falling back to some default language. The
  // code has to appear in quotes in the message, so whoever reads the error sees which one was
  // asked for.
  try {
    lookupAppL10n("de");
    FAIL() << "no exception for an unsupported code";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("\"de\""), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vt
