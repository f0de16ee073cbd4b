/*
 * Runs the assistant's tools on the local backend with a scripted user, and checks both what they
 * return to the model and what they leave in the repositories. A call passes its input checks
 * first, then shows a proposal through the host's ask callback, and writes after a confirmation.
 * The fixture therefore records the questions, proposals, opened pages and links, while helpers
 * read invoices and partners straight from the store. Refused input must leave no trace in any of
 * them. Later tests cover delivery by mail and chat link, the card's language and a declaration's
 * tax rate.
 */
#include "features/assistant/presentation/assistant_tools.h"

#include <gtest/gtest.h>

#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/data/chats_repository.h"
#include "features/assistant/presentation/assistant_session.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/items/data/items_repository.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/locale_controller.h"
#include "platform/utils/money_format.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// Shared by the signed-in user's team and the companies' firm; if they differed, the firm-wide
// lists would not hold these companies.
const QString kFirm = QStringLiteral("firm-a");

// Companies of one firm on the local backend; every tool call's consent is
// answered by `consent`, and what the user was shown is kept.
class AssistantToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
    });
    auto companies = container->read(companiesRepositoryProvider);
    // Three companies for three situations: Alfa is registered for VAT, Beta is not, and Gone is
    // archived and must not be found by the tools.
    waitFor(companies->upsert({.id = "alfa", .firmId = kFirm, .name = "Alfa", .isVatRegistered = true}));
    waitFor(companies->upsert({.id = "beta", .firmId = kFirm, .name = "Beta", .isVatRegistered = false}));
    waitFor(companies->upsert(
        {.id = "gone", .firmId = kFirm, .name = "Gone", .isArchived = true}));
    // The subscriptions keep these lists and the invoices controller live between calls, so a tool
    // reads current values instead of a list still loading. The drain after them delivers the
    // first values.
    listening.push_back(container->listen(firmInvoicesProvider, {}));
    listening.push_back(container->listen(firmJournalProvider, {}));
    listening.push_back(container->listen(firmCompaniesProvider, {}));
    listening.push_back(container->listen(invoicesControllerProvider, {}));
    listening.push_back(container->listen(invoicesStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(itemsStreamProvider, {}));
    drainEvents();
  }

  // Built anew for each AssistantTools. The callbacks read the fixture's fields when they are
  // called, so a test can change consent or waiting between runs.
  AssistantToolHost host() {
    return {.container = container.get(),
            .l10n = [this]() -> const AppL10n& { return *container->read(appL10nProvider); },
            .isOpen = [this] { return open; },
            .goNamed = [this](const QString& name) { opened << name; },
            .ask =
                [this](const ToolCallPart& call, const ToolProposal& proposal) {
                  // The question is recorded before it is answered, so asked also counts the calls
                  // the user declined and those still waiting.
                  asked << call.name;
                  shown << proposal;
                  // With a completer set, the tool receives a future that stays open until the
                  // test completes it; otherwise the answer is there at once.
                  if (waiting) return waiting->future();
                  return Future<ToolConsent>::value(consent);
                },
            .openUrl = [this](const QUrl& link) { links << link; }};
  }

  // Each call gets its own AssistantTools, so anything one call passes on to the next has to go
  // through the store. The drain lets the live lists catch up with what was written before the
  // test goes on.
  ToolResultPart run(const char* name, Json input) {
    AssistantTools tools(host());
    ToolResultPart result = waitFor(tools.run(ToolCallPart{"t1", name, std::move(input)}));
    drainEvents();
    return result;
  }

  // Reads from the repository and not through the live lists, so an empty answer means that
  // nothing was stored.
  QList<Invoice> invoicesOf(const QString& company) {
    return waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch(company)));
  }
  QList<Partner> partnersOf(const QString& company) {
    return waitFor(firstValue(container->read(partnersRepositoryProvider)->watch(company)));
  }

  // Destroyed in reverse order: the subscriptions end before the container they listen to, and the
  // container before the preferences behind its store.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
  ToolConsent consent = ToolConsent::confirmed;
  bool open = true;
  QStringList asked, opened;
  QList<ToolProposal> shown;
  // When set, the user answers only when the test completes it.
  std::optional<Completer<ToolConsent>> waiting;
  QList<QUrl> links;
};

// One line priced 118 with VAT included and no quantity, which counts as 1. For Alfa that is 100
// net plus 18 VAT, for Beta 118 without VAT. The customer is not stored beforehand, so a confirmed
// call has to create one as well.
Json invoiceCall(const char* client = "alfa") {
  return Json{{"client_id", client},
              {"customer_name", "Drita"},
              {"lines", Json::array({Json{{"description", "Konsulencë"}, {"unit_price", 118},
                                          {"price_includes_vat", true}}})}};
}

