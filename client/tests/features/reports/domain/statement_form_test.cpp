/*
 * Covers statement forms that users can arrange themselves: reading and writing them as JSON,
 * evaluating them, editing their rows and copying them from a built-in statement. A form is a list
 * of rows in which lines fetch amounts by key and subtotals point at other rows by index.
 * Evaluation, moving and deleting all depend on those indexes staying right. The final tests cover
 * the report period presets and the balance check.
 */
#include "features/reports/domain/statement_form.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <limits>

#include "features/demo/domain/demo_seed.h"
#include "features/reports/domain/financial_statements.h"
#include "features/reports/domain/form_from_built_in.h"
#include "features/reports/domain/report_period.h"
#include "features/reports/domain/statement_caption.h"
#include "features/reports/domain/statement_form_edits.h"
#include "platform/l10n/app_l10n_en.h"

namespace vt {
namespace {

FormRow line(const char* source, bool subtract = false, double factor = 1.0) {
  return FormRow{.type = FormRowType::line, .caption = source, .source = source, .subtract = subtract,
                 .factor = factor};
}

FormRow subtotal(QList<int> sumOf, bool subtract = false, double factor = 1.0) {
  return FormRow{.type = FormRowType::subtotal, .subtract = subtract, .factor = factor, .sumOf = std::move(sumOf)};
}

TEST(StatementFormJson, ReadsLooseValuesAsWrittenAndRefusesWrongKinds) {
  // Loose values are tolerated in part: the unknown type "total" becomes a line, the text "true"
  // is not a boolean and leaves subtract false, and the index 1.9 is cut to 1. Values of the wrong
  // kind in other fields are refused further down.
  const FormRow read = FormRow::fromJson(
      Json::parse(R"({"type": "total", "caption": "A", "subtract": "true", "factor": 2, "sum_of": [1.9, 3]})"));
  EXPECT_EQ(read, (FormRow{.type = FormRowType::line, .caption = "A", .factor = 2.0, .sumOf = {1, 3}}));
  EXPECT_EQ(FormRow::fromJson(Json::object()).type, FormRowType::line);
  EXPECT_EQ(FormRow::fromJson(Json{{"type", 3}}).type, FormRowType::line);
  EXPECT_EQ(FormRow::fromJson(Json{{"type", "space"}}).type, FormRowType::space);

  const StatementForm bare = StatementForm::fromJson(Json{{"id", "f"}});
  EXPECT_EQ(bare, (StatementForm{.id = "f", .base = "is", .name = "", .rows = {}}));

  const StatementForm form{.id = "f", .base = "bs", .name = "Mine", .rows = {line("bsCash", true, 0.5), subtotal({0})}};
  // The form goes through text and back, so the comparison also covers how numbers such as 0.5 are
  // written and read.
  EXPECT_EQ(StatementForm::fromJson(Json::parse(form.toJson().dump())), form);
  EXPECT_EQ(form.toJson()["rows"][0].dump(),
            R"({"type":"line","caption":"bsCash","source":"bsCash","subtract":true,"factor":0.5,"sum_of":[]})");

  // The id is the one field without a default. The other cases hold a value of the wrong kind, or
  // a factor that is not finite, and one such row makes the whole form unreadable.
  const Json unreadable[] = {
      Json{{"base", "is"}},
      Json{{"id", 1}},
      Json{{"id", "f"}, {"name", 3}},
      Json{{"id", "f"}, {"rows", Json::array({1})}},
      Json{{"id", "f"}, {"rows", Json{{"type", "line"}}}},
      Json{{"id", "f"}, {"rows", Json::array({Json{{"factor", "2"}}})}},
      Json{{"id", "f"}, {"rows", Json::array({Json{{"factor", std::numeric_limits<double>::infinity()}}})}},
      Json{{"id", "f"}, {"rows", Json::array({Json{{"sum_of", Json::array({"1"})}}})}},
      Json{{"id", "f"}, {"rows", Json::array({Json{{"caption", 5}}})}},
  };
  for (const Json& json : unreadable) EXPECT_THROW(StatementForm::fromJson(json), StatementFormUnreadable) << json.dump();
}

TEST(StatementFormEvaluate, LinesAreSignedAndScaledAndSubtotalsAddOnlyRowsAbove) {
  const QHash<QString, AmountPair> values{{"a", {200, 100}}, {"b", {10, 5}}};
  const StatementForm form{.rows = {
                               line("a", true, 0.5),                 // 0: (-100, -50)
                               line("b"),                            // 1: (10, 5)
                               line("missing", true, 3),             // 2: (0, 0)
                               {.type = FormRowType::section},       // 3
                               subtotal({0, 1, 1, 4, 9, -1}, true, 3),  // 4: 0 + 1 twice, the rest skipped
                               subtotal({4, 1}),                     // 5: a subtotal and a line
                               subtotal({}),                         // 6
                               {.type = FormRowType::space},         // 7
                           }};
  // There is one result for each row, even for sections and spaces, so that indexes keep matching.
  // Row 4 is -100 + 10 + 10 = -80: its own subtract and factor of 3 are ignored, and so are its
  // references to itself, to row 9 and to row -1. Row 5 builds on it: -80 + 10 = -70.
  const QList<AmountPair> expected{{-100, -50}, {10, 5}, {0, 0}, {0, 0}, {-80, -40}, {-70, -35}, {0, 0}, {0, 0}};
  EXPECT_EQ(form.evaluate(values), expected);
  EXPECT_TRUE(StatementForm{}.evaluate(values).isEmpty());
}

TEST(StatementFormEdits, MovingAndDeletingKeepSubtotalsOnTheirRows) {
  const QList<FormRow> abs{line("a"), line("b"), subtotal({0, 1})};
  const QHash<QString, AmountPair> values{{"a", {1, 0}}, {"b", {2, 0}}};
  const QList<FormRow> moved = moveFormRow(abs, 1, -1);
  // The two lines change places and the references follow them, so {0, 1} becomes {1, 0} and the
  // sum stays 3.
  EXPECT_EQ(moved, (QList<FormRow>{line("b"), line("a"), subtotal({1, 0})}));
  EXPECT_EQ(StatementForm{.rows = moved}.evaluate(values).last(), (AmountPair{3, 0}));
  EXPECT_EQ(moveFormRow(abs, 0, -1), abs);
  EXPECT_EQ(moveFormRow(abs, 2, 1), abs);
  // A subtotal moved above a row it adds keeps the reference, which then
  // counts for nothing until it moves back.
  const QList<FormRow> subtotalUp = moveFormRow(abs, 2, -1);
  EXPECT_EQ(subtotalUp[1].sumOf, (QList<int>{0, 2}));
  EXPECT_EQ(StatementForm{.rows = subtotalUp}.evaluate(values)[1], (AmountPair{1, 0}));
  EXPECT_EQ(moveFormRow(subtotalUp, 1, 1), abs);

  // Deleting a row drops the references to it and lowers those to later rows by one, so {0, 1}
  // becomes {0} in both cases.
  EXPECT_EQ(deleteFormRow(abs, 0), (QList<FormRow>{line("b"), subtotal({0})}));
  EXPECT_EQ(deleteFormRow(abs, 1), (QList<FormRow>{line("a"), subtotal({0})}));

  // Adding an index sorts the list, and removing one takes out its duplicates too.
  EXPECT_EQ(toggledSum({3, 0}, 1, true), (QList<int>{0, 1, 3}));
  EXPECT_EQ(toggledSum({0, 1, 1}, 1, false), (QList<int>{0}));

  const std::optional<double> refused;
  // A comma works as the decimal sign, spaces around the number are ignored and empty text means
  // 1. Text that is no finite number is refused, and so is a factor outside -1000 to 1000, with
  // both ends still allowed.
  const std::pair<const char*, std::optional<double>> factors[] = {
      {"1,5", 1.5},     {"", 1.0},      {"abc", refused},   {" 2 ", 2.0},         {"-0.25", -0.25},
      {"1e400", refused}, {"nan", refused}, {"inf", refused}, {"1e308", refused}, {"-1e308", refused},
      {"1000", 1000.0}, {"-1000", -1000.0}, {"1000,01", refused}, {"-1000.5", refused}, {"1e-3", 0.001}};
  for (const auto& [text, value] : factors) EXPECT_EQ(parseFactor(text), value) << text;
  EXPECT_EQ(factorText(1), "1");
  // Whole factors are written with a decimal, except 1, which stays plain.
  EXPECT_EQ(factorText(2), "2.0");
  EXPECT_EQ(factorText(0.5), "0.5");
  EXPECT_EQ(factorText(0.1), "0.1");
}

QList<QPair<QString, int>> keysAndLevels(const QString& base, const QList<StatementLine>& lines) {
  QList<QPair<QString, int>> pairs;
  for (const StatementLine& each : lines) {
    // The level alone does not tell a balance sheet heading from other rows, so headings are found
    // by key and given their own level. The form builder relies on it to make sections.
    const bool heading = base == "bs" && balanceSheetHeadingKeys().contains(each.key);
    pairs.append({each.key, heading ? kFormHeadingLevel : each.level});
  }
  return pairs;
}

// A journal over the codes every statement line reads, in balanced entries of
// whole cents over two years.
QList<JournalEntry> generatedJournal() {
  static const char* codes[] = {"0200", "0900", "0100", "1300", "1200", "1500", "1000", "1100", "1600",
                                "2000", "2100", "2200", "2300", "2400", "2600", "3000", "3100", "3500",
                                "7000", "7600", "5010", "5100", "5200", "5300", "5400", "5500", "5600",
                                "5700", "5800", "5900", "5950"};
  // The fixed seed gives the same journal on each run, so a failure can be repeated.
  QRandomGenerator random(44);
  QList<JournalEntry> entries;
  for (int i = 0; i < 400; ++i) {
    // The upper bound is exclusive, so amounts run from 0.01 to 4999.99 in whole cents. Debit and
    // credit may draw the same code; such an entry cancels itself.
    const double amount = random.bounded(1, 500'000) / 100.0;
    const QString debit = codes[random.bounded(int(std::size(codes)))];
    const QString credit = codes[random.bounded(int(std::size(codes)))];
    entries.append(JournalEntry{.companyId = "c",
                                .date = QDate(2024, 1, 1).addDays(random.bounded(730)),
                                .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}}});
  }
  return entries;
}

// The "mine" copy of each statement, over the demonstration journal and a
// generated one, gives every total and subtotal of the statement with its
// sign; its subtracted lines show their amounts taken away.
TEST(StatementFormFromBuiltIn, TheCopyOfEachStatementGivesItsTotals) {
  const AppL10nEn l10n;
  const QDate today(2025, 6, 15);
  QList<JournalEntry> demo;
  for (const JournalEntry& entry : DemoSeed::journal(today))
    if (entry.companyId == demoTradeId) demo.append(entry);
  for (const auto& [name, journal, period] :
       {std::tuple{"demonstration", demo, Period::ofYear(2025)},
        std::tuple{"generated", generatedJournal(), Period{QDate(2025, 1, 1), QDate(2025, 9, 30)}}}) {
    const Balances balances(journal);
    const FinancialStatements::All all = FinancialStatements::all(balances, period);
    // Counts the totals compared, so that the loop cannot pass by skipping them.
    int checkedTotals = 0;
    for (const auto& [base, lines] : {std::pair{"is", all.income}, std::pair{"bs", all.balance},
                                      std::pair{"cf", all.cashFlow}, std::pair{"eq", all.equity}}) {
      QHash<QString, AmountPair> values;
      for (const StatementLine& each : lines) values.insert(each.key, {each.current, each.previous});
      const StatementForm form = formFromBuiltIn(l10n, base, keysAndLevels(base, lines), "Mine");
      // The loop below pairs form rows and statement lines by index, so a different count has to
      // stop the test here.
      ASSERT_EQ(form.rows.size(), lines.size()) << base;
      const QList<AmountPair> evaluated = form.evaluate(values);
      for (int i = 0; i < lines.size(); ++i) {
        const StatementLine& expected = lines[i];
        const FormRow& row = form.rows[i];
        // A subtracted line evaluates to the negative of the amount the statement shows, so the
        // expected value is turned the same way.
        const double sign = row.subtract ? -1.0 : 1.0;
        if (row.type == FormRowType::section) continue;
        // The tolerance stays under half a cent: rounding noise in the sums passes, a difference
        // of one cent does not.
        EXPECT_NEAR(evaluated[i].first, sign * expected.current, 0.004) << name << " " << expected.key.toStdString();
        EXPECT_NEAR(evaluated[i].second, sign * expected.previous, 0.004) << name << " " << expected.key.toStdString();
        if (expected.level != StatementLine::detail) {
          EXPECT_FALSE(row.subtract) << name << " " << expected.key.toStdString();
          ++checkedTotals;
        }
      }
    }
    // Every total and subtotal but the balance sheet's five headings.
    EXPECT_EQ(checkedTotals, 6 + 7 + 5 + 2) << name;
    // Guards against an empty comparison: if these rows were 0, a copy that lost them would still
    // agree with the statement.
    EXPECT_NE(all.income[13].current, 0.0) << name << ": the fixture has no operating expenses";
    EXPECT_NE(all.balance[13].current, 0.0) << name << ": the fixture moves no asset";
  }
}

TEST(StatementFormFromBuiltIn, HeadingsBecomeSectionsAndTheFormIsNamedAndNew) {
  const AppL10nEn l10n;
  // The rows of a statement do not depend on its amounts, so an empty journal is enough to get the
  // layout.
  const QList<StatementLine> lines = FinancialStatements::balanceSheet(Balances(), Period::ofYear(2025));
  const StatementForm form = formFromBuiltIn(l10n, "bs", keysAndLevels("bs", lines), "Statement of financial position (mine)");
  EXPECT_EQ(form.base, "bs");
  EXPECT_EQ(form.name, "Statement of financial position (mine)");
  EXPECT_FALSE(form.id.isEmpty());
  // Even with the same base a second copy gets another id, so the two can be kept side by side.
  EXPECT_NE(formFromBuiltIn(l10n, "bs", {}, "x").id, form.id);
  int sections = 0;
  for (const FormRow& row : form.rows) sections += row.type == FormRowType::section ? 1 : 0;
  EXPECT_EQ(sections, 5);
  EXPECT_EQ(form.rows[0].caption, statementCaption(l10n, "bsNonCurrentAssets"));
  // The net property is the sum of its two lines, counted once in the total.
  EXPECT_EQ(form.rows[3].type, FormRowType::subtotal);
  EXPECT_EQ(form.rows[3].sumOf, (QList<int>{1, 2}));
  // The total refers to the net row 3 and to row 4, not to rows 1 and 2 again, which would count
  // the property twice.
  EXPECT_EQ(form.rows[5].sumOf, (QList<int>{3, 4}));
  // A total it does not know adds the lines since the last heading.
  const StatementForm unknown =
      formFromBuiltIn(l10n, "x", {{"h", kFormHeadingLevel}, {"a", 2}, {"b", 2}, {"t", 0}}, "x");
  // The heading at row 0 starts the group, so the total at row 3 adds rows 1 and 2.
  EXPECT_EQ(unknown.rows[3].sumOf, (QList<int>{1, 2}));
}

TEST(ReportPeriod, PresetsOnADay) {
  struct Case {
    QDate today;
    ReportPreset preset;
    Period expected;
  };
  const Period picked{QDate(2025, 3, 3), QDate(2025, 3, 3)};
  // Presets cover whole calendar periods around the given day, not the time up to it, so 15 May
  // gives all of May and the full second quarter. A leap year gives February its 29th day. Custom
  // without a picked range falls back to the current year.
  const Case cases[] = {
      {{2025, 5, 15}, ReportPreset::month, {{2025, 5, 1}, {2025, 5, 31}}},
      {{2025, 5, 15}, ReportPreset::quarter, {{2025, 4, 1}, {2025, 6, 30}}},
      {{2025, 5, 15}, ReportPreset::year, {{2025, 1, 1}, {2025, 12, 31}}},
      {{2025, 5, 15}, ReportPreset::lastYear, {{2024, 1, 1}, {2024, 12, 31}}},
      {{2024, 2, 10}, ReportPreset::month, {{2024, 2, 1}, {2024, 2, 29}}},
      {{2025, 5, 15}, ReportPreset::custom, {{2025, 1, 1}, {2025, 12, 31}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(presetPeriod(c.preset, c.today), c.expected) << c.today.toString(Qt::ISODate).toStdString();
  EXPECT_EQ(presetPeriod(ReportPreset::custom, QDate(2025, 5, 15), picked), picked);
  // The month preset's comparison is the month before.
  EXPECT_EQ(presetPeriod(ReportPreset::month, QDate(2025, 5, 15)).previous(),
            (Period{{2025, 4, 1}, {2025, 4, 30}}));
}

TEST(ReportPeriod, TheBalanceCheckReportsACentAndNotLess) {
  const auto sheet = [](double assets, double sources) {
    // The comparison amounts, 7 and 0, differ on purpose: the check must look at the current
    // column alone.
    return QList<StatementLine>{{"bsAssetsTotal", assets, 7, StatementLine::total},
                                {"bsEquityLiabTotal", sources, 0, StatementLine::total}};
  };
  const BalanceCheck cent = balanceCheckOf(sheet(100.00, 100.01));
  EXPECT_FALSE(cent.ok);
  // The difference is assets less equity and liabilities, so a negative one means that the assets
  // are too low.
  EXPECT_DOUBLE_EQ(cent.difference, -0.01);
  // 0.4 of a cent is still balanced, and so is the tiny remainder that 0.1 + 0.2 leaves against
  // 0.3 in doubles.
  EXPECT_TRUE(balanceCheckOf(sheet(100.004, 100.0)).ok);
  EXPECT_TRUE(balanceCheckOf(sheet(0.1 + 0.2, 0.3)).ok);

  const JournalEntry manual{.companyId = "c", .date = QDate(2025, 1, 2),
                            .lines = {JournalLine{"1000", 5, 0, {}, {}}, JournalLine{"3000", 0, 5, {}, {}}}};
  // The copy differs from the manual entry in its source alone, which shows that the source, not
  // the accounts or amounts, decides what counts as opening data.
  JournalEntry opening = manual;
  opening.source = JournalSource::statement;
  EXPECT_FALSE(hasOpeningData(Balances({manual})));
  EXPECT_TRUE(hasOpeningData(Balances({manual, opening})));
}

}  // namespace
}  // namespace vt
