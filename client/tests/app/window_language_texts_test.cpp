#include <gtest/gtest.h>

#include <functional>

#include "app/app_modules.h"
#include "features/assistant/data/assistant_repository.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/fiscal/domain/atk_units.h"
#include "features/invoices/presentation/doc_type_label.h"
#include "features/items/domain/default_unit.h"
#include "features/workspace/workspace_texts.h"
#include "features/workspace/workspace_menus.h"
#include "navigation/module_registry.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

// The calendar's deadline of `code` in April 2026, when both advances are due.
QString calendarTitle(const char* code, const AppL10n& l10n) {
  for (bool corporate : {false, true})
    for (const Deadline& deadline : KosovoCalendar::forMonth(QDate(2026, 4, 1), true, true, corporate, true))
      if (deadline.code == QLatin1String(code)) return KosovoCalendar::title(deadline, l10n);
  return QStringLiteral("no deadline ") + QLatin1String(code);
}

QString clientTabLabel(const char* path, const AppL10n& l10n) {
  for (const ClientTabEntry& tab : *appModules()->list<ClientTabEntry>())
    if (tab.path == QLatin1String(path)) return tab.label.in(l10n);
  return QStringLiteral("no tab ") + QLatin1String(path);
}

QString localAnswer(const AppL10n& l10n) {
  const AssistantReply reply = waitFor(
      LocalAssistantRepository(lookupAppL10n(l10n.localeName())).send({}, QString(), QString()));
  const auto* text = reply.parts.isEmpty() ? nullptr : std::get_if<TextPart>(&reply.parts.front());
  return text ? text->text : QString();
}

// What a window shows in each of its three languages, none of it left in
// another language; counts past a thousand grouped as the language groups.
TEST(WindowLanguageTexts, EachLanguageShowsItsOwnWords) {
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
  for (const Row& row : rows) {
    for (const auto& [language, expected] : {std::pair{"en", row.en}, {"sq", row.sq}, {"sr", row.sr}}) {
      SCOPED_TRACE(std::string(row.what) + " in " + language);
      EXPECT_EQ(row.shown(*lookupAppL10n(QString::fromLatin1(language))), QString::fromUtf8(expected));
    }
  }
}

// The unit a new line or item starts with is the tax office's piece in
// every language, so a coupon reads it alike.
TEST(WindowLanguageTexts, ThePieceUnitIsAPieceOnTheCouponInEveryLanguage) {
  for (const char* language : {"en", "sq", "sr"})
    EXPECT_EQ(AtkUnits::codeFor(defaultUnit.in(*lookupAppL10n(QString::fromLatin1(language)))), "CP") << language;
}

}  // namespace
}  // namespace vt