TEST_F(AssistantToolsTest, AnInvoiceIsWrittenOnlyAfterConfirmAndPostsAsTheEditorsSave) {
  // Declining and closing the card are told apart in the error text, but neither may write. The
  // empty partner list matters as much as the empty invoice list: the new customer must not be
  // stored ahead of the consent.
  for (ToolConsent answer : {ToolConsent::declined, ToolConsent::closed}) {
    consent = answer;
    const ToolResultPart refused = run("create_invoice", invoiceCall());
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.result, (Json{{"error", answer == ToolConsent::declined ? "declined by the user" : "closed"}}));
  }
  EXPECT_TRUE(invoicesOf("alfa").isEmpty());
  EXPECT_TRUE(partnersOf("alfa").isEmpty());

  // Shown and waiting: nothing is written until the user confirms.
  waiting = Completer<ToolConsent>();
  // A named object, unlike the one in run, because the call is still in progress while the test
  // looks at the store.
  AssistantTools tools(host());
  Future<ToolResultPart> running = tools.run(ToolCallPart{"t1", "create_invoice", invoiceCall()});
  drainEvents();
  // Two refused calls and this one. The card is already shown, yet the store holds neither an
  // invoice nor a customer.
  EXPECT_EQ(asked.size(), 3);
  EXPECT_TRUE(invoicesOf("alfa").isEmpty());
  EXPECT_TRUE(partnersOf("alfa").isEmpty());
  // Completing the promise lets the suspended call go on to its writes; the test then waits for
  // its result.
  waiting->complete(ToolConsent::confirmed);
  waiting.reset();
  const ToolResultPart made = waitFor(running);
  drainEvents();
  ASSERT_FALSE(made.isError) << made.result.dump();
  // The call gives no date, so the number uses the current year, and as the company's first
  // invoice it ends in 001.
  EXPECT_EQ(made.result["number"], "F-" + std::to_string(QDate::currentDate().year()) + "-001");
  EXPECT_EQ(made.result["customer"], "Drita");
  EXPECT_EQ(made.result["proforma"], false);
  // The card showed the customer as new and the totals.
  EXPECT_TRUE(shown.last().lines.join('\n').contains("Drita"));
  // The card shows the total with VAT, 118, while the stored line below holds the net price, 118 /
  // 1.18 = 100.
  EXPECT_TRUE(shown.last().lines.join('\n').contains(formatMoney(118)));

  const QList<Invoice> stored = invoicesOf("alfa");
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].status, InvoiceStatus::issued);
  EXPECT_DOUBLE_EQ(stored[0].lines[0].unitPrice, 100);
  const QList<JournalEntry> journal =
      waitFor(firstValue(container->read(journalRepositoryProvider)->watch(QStringLiteral("alfa"))));
  ASSERT_EQ(journal.size(), 1);
  // The journal entry's id is derived from the invoice's id, which ties the two together; one
  // invoice leads to one entry.
  EXPECT_EQ(journal[0].id, "je-inv-" + stored[0].id);
  // A second call finds the customer it made.
  run("create_invoice", invoiceCall());
  EXPECT_EQ(partnersOf("alfa").size(), 1);
}

// Beta charges no VAT: the confirm card names its lines' rate in the
// language the assistant speaks.
TEST_F(AssistantToolsTest, TheConfirmCardNamesALineWithoutVatInTheActiveLanguage) {
  // Declining is enough here, because the card is shown before the answer is taken, and no
  // invoices pile up over the three languages.
  consent = ToolConsent::declined;
  for (const auto& [language, rate] : {std::pair{"en", "No VAT"}, {"sq", "Pa TVSH"}, {"sr", "Bez PDV"}}) {
    // Changed through the controller between calls; the host's l10n callback reads the provider
    // each time, so the next card is already in the new language.
    waitFor(container->notifier(localeControllerProvider).set(QString::fromUtf8(language)));
    run("create_invoice", invoiceCall("beta"));
    ASSERT_FALSE(shown.isEmpty());
    // The description picks out the one card line that belongs to the invoice line, and the rate
    // is expected at its very end.
    const QStringList line = shown.last().lines.filter("Konsulencë");
    ASSERT_EQ(line.size(), 1) << language;
    EXPECT_TRUE(line[0].endsWith(QStringLiteral(" · ") + QString::fromUtf8(rate))) << line[0].toStdString();
  }
}

