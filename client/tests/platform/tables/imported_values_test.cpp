#include "platform/tables/imported_values.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(ParseImportedNumber, ReadsTheFormsUsersWrite) {
  const QList<std::pair<QString, std::optional<double>>> cases{
      {"1.250,75", 1250.75},   {"1,250.75", 1250.75}, {"1,5", 1.5},          {"1.5", 1.5},
      {"2,500,000", {}},       {"1.250.000", {}},     {"850", 850},          {" 1 250,50 € ", 1250.5},
      {"-12,5", -12.5},        {"\u00A0", {}},        {"abc", {}},           {"", {}},
      {"1.2345", 1.2345},      {"0.125", 0.125},      {".125", 0.125},       {"1.250", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseImportedNumber(text), value) << text.toStdString();
}

// A point before exactly three digits, with no comma, is a thousand to some
// and a decimal to others: refused, and said to be ambiguous, whatever
// reads it. With a comma anywhere the point's role is plain. A comma before
// exactly three digits, with no point, is its twin.
TEST(ImportedNumberRule, APointOrACommaBeforeThreeDigitsAloneIsAmbiguous) {
  struct Case {
    const char* text;
    std::optional<double> number;
    std::optional<double> amount;
    bool ambiguous;
  };
  const Case cases[] = {
      {"1.234", {}, {}, true},          {"1.500", {}, {}, true},         {"2.000", {}, {}, true},
      {"12.500", {}, {}, true},         {"-1.500", {}, {}, true},        {" 1.500 € ", {}, {}, true},
      {"1.500,00", 1500, 1500, false},  {"1,500.00", 1500, 1500, false}, {"1,234.567", 1234.567, {}, false},
      {"12.50", 12.5, 12.5, false},     {"1.5", 1.5, 1.5, false},        {"0.125", 0.125, {}, false},
      {"1500", 1500, 1500, false},      {"abc", {}, {}, false},          {"", {}, {}, false},
      {"1,500", {}, {}, true},          {"12,500", {}, {}, true},        {"-1,500", {}, {}, true},
      {" 1,500 € ", {}, {}, true},      {"1.500,00", 1500, 1500, false}, {"1,50", 1.5, 1.5, false},
      {"0,125", 0.125, {}, false},      {"1,5000", 1.5, 1.5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseImportedNumber(c.text), c.number) << c.text;
    EXPECT_EQ(parseImportedAmount(c.text), c.amount) << c.text;
    EXPECT_EQ(isAmbiguousNumber(c.text), c.ambiguous) << c.text;
    const LeftOutRow refused = LeftOutRow::unreadableNumber(4, "Çmimi", c.text);
    const LeftOutRow::Reason reason =
        c.ambiguous ? LeftOutRow::Reason::ambiguousNumber
        : c.number  ? LeftOutRow::Reason::tooManyDecimals
                    : LeftOutRow::Reason::notANumber;
    EXPECT_EQ(refused, (LeftOutRow{4, reason, "Çmimi", c.text})) << c.text;
  }
}

// Whole cents only, but a computed value written in full binary precision
// (nine decimals or more, as no one types) is rounded to cents.
TEST(ParseImportedAmount, TakesOnlyWholeCents) {
  const QList<std::pair<QString, std::optional<double>>> cases{
      {"1.234,56", 1234.56},
      {"12,50", 12.5},
      {"-0.40", -0.4},
      {"1.234", {}},
      {"0,001", {}},
      {"12,34567891", {}},
      {"952.38095238095241", 952.38},
      {"-952,380952381", -952.38},
      {"847.45762711864404", 847.46},
      {"1e400", {}},
      {"=1+2", {}},
      {"abc", {}},
      {"", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseImportedAmount(text), value) << text.toStdString();
}

// A negative as banks write it: in brackets, or with its minus behind.
TEST(ParseImportedNumber, ReadsNegativesAsBanksWriteThem) {
  const QList<std::pair<QString, std::optional<double>>> cases{
      {"(1.200,00)", -1200},  {"1.200,00-", -1200}, {"( 12,50 € )", -12.5}, {"7-", -7},
      {"(1,234.56)", -1234.56}, {"(-5)", {}},        {"-5-", {}},           {"()", {}},
      {"-", {}},              {"(5", {}},           {"5)", {}},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(parseImportedNumber(text), value) << text.toStdString();
    EXPECT_EQ(parseImportedAmount(text), value) << text.toStdString();
  }
  EXPECT_TRUE(isAmbiguousNumber("(1.500)"));
  EXPECT_TRUE(isAmbiguousNumber("1.500-"));
}

TEST(ParseImportedPrice, TakesFourDecimalsAtMost) {
  const QList<std::pair<QString, std::optional<double>>> cases{
      {"0,0675", 0.0675}, {"1,1017", 1.1017}, {"1.250,5", 1250.5}, {"12", 12},   {"0,06755", {}},
      {"1.1016949152542375", 1.1017},     {"0,067796610169", 0.0678},
      {"1.500", {}},      {"abc", {}},        {"", {}},            {"1e400", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseImportedPrice(text), value) << text.toStdString();
}

TEST(ParseImportedDate, ReadsDayFirstIsoAndSerialDatesAndRejectsImpossibleOnes) {
  const QDate march5(2024, 3, 5);
  const QList<std::pair<QString, std::optional<QDate>>> cases{
      {"5.3.2024", march5},
      {"05/03/24", march5},
      {" 2024-03-05 ", march5},
      {"2024-03-05T23:30:00Z", march5},
      {"2024-03-05 23:59:59.5+01:00", march5},
      {"2024-03-05T08:15", march5},
      // Impossible times are refused as impossible days are.
      {"2024-02-29T25:00:00", {}},
      {"2024-02-29T24:00:00", {}},
      {"2024-03-05T12:60:00", {}},
      {"2024-03-05T12:00:61", {}},
      {"2024-03-05Tnoon", {}},
      {"45292", QDate(2024, 1, 1)},
      {"29.02.2024", QDate(2024, 2, 29)},
      // Impossible days and months are errors, not the next month.
      {"31.02.2024", {}},
      {"29.02.2023", {}},
      {"1.13.2024", {}},
      {"0.1.2024", {}},
      {"2024-02-30", {}},
      {"19999", {}},
      {"5 mars 2024", {}},
      {"", {}},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(parseImportedDate(text), date) << text.toStdString();
}

}  // namespace
}  // namespace vt
