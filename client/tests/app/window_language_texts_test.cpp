/*
 * Checks the words shown in the English, Albanian and Serbian windows, across many features at
 * once. Two table-driven tests hold rows of a name and a function from a language's texts to the
 * shown string: the first compares exact wording, the second searches longer texts for traces of
 * Albanian and for law numbers that must survive translation. The helpers above each table fetch
 * one string from a calendar, a tab list, an assistant or a widget. A last test ties the default
 * unit's wording to the code printed on coupons.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "app/app_modules.h"
#include "features/assistant/data/assistant_repository.h"
#include "features/compliance/presentation/finding_card.h"
#include "features/compliance/presentation/issue_text.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/fiscal/presentation/coupon_texts.h"
#include "features/invoices/presentation/editor/invoice_line_editor.h"
#include "features/fiscal/domain/atk_units.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/items/domain/default_unit.h"
#include "features/rentacar/presentation/rent_law_card.h"
#include "features/rentacar/presentation/vehicle_form.h"
#include "features/rentacar/rentacar_texts.h"
#include "features/workspace/workspace_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

// The calendar's deadline of `code` in April 2026, when both advances are due.
QString calendarTitle(const char* code, const AppL10n& l10n) {
  // Builds the month's list with the corporate flag off and then on, so a deadline found under
  // only one setting is still reached; the first match wins.
  for (bool corporate : {false, true})
    for (const Deadline& deadline : KosovoCalendar::forMonth(QDate(2026, 4, 1), true, true, corporate, true))
      if (deadline.code == QLatin1String(code)) return KosovoCalendar::title(deadline, l10n);
  // Returned instead of an empty string so that a missing code fails the comparison with its own
  // name in the message.
  return QStringLiteral("no deadline ") + QLatin1String(code);
}

// Looks the tab up by its exact path among the registered modules, so the label tested is the one
// the program registers.
QString clientTabLabel(const char* path, const AppL10n& l10n) {
  for (const ClientTabEntry& tab : *appModules()->list<ClientTabEntry>())
    if (tab.path == QLatin1String(path)) return tab.label.in(l10n);
  return QStringLiteral("no tab ") + QLatin1String(path);
}

QString localAnswer(const AppL10n& l10n) {
  // The row receives a plain reference, so the same language is looked up again by its locale name
  // to get what the repository's constructor takes.
  const AssistantReply reply = waitFor(
      LocalAssistantRepository(lookupAppL10n(l10n.localeName())).send({}, QString(), QString()));
  // A reply with no parts, or whose first part is not text, comes out as an empty string and so
  // fails the row.
  const auto* text = reply.parts.isEmpty() ? nullptr : std::get_if<TextPart>(&reply.parts.front());
  return text ? text->text : QString();
}

// What a window shows in each of its three languages, none of it left in
// another language; counts past a thousand grouped as the language groups.
TEST(WindowLanguageTexts, EachLanguageShowsItsOwnWords) {
  // The text is produced by a function, not stored, because each row is run once per language with
  // that language's texts.
  struct Row {
    const char* what;
    std::function<QString(const AppL10n&)> shown;
    const char* en;
    const char* sq;
    const char* sr;
  };
  const Row rows[] = {
      {"a document type's chip", [](const AppL10n& l) { return docTypeLabel(DocType::saleCash, l); }, "Cash sale",
       "Shitja me të gatshme", "Gotovinska prodaja"},
      {"a new line's unit", [](const AppL10n& l) { return defaultUnit.in(l); }, "pcs", "copë", "kom"},
      {"the payroll deadline", [](const AppL10n& l) { return calendarTitle("WM", l); },
       "Payroll tax and contributions (WM/CM)", "Tatimi në paga dhe kontributet (WM/CM)",
       "Porez na zarade i doprinosi (WM/CM)"},
      {"the income tax advance", [](const AppL10n& l) { return calendarTitle("IL", l); },
       "Personal income tax advance (IL)", "Pagesa paraprake e tatimit në të ardhura (IL)",
       "Akontacija poreza na dohodak (IL)"},
      {"the local assistant's answer", localAnswer,
       "The Accountant works in the online version, with the office's account. This is the demonstration without a "
       "model.",
       "Kontabilisti punon në versionin online, me llogarinë e zyrës. Këtu është demonstrimi pa model.",
       "Računovođa radi u onlajn verziji, sa nalogom kancelarije. Ovo je demonstracija bez modela."},
      {"a count of rows", [](const AppL10n& l) { return workspace_texts::client_page::rows.of(l, 199000); }, "199,000 rows",
       "199\u00A0000 rreshta", "199.000 redova"},
      {"the account card's client tab", [](const AppL10n& l) { return clientTabLabel("/kartelat", l); },
       "Account card", "Kartela e llogarisë", "Kartica računa"},
  };
  // Seven rows in three languages make 21 comparisons; the trace names the row and language, as
  // the expectation itself would show only two strings.
  for (const Row& row : rows) {
    for (const auto& [language, expected] : {std::pair{"en", row.en}, {"sq", row.sq}, {"sr", row.sr}}) {
      SCOPED_TRACE(std::string(row.what) + " in " + language);
      EXPECT_EQ(row.shown(*lookupAppL10n(QString::fromLatin1(language))), QString::fromUtf8(expected));
    }
  }
}

// Every label's text under `widget`, joined.
QString labelsOf(QWidget* widget) {
  // Takes ownership, so callers pass a freshly made widget and it is deleted with its labels once
  // the texts are copied out.
  std::unique_ptr<QWidget> owned(widget);
  QStringList texts;
  for (const QLabel* label : widget->findChildren<QLabel*>()) texts << label->text();
  return texts.join(QLatin1Char('\n'));
}

// What gives an Albanian sentence away: its letters, its short words and
// how it names laws and articles.
bool readsAlbanian(const QString& text) {
  // With Unicode properties on, \b treats letters such as š as part of a word; without them a
  // short word could match inside a longer Serbian one. Matching is case-sensitive, so "Pa"
  // opening an Albanian sentence counts while the ordinary Serbian word "pa" does not.
  static const QRegularExpression albanian(
      QStringLiteral("[ëËçÇ]|\\b(për|dhe|nuk|neni|nenet|nr|Ligji|Vendimi|Kësti|Pa)\\b"),
      QRegularExpression::UseUnicodePropertiesOption);
  return albanian.match(text).hasMatch();
}

// Twelve monthly parts, no down payment.
TaxAgreement agreement() {
  TaxAgreement made{.id = "a1", .signedOn = QDate(2026, 1, 10), .total = 1200, .months = 12,
                    .firstDue = QDate(2026, 2, 15)};
  // The total and the number of months are repeated from the fields above and have to change
  // together with them, or the parts would no longer belong to this agreement.
  made.instalments = TaxAgreement::schedule(1200, 0, 12, made.firstDue, made.signedOn);
  return made;
}

// Notes, laws and choices of several features in English and Serbian
// windows: no Albanian sentence left in them, and a law still named by its
// number. The Albanian window keeps its own sentence.
TEST(WindowLanguageTexts, LawsNotesAndChoicesSpeakTheWindowsLanguage) {
  struct Row {
    const char* what;
    std::function<QString(const AppL10n&)> shown;
    // Pieces that must appear in both the English and the Serbian text. An empty list leaves only
    // the check for Albanian.
    QStringList kept;
  };
  const Row rows[] = {
      {"the rent-a-car law card", [](const AppL10n& l) { return labelsOf(new RentLawCard(l)); },
       {"11/2023", "04/L-077", "05/L-037", "06/L-105", "08/L-257"}},
      {"the rental editor's law", [](const AppL10n& l) { return rentacar_texts::editorLaw.in(l); },
       {"11/2023", "04/L-077"}},
      {"the vehicle sale's note", [](const AppL10n& l) { return rentacar_texts::saleLaw.in(l); },
       {"05/L-037", "06/L-105", "08/L-257"}},
      {"the cancellation coupon's note", [](const AppL10n& l) { return coupon_texts::legalNote.in(l); },
       {"01/2026", "25.11"}},
      {"the minimum wage finding",
       [](const AppL10n& l) {
         // The card is built just for this call; labelsOf deletes it.
         return labelsOf(findingCard(l, {.kind = IssueKind::belowMinimumWage, .detail = "Ana", .amount = 300}, {}));
       },
       {"10/273"}},
      {"the cash payment finding",
       [](const AppL10n& l) {
         return labelsOf(findingCard(l, {.kind = IssueKind::cashOver500, .detail = "B-1", .amount = 400}, {}));
       },
       {"08/L-257"}},
      {"the buyer's number finding",
       [](const AppL10n& l) {
         return labelsOf(findingCard(l, {.kind = IssueKind::invoiceMissingBuyerId, .detail = "F-1"}, {}));
       },
       {"05/L-037"}},
      {"an overdue instalment's finding",
       [](const AppL10n& l) {
         const TaxAgreement signed_ = agreement();
         // Indexes start at zero, so at(2) is the third of twelve parts, which the finding must
         // show as "3/12".
         const Instalment third = signed_.instalments.at(2);
         return labelsOf(findingCard(
             l, {.kind = IssueKind::taxInstalmentOverdue, .detail = instalmentReference(third, signed_)}, {}));
       },
       {"3/12", "08/L-257"}},
      {"an instalment's deadline",
       [](const AppL10n& l) { return KosovoCalendar::title(agreement().deadlines().at(2), l); }, {"3/12"}},
      {"the fuel and gearbox choices",
       [](const AppL10n& l) {
         QStringList shown;
         // Runs through every fuel and gearbox offered, so a choice added without a translation
         // that reads as Albanian fails this row.
         for (const QString& choice : VehicleFields::fuels() + VehicleFields::gearboxes())
           shown << VehicleFields::shown(choice, l);
         return shown.join(QStringLiteral(", "));
       },
       {}},
      {"a delivery note's line, outside VAT",
       [](const AppL10n& l) {
         const InvoiceLine line{.description = "Mall", .quantity = 1, .unitPrice = 5, .vatRate = VatRate::exempt};
         InvoiceLineEditor editor(line, {}, {.sale = true, .vatEditable = false}, {}, {}, {}, l);
         // Reads the choice the line's VAT box shows, not the description, so the wording of the
         // sample line plays no part. The text is copied out before the editor on the stack is
         // destroyed.
         return editor.findChild<QComboBox*>("lineVat")->currentText();
       },
       {}},
  };
  for (const Row& row : rows) {
    // Only the two languages that must be free of Albanian; the Albanian window is checked after
    // this loop, the other way round.
    for (const char* language : {"en", "sr"}) {
      SCOPED_TRACE(std::string(row.what) + " in " + language);
      const QString shown = row.shown(*lookupAppL10n(QString::fromLatin1(language)));
      EXPECT_FALSE(readsAlbanian(shown)) << shown.toStdString();
      // Law numbers are compared as plain substrings, so the words around them may differ between
      // the languages.
      for (const QString& kept : row.kept) EXPECT_TRUE(shown.contains(kept)) << kept.toStdString();
    }
    SCOPED_TRACE(std::string(row.what) + " in sq");
    // Also proves the detector on each row: if the pattern missed a row's Albanian wording, the
    // English and Serbian checks above would pass without meaning anything.
    EXPECT_TRUE(readsAlbanian(row.shown(*lookupAppL10n(QStringLiteral("sq")))));
  }
}

// The unit a new line or item starts with is the tax office's piece in
// every language, so a coupon reads it alike.
TEST(WindowLanguageTexts, ThePieceUnitIsAPieceOnTheCouponInEveryLanguage) {
  // The wording differs, "pcs", "copë" and "kom", yet all three must map to the one code "CP".
  // Rewording the unit in one language therefore also requires the coupon's mapping to know the
  // new word.
  for (const char* language : {"en", "sq", "sr"})
    EXPECT_EQ(AtkUnits::codeFor(defaultUnit.in(*lookupAppL10n(QString::fromLatin1(language)))), "CP") << language;
}

}  // namespace
}  // namespace vt