TEST_F(AssistantToolsTest, ChecksInputsAndFindsOnlyTheOfficesOpenCompanies) {
  struct Case {
    const char* name;
    const char* tool;
    Json input;
    std::string error;
  };
  // Each input has a flaw that must be found before the user is asked. In the "no customer" row
  // the lines are missing too, which shows that the customer is checked first, and that a name of
  // blanks counts as missing. Page names are matched with their case, so "Board" is unknown.
  const Case cases[] = {
      {"a quantity as text", "create_invoice",
       Json{{"client_id", "alfa"}, {"customer_name", "D"}, {"lines", Json::array({Json{{"quantity", "2"}}})}},
       "\"quantity\" must be a number"},
      {"no lines", "create_invoice", Json{{"client_id", "alfa"}, {"customer_name", "D"}},
       "at least one line is required"},
      {"no customer", "create_invoice", Json{{"client_id", "alfa"}, {"customer_name", "  "}},
       "customer_name is required"},
      {"an archived client", "create_invoice", invoiceCall("gone"), "client not found; call find_client first"},
      {"no year", "produce_atk_book", Json{{"client_id", "alfa"}, {"month", 5}}, "\"year\" is required"},
      {"an unknown type", "prepare_declaration",
       Json{{"client_id", "alfa"}, {"type", "XX"}, {"year", 2025}, {"month", 5}}, "unknown declaration type"},
      {"a capital page", "open_page", Json{{"page", "Board"}}, "unknown page"},
      {"an unknown tool", "dance", Json::object(), "unknown tool dance"},
      {"an unknown invoice", "send_invoice_email", Json{{"invoice_id", "nope"}}, "invoice not found; create it first"},
  };
  for (const Case& c : cases) {
    const ToolResultPart result = run(c.tool, c.input);
    EXPECT_TRUE(result.isError) << c.name;
    EXPECT_EQ(result.result.value("error", ""), c.error) << c.name;
  }
  // No row reached the confirm card, and none left a customer behind.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(partnersOf("alfa").isEmpty());

  // An empty query lists the open companies: Alfa and Beta, without the archived Gone, so two.
  const ToolResultPart found = run("find_client", Json{{"query", ""}});
  EXPECT_EQ(found.result["matches"].size(), 2u);
  EXPECT_EQ(run("find_client", Json{{"query", "zzz"}}).result["note"], "no client matches; list all with an empty query");
  // The model's word for a page and the route name can differ: "clients" opens the route
  // "companies", but the result repeats the word the model used.
  EXPECT_EQ(run("open_page", Json{{"page", "clients"}}).result, (Json{{"opened", "clients"}}));
  EXPECT_EQ(opened, QStringList{"companies"});
}

TEST_F(AssistantToolsTest, DeliveryChecksTheAddressOrPhoneBeforeStoringIt) {
  const ToolResultPart made = run("create_invoice", invoiceCall());
  const QString invoiceId = QString::fromStdString(made.result["invoice_id"].get<std::string>());
  // Making the invoice asked for consent too; clearing that lets the check below speak for the two
  // delivery calls alone.
  asked.clear();

  // This address has no dot after the sign, and the phone number below has eight digits without a
  // leading zero. Both count as having none, so the error tells the model to ask the user, and no
  // card appears.
  const ToolResultPart bad = run("send_invoice_email", Json{{"invoice_id", invoiceId.toStdString()}, {"to", "drita@x"}});
  EXPECT_EQ(bad.result["error"], "no email address for Drita; ask the user for one");
  EXPECT_EQ(run("whatsapp_invoice", Json{{"invoice_id", invoiceId.toStdString()}, {"phone", "1234 5678"}}).result["error"],
            "no phone number for Drita; ask the user for one");
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(partnersOf("alfa").value(0).email, "");

  // A valid address now reaches the card, but after a refusal the partner's email must still be
  // empty: consent covers storing the address as well as sending.
  consent = ToolConsent::declined;
  run("send_invoice_email", Json{{"invoice_id", invoiceId.toStdString()}, {"to", "drita@beta.com"}});
  EXPECT_EQ(partnersOf("alfa").value(0).email, "");
  consent = ToolConsent::confirmed;
  const ToolResultPart sent = run("send_invoice_email", Json{{"invoice_id", invoiceId.toStdString()}, {"to", "drita@beta.com"}});
  ASSERT_FALSE(sent.isError) << sent.result.dump();
  EXPECT_EQ(sent.result["sent_to"], "drita@beta.com");
  // Once confirmed, the address is kept with the customer.
  EXPECT_EQ(partnersOf("alfa").value(0).email, "drita@beta.com");

  const ToolResultPart chat = run("whatsapp_invoice", Json{{"invoice_id", invoiceId.toStdString()}, {"phone", "0 44 123 456"}});
  // Three forms of one number: the result shows it with a plus sign, the link uses bare digits,
  // and the partner keeps it as typed, "0 44 123 456". The leading zero turned into 383 for the
  // first two.
  EXPECT_EQ(chat.result["opened_whatsapp_to"], "+38344123456");
  ASSERT_EQ(links.size(), 1);
  EXPECT_TRUE(links[0].toString().contains("38344123456?text="));
  EXPECT_EQ(partnersOf("alfa").value(0).phone, "0 44 123 456");
}

