/*
 * Checks how typed amounts are read and which messages form fields report. Each amount text goes
 * to both parsers, so that parseAmount is seen to give 0 where parseAmountOrNull gives nothing.
 * The field table runs every row against three validators, one for each language, and picks the
 * check through a pointer to a member function. The last test compares the end of a period with
 * its start.
 */
#include <gtest/gtest.h>

#include "platform/utils/validators.h"

namespace vt {

TEST(ParseAmount, ReadsGermanAndEnglishSeparators) {
  struct Case {
    QString text;
    // Null marks a refused text: an empty field, a sign or currency sign alone, infinity, an
    // overflow such as 1e999, or digits outside ASCII.
    std::optional<double> value;
  };
  // When a point and a comma both occur, the later one marks the decimals, so 1.250,75 and
  // 1,250.75 read the same. A single comma marks decimals (1,250 is 1.25), but a single point
  // before three digits groups thousands (1.250 is 1250), unless only zeros or nothing stand
  // before it, as in 0.125 and .125. A separator that repeats groups thousands: 2,500,000.
  const Case cases[] = {
      {"1.250,75", 1250.75},
      {"1,250.75", 1250.75},
      {"2,5", 2.5},
      {"1,250", 1.25},
      {"2,500,000", 2500000},
      {"1.250", 1250},
      {"7.350.900", 7350900},
      {"12.50", 12.5},
      {" 1 250,50 €", 1250.5},
      {QString("1\u00A0250,50\u00A0€"), 1250.5},
      {"€-3,5", -3.5},
      {"0.125", 0.125},
      {"-0.125", -0.125},
      {".125", 0.125},
      {"000.125", 0.125},
      {"-1.234", -1234},
      {"0.12", 0.12},
      {"0,125", 0.125},
      {"42", 42},
      {"+7", 7},
      {"1e3", 1000},
      {"1.234,5,6", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"€", std::nullopt},
      {"12a", std::nullopt},
      {"-", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},
      {"١٢", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseAmountOrNull(c.text), c.value) << '"' << c.text.toStdString() << '"';
    // From parseAmount alone a caller cannot tell a refused text from a typed 0.
    EXPECT_EQ(parseAmount(c.text), c.value.value_or(0.0)) << '"' << c.text.toStdString() << '"';
  }
}

namespace {

// One message per language, in the order en, sq, sr.
struct Messages {
  const char* en;
  const char* sq;
  const char* sr;
};

// The texts are spelled out here and not taken from the AppL10n classes, so a changed translation
// fails the test until it is changed here too.
const Messages requiredText{"Required", "E detyrueshme", "Obavezno"};
const Messages notANumber{"Not a valid number", "Numër jo i saktë", "Neispravan broj"};
const Messages badEmail{"Enter a valid email", "Shkruaj një email të saktë", "Unesi ispravan email"};
const Messages shortPassword{"At least 8 characters", "Së paku 8 karaktere", "Najmanje 8 znakova"};
const Messages badPhone{"Enter a valid phone number (at least 8 digits).",
                        "Shkruaj një numër telefoni të vlefshëm (së paku 8 shifra).",
                        "Unesite važeći broj telefona (najmanje 8 cifara)."};
const Messages negative{"Cannot be negative", "Nuk mund të jetë negative", "Ne može biti negativno"};
const Messages badPercent{"Enter a percentage from 0 to 100", "Shkruaj një përqindje nga 0 deri në 100",
                          "Unesite procenat od 0 do 100"};

using Method = std::optional<QString> (Validators::*)(const QString&) const;

// One row of the field table. The pointer to member lets a single loop call different checks, and
// message points at one of the constants above, which outlive the table.
struct Case {
  // Used for the failure label only. Nothing ties it to method, so the two have to be kept in step
  // by hand.
  const char* name;
  Method method;
  QString value;
  const Messages* message;  // null: the value is accepted
};

}  // namespace

TEST(Validators, AcceptOrReportInEachLanguage) {
  // Blanks alone count as missing for required and email, but a password keeps them: eight blanks
  // pass, and three are too short, not missing. The phone check counts digits, so "+383 44" fails
  // with five. A business number may be left empty; otherwise 8 and 10 digits pass while 7 and 11
  // fail, and blanks are allowed around it but not inside. Both ends of the percentage range, 0
  // and 100, are accepted.
  const Case cases[] = {
      {"required", &Validators::required, "x", nullptr},
      {"required", &Validators::required, QString(), &requiredText},
      {"required", &Validators::required, " \t ", &requiredText},

      {"email", &Validators::email, "  ana@firma.com  ", nullptr},
      {"email", &Validators::email, "a.b@c.d.ks", nullptr},
      {"email", &Validators::email, "", &requiredText},
      {"email", &Validators::email, "   ", &requiredText},
      {"email", &Validators::email, "ana@firma", &badEmail},
      {"email", &Validators::email, "an a@firma.com", &badEmail},
      {"email", &Validators::email, "ana@@firma.com", &badEmail},
      {"email", &Validators::email, "ana@firma.", &badEmail},
      {"email", &Validators::email, QString("ana\u00A0b@firma.com"), &badEmail},

      {"password", &Validators::password, "        ", nullptr},
      {"password", &Validators::password, "12345678", nullptr},
      {"password", &Validators::password, "", &requiredText},
      {"password", &Validators::password, QString(), &requiredText},
      {"password", &Validators::password, "1234567", &shortPassword},
      {"password", &Validators::password, "   ", &shortPassword},

      {"phone", &Validators::phone, "+383 44 123 456", nullptr},
      {"phone", &Validators::phone, "12345678", nullptr},
      {"phone", &Validators::phone, "", &requiredText},
      {"phone", &Validators::phone, "123-456", &badPhone},
      {"phone", &Validators::phone, "+383 44", &badPhone},

      {"businessNumber", &Validators::businessNumber, "", nullptr},
      {"businessNumber", &Validators::businessNumber, QString(), nullptr},
      {"businessNumber", &Validators::businessNumber, "12345678", nullptr},
      {"businessNumber", &Validators::businessNumber, " 1234567890 ", nullptr},
      {"businessNumber", &Validators::businessNumber, "1234567", &notANumber},
      {"businessNumber", &Validators::businessNumber, "12345678901", &notANumber},
      {"businessNumber", &Validators::businessNumber, "1234a5678", &notANumber},
      {"businessNumber", &Validators::businessNumber, "1234 5678", &notANumber},

      {"amount", &Validators::amount, " 1.250,75 € ", nullptr},
      {"amount", &Validators::amount, "0", nullptr},
      {"amount", &Validators::amount, "", &requiredText},
      {"amount", &Validators::amount, "€", &notANumber},
      {"amount", &Validators::amount, "12a", &notANumber},

      {"nonNegativeAmount", &Validators::nonNegativeAmount, "0", nullptr},
      {"nonNegativeAmount", &Validators::nonNegativeAmount, "40,00 €", nullptr},
      {"nonNegativeAmount", &Validators::nonNegativeAmount, "", &requiredText},
      {"nonNegativeAmount", &Validators::nonNegativeAmount, "x", &notANumber},
      {"nonNegativeAmount", &Validators::nonNegativeAmount, "-50", &negative},
      {"nonNegativeAmount", &Validators::nonNegativeAmount, "-0,01", &negative},

      {"percent", &Validators::percent, "0", nullptr},
      {"percent", &Validators::percent, "100", nullptr},
      {"percent", &Validators::percent, "12,5", nullptr},
      {"percent", &Validators::percent, "100,01", &badPercent},
      {"percent", &Validators::percent, "-1", &badPercent},
      {"percent", &Validators::percent, "", &requiredText},
  };

  // Each validator gets its own language object, so no global language has to be switched between
  // rows.
  const Validators en(std::make_shared<AppL10nEn>());
  const Validators sq(std::make_shared<AppL10nSq>());
  const Validators sr(std::make_shared<AppL10nSr>());
  for (const auto& c : cases) {
    const std::string label = std::string(c.name) + " \"" + c.value.toStdString() + '"';
    // An accepted value is reported as an empty optional, not as an empty text.
    if (!c.message) {
      // Member access binds tighter than .*, so c.method is read first and then applied to en. The
      // parentheses around both are needed before the call.
      EXPECT_EQ((en.*c.method)(c.value), std::nullopt) << label;
      EXPECT_EQ((sq.*c.method)(c.value), std::nullopt) << label;
      EXPECT_EQ((sr.*c.method)(c.value), std::nullopt) << label;
    } else {
      EXPECT_EQ((en.*c.method)(c.value), QString(c.message->en)) << label;
      EXPECT_EQ((sq.*c.method)(c.value), QString(c.message->sq)) << label;
      EXPECT_EQ((sr.*c.method)(c.value), QString(c.message->sr)) << label;
    }
  }
}

TEST(Validators, AnEndComesAfterItsStart) {
  const Validators en(std::make_shared<AppL10nEn>());
  const Validators sq(std::make_shared<AppL10nSq>());
  const QDateTime pickup(QDate(2025, 7, 13), QTime(10, 0));
  // One minute later is already enough.
  EXPECT_EQ(en.endAfterStart(pickup, pickup.addSecs(60)), std::nullopt);
  EXPECT_EQ(en.endAfterStart(pickup, QDateTime(QDate(2025, 7, 1), QTime(10, 0))),
            QStringLiteral("The end must be after the start"));
  // Without the third argument an end equal to the start is refused.
  EXPECT_EQ(sq.endAfterStart(pickup, pickup), QString::fromUtf8("Mbarimi duhet të jetë pas fillimit"));
  // A lease of one day: the same day is taken where allowed.
  EXPECT_EQ(en.endAfterStart(pickup, pickup, true), std::nullopt);
  // Allowing equality changes the wording too: an end one day early is now reported as lying
  // before the start.
  EXPECT_EQ(en.endAfterStart(pickup, pickup.addDays(-1), true), QStringLiteral("The end cannot be before the start"));
}

}  // namespace vt