// The chat link's base address comes from VANTOREL_CHAT_LINK_BASE, with or
// without its closing slash, and falls back to the public service.
TEST_F(AssistantToolsTest, TheChatLinkStartsWithTheConfiguredBase) {
  // The environment belongs to the whole process, so the value is put back at the end for the
  // tests that follow.
  const QByteArray saved = qgetenv("VANTOREL_CHAT_LINK_BASE");
  // Asked separately because qgetenv returns an empty array both for an unset variable and for one
  // set to nothing.
  const bool wasSet = qEnvironmentVariableIsSet("VANTOREL_CHAT_LINK_BASE");
  const ToolResultPart made = run("create_invoice", invoiceCall());
  const std::string invoiceId = made.result["invoice_id"].get<std::string>();
  struct Case {
    const char* base;  // nullptr: not set
    QString link;
  };
  // The first row leaves the variable unset, the second base ends in a slash and the third
  // doesn't. The digits must follow exactly one slash in each case, so it is added where missing
  // and not doubled.
  const Case cases[] = {
      {nullptr, QStringLiteral("https://wa.me/38344123456?text=")},
      {"https://chat.office.example/send/", QStringLiteral("https://chat.office.example/send/38344123456?text=")},
      {"http://127.0.0.1:8088/c", QStringLiteral("http://127.0.0.1:8088/c/38344123456?text=")},
  };
  for (const Case& c : cases) {
    if (c.base) qputenv("VANTOREL_CHAT_LINK_BASE", c.base);
    else qunsetenv("VANTOREL_CHAT_LINK_BASE");
    // Cleared in each round, so the size check proves that this call opened exactly one link.
    links.clear();
    const ToolResultPart chat = run("whatsapp_invoice", Json{{"invoice_id", invoiceId}, {"phone", "044 123 456"}});
    ASSERT_FALSE(chat.isError) << chat.result.dump();
    ASSERT_EQ(links.size(), 1) << c.link.toStdString();
    // Just the start is compared; the message text after "text=" is left open.
    EXPECT_TRUE(links[0].toString().startsWith(c.link)) << links[0].toString().toStdString();
  }
  if (wasSet) qputenv("VANTOREL_CHAT_LINK_BASE", saved);
  else qunsetenv("VANTOREL_CHAT_LINK_BASE");
}

TEST_F(AssistantToolsTest, APresumptiveTradeCompanyDeclaresItsTurnoverAtThreePercent) {
  // Added on top of the fixture's companies, since the tax regime is what this test turns on.
  waitFor(container->read(companiesRepositoryProvider)
              ->upsert({.id = "shop", .firmId = kFirm, .name = "Dyqani", .taxRegime = TaxRegime::presumptiveTrade}));
  // Saved straight through the repository as an issued sale dated 10 March 2025, so it falls
  // within month 3 of the declaration. The line is exempt, so the turnover is 1000.
  waitFor(container->read(invoicesRepositoryProvider)
              ->save(Invoice{.companyId = "shop",
                             .kind = InvoiceKind::sale,
                             .number = "F-2025-001",
                             .date = QDate(2025, 3, 10),
                             .dueDate = QDate(2025, 4, 10),
                             .status = InvoiceStatus::issued,
                             .lines = {InvoiceLine{.quantity = 1, .unitPrice = 1000, .vatRate = VatRate::exempt}}}));
  // Lets the live invoice and company lists take in the new records before the tool reads them.
  drainEvents();
  const ToolResultPart result =
      run("prepare_declaration", Json{{"client_id", "shop"}, {"type", "IL"}, {"year", 2025}, {"month", 3}});
  ASSERT_FALSE(result.isError) << result.result.dump();
  const QList<Declaration> stored = waitFor(firstValue(container->read(declarationsRepositoryProvider)->watch("shop")));
  ASSERT_EQ(stored.size(), 1);
  // Even after consent the declaration is stored as a draft, not as filed.
  EXPECT_EQ(stored[0].status, DeclarationStatus::draft);
  // The rate box: 3 %, not the builder's default 9 %.
  EXPECT_EQ(result.result["boxes"]["Norma (%)"], "3,00\u00a0€") << result.result.dump();
}

}  // namespace
}  // namespace vt
