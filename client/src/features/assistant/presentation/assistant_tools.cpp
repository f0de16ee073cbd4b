/*
 * Carries out the assistant's tool calls and turns each outcome into a JSON result. A call enters
 * through AssistantTools::run, runTool puts a catch-all around it, and dispatch picks the function
 * by tool name. Tools that need consent share one order: read the input, resolve the company or
 * invoice, work out the effect, show it as a ToolProposal, and write or send after the user
 * confirms. Expected refusals return an object with an "error" key; exceptions get the same shape
 * in runTool. The host's container, l10n, isOpen and ask are used untested, so they must be set.
 */
#include "features/assistant/presentation/assistant_tools.h"

#include <QUrl>

#include "features/assistant/assistant_texts.h"
#include "features/assistant/domain/tool_input.h"
#include "features/assistant/domain/tool_rules.h"
#include "features/books/data/book_service.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/selected_company.h"
#include "features/declarations/domain/declaration_builder.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/invoices/data/invoice_mail.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoice_documents.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/reports/data/firm_balances.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/config/app_config.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/latest_list.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

namespace texts = assistant_texts::proposal;

// Json strings have to hold UTF-8, which is what toStdString() yields; Albanian and Serbian
// letters in names and messages pass through here on their way into a result.
std::string utf8(const QString& text) { return text.toStdString(); }
Json error(const QString& text) { return Json{{"error", utf8(text)}}; }

// Thrown where a tool cannot go on and has no plain refusal to return. It is caught in runTool,
// where errorMessage() makes the "error" text out of it.
class ToolFailure : public std::runtime_error {
 public:
  explicit ToolFailure(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Leaves archived companies out, so clientOf, findClient and invoiceOf treat an archived one as
// not there. The list is built anew from the provider on every call.
QList<Company> companiesOf(ProviderContainer& container) {
  QList<Company> open;
  for (const Company& company : container.read(firmCompaniesProvider))
    if (!company.isArchived) open << company;
  return open;
}

// The company a tool acts on: "office", a company of the office by id, or
// (for none) the selected company, else the office's own.
Future<std::optional<Company>> clientOf(AssistantToolHost host, QString clientId) {
  // The host and the id are taken by value because a coroutine can outlive its caller's arguments;
  // the copies live in the coroutine frame across each co_await.
  ProviderContainer& container = *host.container;
  if (clientId.isEmpty()) {
    // The selected company is returned as it is, without passing the archive filter that a company
    // named by id goes through below.
    if (std::optional<Company> selected = container.read(selectedCompanyProvider)) co_return selected;
    clientId = QStringLiteral("office");
  }
  // Reached both for an explicit "office" and for the fallback above. The word is tested before
  // the ids are searched, so it works as a reserved id.
  if (clientId == QLatin1String("office")) {
    Future<std::optional<Company>> office = ensureOfficeCompany(container);
    co_return co_await office;
  }
  for (const Company& company : companiesOf(container))
    if (company.id == clientId) co_return company;
  // An empty result means that the id is unknown or belongs to an archived company; callers answer
  // it with kNoClient.
  co_return std::nullopt;
}

// The text goes back as a tool result, so it also names the tool to call next, which returns the
// ids that clientOf accepts.
const QString kNoClient = QStringLiteral("client not found; call find_client first");

// Runs without consent because it only reads. The "id" of each match is the value the other tools
// take as "client_id", so it has to stay the raw company id.
Json findClient(AssistantToolHost host, const ToolInput& input) {
  const QList<Company> matches = matchingClients(companiesOf(*host.container), input.text("query"));
  // Starts as an explicit array so that no matches gives [] instead of null, which
  // ToolCard::describe relies on when it tests is_array().
  Json list = Json::array();
  for (const Company& company : matches) {
    list.push_back(Json{{"id", utf8(company.id)},
                        {"name", utf8(company.name)},
                        {"legal_form", utf8(company.legalForm)},
                        {"nui", utf8(company.nui)},
                        {"vat_registered", company.isVatRegistered}});
  }
  Json result{{"matches", std::move(list)}};
  if (matches.isEmpty()) result["note"] = "no client matches; list all with an empty query";
  return result;
}

// Checks the name against a fixed list before navigating, so a route outside that list cannot be
// reached from a tool call. A new page has to be added here, and below too if its route has
// another name.
Json openPage(AssistantToolHost host, const ToolInput& input) {
  static const QStringList kPages{QStringLiteral("board"),    QStringLiteral("client"),    QStringLiteral("declarations"),
                                  QStringLiteral("books"),    QStringLiteral("sales"),     QStringLiteral("purchases"),
                                  QStringLiteral("bank"),     QStringLiteral("payroll"),   QStringLiteral("rent"),
                                  QStringLiteral("assets"),   QStringLiteral("vat"),       QStringLiteral("reports"),
                                  QStringLiteral("deadlines"), QStringLiteral("clients"),  QStringLiteral("settings")};
  const QString page = input.text("page");
  if (!kPages.contains(page)) return error(QStringLiteral("unknown page"));
  // Two pages have route names that differ from the tool's own: "board" goes to "home" and
  // "clients" to "companies". Any other listed page, such as "vat", is its own route name.
  const QString route = page == QLatin1String("board")     ? QStringLiteral("home")
                        : page == QLatin1String("clients") ? QStringLiteral("companies")
                                                           : page;
  // goNamed may be left unset by the host, and an empty std::function throws when called, hence
  // the test. The result carries the page name from the call, not the route.
  if (host.isOpen() && host.goNamed) host.goNamed(route);
  return Json{{"opened", utf8(page)}};
}

// Asks the user through the host. A dialog that is already gone answers `closed` at once, so no
// question is put to a card nobody can see.
Future<ToolConsent> consent(AssistantToolHost host, ToolCallPart call, ToolProposal proposal) {
  if (!host.isOpen()) co_return ToolConsent::closed;
  Future<ToolConsent> answer = host.ask(call, proposal);
  co_return co_await answer;
}

// Turns an answer into the tool's final result, or into nothing when the user confirmed. Callers
// can therefore test and return in one line, and whatever follows that line runs with consent
// given.
std::optional<Json> refusal(ToolConsent answer) {
  if (answer == ToolConsent::declined) return error(QStringLiteral("declined by the user"));
  if (answer == ToolConsent::closed) return error(QStringLiteral("closed"));
  return std::nullopt;
}

// Builds the whole invoice in memory, shows it, and saves that same object after consent, so the
// number, lines and totals on the card are the ones that get stored. The readings before the
// question write no customer or invoice.
Future<Json> createInvoice(AssistantToolHost host, ToolCallPart call) {
  ProviderContainer& container = *host.container;
  const AppL10n& l10n = host.l10n();
  const ToolInput input(call.input);
  Future<std::optional<Company>> reading = clientOf(host, input.text("client_id"));
  const std::optional<Company> company = co_await reading;
  if (!company) co_return error(kNoClient);
  // Trimmed before the test, so a name made of spaces counts as missing and cannot become a new
  // customer.
  const QString customerName = input.text("customer_name").trimmed();
  if (customerName.isEmpty()) co_return error(QStringLiteral("customer_name is required"));
  const bool proforma = input.flag("proforma");
  // Every line is checked before anything is shown or stored.
  const Json lines = input.list("lines");
  if (lines.empty()) co_return error(QStringLiteral("at least one line is required"));
  // Whether the company is registered for VAT goes into each line, which is why the company has to
  // be resolved first. An exception from a line ends the tool before any proposal exists.
  std::vector<InvoiceLine> made;
  for (std::size_t i = 0; i < lines.size(); ++i)
    made.push_back(assistantLine(ToolInput::element(lines, i, "lines"), company->isVatRegistered));

  // The customer is looked up among this company's partners, not across the firm. A match is
  // reused with its stored data; otherwise a new partner is prepared below.
  Future<QList<Partner>> readPartners = firstValue(container.read(partnersRepositoryProvider)->watch(company->id));
  const QList<Partner> partners = co_await readPartners;
  const std::optional<Partner> existing = customerNamed(partners, customerName);
  Partner customer;
  if (existing) {
    customer = *existing;
  } else {
    // The id is made now because the invoice refers to it, yet the partner stays in memory until
    // the user confirms. A decline therefore leaves no stray customer behind.
    customer.id = newId();
    customer.companyId = company->id;
    customer.name = customerName;
    customer.kind = PartnerKind::customer;
  }
  // The company's existing invoices are needed to work out the next number, so they must be read
  // before `number` is set.
  Future<QList<Invoice>> readInvoices = firstValue(container.read(invoicesRepositoryProvider)->watch(company->id));
  const QList<Invoice> invoices = co_await readInvoices;

  Invoice invoice;
  invoice.companyId = company->id;
  invoice.kind = InvoiceKind::sale;
  invoice.number = assistantInvoiceNumber(invoices, proforma, company->invoicePrefix, QDate::currentDate().year());
  invoice.partnerId = customer.id;
  invoice.partnerName = customer.name;
  invoice.date = QDate::currentDate();
  // The term comes from the partner: with 15 days, an invoice of 20 January falls due on 4
  // February. A new customer has the default term of Partner.
  invoice.dueDate = invoice.date.addDays(customer.paymentTermDays);
  // A pro-forma stays a draft while an ordinary invoice is issued straight away; the intro text
  // and the extra proposal line about posting follow the same flag.
  invoice.status = proforma ? InvoiceStatus::draft : InvoiceStatus::issued;
  invoice.lines = made;
  invoice.note = input.text("note").trimmed();
  invoice.intro = proforma ? QStringLiteral("PRO-FATURË / OFERTË") : QString();

  ToolProposal proposal{.title = (proforma ? texts::proforma : texts::invoice).in(l10n) + QLatin1Char(' ') +
                                 invoice.number};
  proposal.lines << texts::client.in(l10n) + company->name
                 << (existing ? texts::customer : texts::newCustomer).in(l10n) + customer.name;
  // One row per invoice line, so the user confirms the single amounts and not just the totals. An
  // empty description shows as a dash, and an exempt line shows a text in place of a rate.
  for (const InvoiceLine& line : invoice.lines) {
    proposal.lines << QStringLiteral("%1 · %2 × %3 · %4")
                          .arg(line.description.isEmpty() ? QStringLiteral("—") : line.description)
                          .arg(line.quantity)
                          .arg(formatMoney(line.unitPrice),
                               line.vatRate == VatRate::exempt ? texts::withoutVat.in(l10n) : label(line.vatRate));
  }
  proposal.lines << texts::totals.in(l10n) + formatMoney(invoice.net()) + QStringLiteral(" + ") +
                        formatMoney(invoice.vat()) + QStringLiteral(" = ") + formatMoney(invoice.gross());
  if (!proforma) proposal.lines << texts::posts.in(l10n);
  Future<ToolConsent> asking = consent(host, call, proposal);
  if (const std::optional<Json> refused = refusal(co_await asking)) co_return *refused;

  // A new customer is stored before the invoice, because the invoice already carries the
  // customer's id. An existing partner is left untouched.
  if (!existing) {
    Future<void> stored = container.read(partnersRepositoryProvider)->upsert(customer);
    co_await stored;
  }
  // The editor's own road: the company's account mapping, payments, stock.
  // The mapping is read while the save runs, so it is kept listened to.
  const Subscription mapping = container.listen(accountMappingProvider, {});
  Future<bool> saving = container.notifier(invoicesControllerProvider).save(invoice);
  // The save reports failure as false, with the cause kept in the controller's state. It is thrown
  // as a ToolFailure so that it comes back as an error result and not as a created invoice.
  if (!co_await saving) {
    const AsyncValue<void>& state = container.read(invoicesControllerProvider);
    throw ToolFailure(state.hasError() ? errorMessage(state.error()) : QStringLiteral("the invoice was not saved"));
  }
  // ToolCard uses these keys: "invoice_id" and "company_id" feed its PDF and Open buttons, and
  // "number", "customer" and "gross" its detail line. Renaming one here must be matched there.
  co_return Json{{"invoice_id", utf8(invoice.id)},
                 {"company_id", utf8(company->id)},
                 {"number", utf8(invoice.number)},
                 {"client", utf8(company->name)},
                 {"customer", utf8(customer.name)},
                 {"proforma", proforma},
                 {"net", utf8(formatMoney(invoice.net()))},
                 {"vat", utf8(formatMoney(invoice.vat()))},
                 {"gross", utf8(formatMoney(invoice.gross()))}};
}

// Works out the kinds and the period, asks, and then leaves the making of the books to
// BookService. The year and the month are required; the kind is optional.
Future<Json> produceBook(AssistantToolHost host, ToolCallPart call) {
  const AppL10n& l10n = host.l10n();
  const ToolInput input(call.input);
  const int year = static_cast<int>(input.requiredNumber("year"));
  const int month = static_cast<int>(input.requiredNumber("month"));
  // Tested before the quarter is worked out and before the month goes into the period and to the
  // service, so both get a real month.
  if (month < 1 || month > 12) co_return error(QStringLiteral("month must be 1 to 12"));
  const bool quarterly = input.flag("quarterly");
  const QString kind = input.text("kind");
  // Anything other than "sales" or "purchases", including a missing kind, means both books, with
  // sales first.
  QList<BookKind> kinds;
  if (kind == QLatin1String("sales")) kinds << BookKind::sales;
  else if (kind == QLatin1String("purchases")) kinds << BookKind::purchases;
  else kinds << BookKind::sales << BookKind::purchases;
  Future<std::optional<Company>> reading = clientOf(host, input.text("client_id"));
  const std::optional<Company> company = co_await reading;
  if (!company) co_return error(kNoClient);

  // The period shown to the user. For May 2025 a quarterly book gives (5 - 1) / 3 + 1 = 2 in whole
  // numbers, so "2025-T2"; a monthly one pads the month to "2025-05".
  const QString period = quarterly ? QStringLiteral("%1-T%2").arg(year).arg((month - 1) / 3 + 1)
                                   : QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
  ToolProposal proposal{.title = texts::books.in(l10n) + QLatin1Char(' ') + period};
  proposal.lines << texts::client.in(l10n) + company->name;
  for (BookKind each : kinds)
    proposal.lines << (each == BookKind::sales ? texts::salesBook : texts::purchaseBook).in(l10n) +
                          QStringLiteral(" ") + period + texts::replaces.in(l10n);
  Future<ToolConsent> asking = consent(host, call, proposal);
  if (const std::optional<Json> refused = refusal(co_await asking)) co_return *refused;

  Future<QList<AtkBook>> producing = BookService::produce(*host.container, *company, kinds, month, quarterly, year);
  const QList<AtkBook> books = co_await producing;
  Json list = Json::array();
  for (const AtkBook& book : books) {
    list.push_back(Json{{"kind", utf8(toName(book.kind))},
                        {"period", utf8(book.period)},
                        {"rows", book.rowsCount},
                        {"total", utf8(formatMoney(book.total))}});
  }
  co_return Json{{"client", utf8(company->name)}, {"books", std::move(list)}};
}

// Gathers the firm's data, builds the declaration and shows its total before storing it. The
// object that is stored is the one the proposal was made from, with no second calculation after
// consent.
Future<Json> prepareDeclaration(AssistantToolHost host, ToolCallPart call) {
  ProviderContainer& container = *host.container;
  const AppL10n& l10n = host.l10n();
  const ToolInput input(call.input);
  const QString code = input.text("type");
  const int year = static_cast<int>(input.requiredNumber("year"));
  const int month = static_cast<int>(input.requiredNumber("month"));
  if (month < 1 || month > 12) co_return error(QStringLiteral("month must be 1 to 12"));
  Future<std::optional<Company>> reading = clientOf(host, input.text("client_id"));
  const std::optional<Company> company = co_await reading;
  if (!company) co_return error(kNoClient);
  // An unknown type ends the tool here, before the firm-wide lists are awaited.
  const std::optional<DeclarationType> type = fromCode(code);
  if (!type) co_return error(QStringLiteral("unknown declaration type"));

  // The lists are awaited one after another and cover the firm, not just this company. They reach
  // the builder unfiltered, together with the company they are wanted for.
  Future<QList<Invoice>> readInvoices = latestList(container, firmInvoicesProvider);
  const QList<Invoice> invoices = co_await readInvoices;
  Future<QList<Payslip>> readPayslips = latestList(container, firmPayslipsProvider);
  const QList<Payslip> payslips = co_await readPayslips;
  Future<QList<Employee>> readEmployees = latestList(container, firmEmployeesProvider);
  const QList<Employee> employees = co_await readEmployees;
  Future<QList<RentContract>> readRents = latestList(container, firmRentsProvider);
  const QList<RentContract> rents = co_await readRents;
  Future<QList<JournalEntry>> readJournal = latestList(container, firmJournalProvider);
  // The entries themselves are not used here. The wait is for the journal to arrive before the
  // balances are read on the next line.
  co_await readJournal;
  const AsyncValue<FirmBalances>& balances = container.read(firmBalancesProvider);
  // Without balances the declaration would rest on missing figures, so the tool stops: a stored
  // error is rethrown with its own message, and balances that have neither value nor error get a
  // ToolFailure.
  if (!balances.hasValue()) {
    if (balances.hasError()) std::rethrow_exception(balances.error());
    throw ToolFailure(QStringLiteral("the journal has not been read"));
  }
  // A presumptive-trade company declares at its own rate.
  DeclarationBuilder::Input facts{.balances = balances.valueOrNull()->all().value(company->id),
                                  .company = *company,
                                  .employees = employees,
                                  .invoices = invoices,
                                  .payslips = payslips,
                                  .rents = rents,
                                  .type = *type,
                                  .year = year,
                                  .month = month,
                                  .zero = company->declarationDefaults.zero,
                                  .zeroWages = company->declarationDefaults.zeroWages};
  // Set only when the company has such a rate; otherwise the builder's own default stays in place.
  if (const std::optional<double> rate = company->presumptiveRate()) facts.presumptiveRate = *rate;
  const Declaration declaration = DeclarationBuilder::build(facts);

  ToolProposal proposal{.title = texts::declaration.in(l10n) + QLatin1Char(' ') + codeOf(*type) + QLatin1Char(' ') +
                                 declaration.period};
  proposal.lines << texts::client.in(l10n) + company->name
                 << texts::due.in(l10n) + formatMoney(declaration.total) << texts::replacesDeclaration.in(l10n);
  Future<ToolConsent> asking = consent(host, call, proposal);
  if (const std::optional<Json> refused = refusal(co_await asking)) co_return *refused;

  Future<void> stored = container.read(declarationsRepositoryProvider)->upsert(declaration);
  co_await stored;
  // An explicit object, so a declaration without boxes gives {} and not null. The amounts are
  // formatted text, keyed by the box label.
  Json boxes = Json::object();
  for (const auto& [label, amount] : declaration.boxes) boxes[utf8(label)] = utf8(formatMoney(amount));
  co_return Json{{"client", utf8(company->name)},
                 {"type", utf8(codeOf(*type))},
                 {"period", utf8(declaration.period)},
                 {"boxes", std::move(boxes)},
                 {"total_due", utf8(formatMoney(declaration.total))}};
}

// An invoice together with what is needed to send it. The members are copies, so they stay valid
// across later waits; `partner` is empty when the invoice's partner is not among the company's
// partners.
struct Found {
  Invoice invoice;
  Company company;
  std::optional<Partner> partner;
};

// Finds an invoice by id across the firm, then its company and its partner. The e-mail and
// WhatsApp tools both start from it.
Future<std::optional<Found>> invoiceOf(AssistantToolHost host, QString invoiceId) {
  ProviderContainer& container = *host.container;
  Future<QList<Invoice>> readInvoices = latestList(container, firmInvoicesProvider);
  const QList<Invoice> invoices = co_await readInvoices;
  std::optional<Found> found;
  for (const Invoice& invoice : invoices) {
    if (invoice.id != invoiceId) continue;
    // The company is sought among the open ones, so an invoice of an archived company ends as not
    // found. The id is taken as unique: the search stops at the first match either way.
    for (const Company& company : companiesOf(container))
      if (company.id == invoice.companyId) found = Found{invoice, company, std::nullopt};
    break;
  }
  if (!found) co_return std::nullopt;
  // Partners are read per company, so this has to wait until the company is known. A missing
  // partner is no failure; the caller can still use an address or number given in the call.
  Future<QList<Partner>> readPartners = firstValue(container.read(partnersRepositoryProvider)->watch(found->company.id));
  for (const Partner& partner : co_await readPartners)
    if (partner.id == found->invoice.partnerId) found->partner = partner;
  co_return found;
}

// Used in error texts, where the partner may be missing.
QString customerOf(const Found& found) {
  return found.partner ? found.partner->name : QStringLiteral("the customer");
}

// Finds the invoice, settles the recipient, asks, stores a changed address, builds the PDF and
// then sends. The PDF comes last before sending, so a failure in building it means that no mail
// goes out.
Future<Json> sendEmail(AssistantToolHost host, ToolCallPart call) {
  ProviderContainer& container = *host.container;
  const ToolInput input(call.input);
  const QString to = input.text("to").trimmed();
  Future<std::optional<Found>> finding = invoiceOf(host, input.text("invoice_id"));
  const std::optional<Found> found = co_await finding;
  if (!found) co_return error(QStringLiteral("invoice not found; create it first"));
  // An address in the call wins over the partner's stored one. With neither, the empty text goes
  // into the address test below.
  const QString recipient = !to.isEmpty() ? to : found->partner ? found->partner->email : QString();
  // The address is tested before anything is stored or sent.
  if (!isMailAddress(recipient))
    co_return error(QStringLiteral("no email address for ") + customerOf(*found) + QStringLiteral("; ask the user for one"));
  const AppL10n& l10n = host.l10n();
  const Invoice& invoice = found->invoice;
  const Company& company = found->company;
  // When the recipient came from the partner, both sides are equal and nothing is stored. Without
  // a partner there is nowhere to keep the address, so it is used for this mail alone.
  const bool newAddress = found->partner && found->partner->email != recipient;
  ToolProposal proposal{.title = texts::mail.in(l10n) + QLatin1Char(' ') + invoice.number};
  proposal.lines << texts::recipient.in(l10n) + recipient;
  if (newAddress) proposal.lines << texts::storesAddress.in(l10n) + found->partner->name;
  Future<ToolConsent> asking = consent(host, call, proposal);
  if (const std::optional<Json> refused = refusal(co_await asking)) co_return *refused;
  // Consent may have been given and the dialog closed before this coroutine resumed, so its state
  // is looked at once more before the address is stored and the mail sent.
  if (!host.isOpen()) co_return error(QStringLiteral("closed"));

  if (newAddress) {
    Partner changed = *found->partner;
    changed.email = recipient;
    Future<void> stored = container.read(partnersRepositoryProvider)->upsert(changed);
    co_await stored;
  }
  Future<QByteArray> building = invoicePdfBytes(company, invoice, l10n, found->partner);
  const QByteArray pdf = co_await building;
  // Without an IBAN there is nothing to pay to, so the sentence is left empty and its place in the
  // letter is a blank line.
  const QString payment =
      company.iban.isEmpty()
          ? QString()
          : tr3(l10n, QStringLiteral("Payment to "), QStringLiteral("Pagesa në "), QStringLiteral("Uplata na ")) +
                company.bankName + QStringLiteral(", IBAN ") + company.iban + QLatin1Char('.');
  // Both values go into one arg() call, which replaces the markers in a single pass. A company
  // name containing something like "%1" is therefore not taken for a marker, as it could be with
  // chained calls.
  const QString subject = tr3(l10n, QStringLiteral("Invoice %1 from %2"), QStringLiteral("Fatura %1 nga %2"),
                              QStringLiteral("Faktura %1 od %2"))
                              .arg(invoice.number, company.name);
  const QString sentence =
      tr3(l10n, QStringLiteral("Please find attached invoice %1 of %2 for %3, due on %4."),
          QStringLiteral("Bashkangjitur gjeni faturën %1 të datës %2 në shumën %3, me afat pagese %4."),
          QStringLiteral("U prilogu je faktura %1 od %2 na iznos %3, sa rokom plaćanja %4."))
          .arg(invoice.number, formatDate(invoice.date), formatMoney(invoice.gross()), formatDate(invoice.dueDate));
  const QString message = QStringList{tr3(l10n, QStringLiteral("Hello,"), QStringLiteral("Përshëndetje,"),
                                          QStringLiteral("Poštovani,")),
                                      QString(), sentence, QString(), payment, QString(),
                                      tr3(l10n, QStringLiteral("Thank you,"), QStringLiteral("Faleminderit,"),
                                          QStringLiteral("Hvala,")),
                                      company.name}
                              .join(QLatin1Char('\n'));
  Future<void> sending = container.read(invoiceMailProvider)
                             ->send(QStringLiteral("Fatura-") + invoice.number + QStringLiteral(".pdf"), invoice.id,
                                    message, pdf, subject, recipient);
  co_await sending;
  co_return Json{{"sent_to", utf8(recipient)}, {"number", utf8(invoice.number)}};
}

// Follows sendEmail's order, but ends by handing a link to another application: the user sends the
// message there, and no PDF goes with it.
Future<Json> whatsApp(AssistantToolHost host, ToolCallPart call) {
  ProviderContainer& container = *host.container;
  const ToolInput input(call.input);
  const QString phone = input.text("phone").trimmed();
  Future<std::optional<Found>> finding = invoiceOf(host, input.text("invoice_id"));
  const std::optional<Found> found = co_await finding;
  if (!found) co_return error(QStringLiteral("invoice not found; create it first"));
  // As with mail, a number in the call wins over the partner's. chatPhoneDigits then gives the
  // digits for the link, or nothing, in which case the tool stops before asking.
  const QString number = !phone.isEmpty() ? phone : found->partner ? found->partner->phone : QString();
  const std::optional<QString> digits = chatPhoneDigits(number);
  if (!digits)
    co_return error(QStringLiteral("no phone number for ") + customerOf(*found) + QStringLiteral("; ask the user for one"));
  const AppL10n& l10n = host.l10n();
  const Invoice& invoice = found->invoice;
  // The test for an empty phone matters: a call without one would otherwise differ from the stored
  // number and overwrite it with nothing. The texts are compared, not the digits, so the same
  // number written with other spacing counts as new.
  const bool newPhone = !phone.isEmpty() && found->partner && found->partner->phone != phone;
  ToolProposal proposal{.title = texts::chat.in(l10n) + QLatin1Char(' ') + invoice.number};
  proposal.lines << texts::recipient.in(l10n) + QLatin1Char('+') + *digits;
  if (newPhone) proposal.lines << texts::storesPhone.in(l10n) + found->partner->name;
  Future<ToolConsent> asking = consent(host, call, proposal);
  if (const std::optional<Json> refused = refusal(co_await asking)) co_return *refused;

  if (newPhone) {
    Partner changed = *found->partner;
    changed.phone = phone;
    Future<void> stored = container.read(partnersRepositoryProvider)->upsert(changed);
    co_await stored;
  }
  const QString message = found->company.name + QStringLiteral(": fatura ") + invoice.number +
                          QStringLiteral(" e datës ") + formatDate(invoice.date) + QStringLiteral(", ") +
                          formatMoney(invoice.gross()) + QStringLiteral(", afati ") + formatDate(invoice.dueDate) +
                          QLatin1Char('.');
  // The message has to be percent-encoded, or an "&" or "#" in a company name would end the text
  // early; "A & B" becomes "A%20%26%20B". The encoded bytes are plain ASCII, so fromLatin1 loses
  // nothing.
  const QUrl link(AppConfig::chatLinkBase() + *digits + QStringLiteral("?text=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(message)));
  if (host.openUrl) host.openUrl(link);
  // The note tells the model that the file is not attached, so that its reply does not promise
  // otherwise.
  co_return Json{{"opened_whatsapp_to", "+" + utf8(*digits)},
                 {"note", "WhatsApp opened with the message; the PDF is attached by the user from the invoice page"}};
}

// Maps a tool name to its function. A new tool that changes something has to ask through consent()
// itself, since neither dispatch nor runTool asks on its behalf.
Future<Json> dispatch(AssistantToolHost host, ToolCallPart call) {
  const QString& name = call.name;
  if (name == QLatin1String("find_client")) co_return findClient(host, ToolInput(call.input));
  if (name == QLatin1String("open_page")) co_return openPage(host, ToolInput(call.input));
  // Only the chosen branch of the conditional is evaluated, so one tool starts. An unknown name
  // becomes a ready future holding an error, which lets both cases be awaited the same way.
  Future<Json> running = name == QLatin1String("create_invoice")        ? createInvoice(host, call)
                         : name == QLatin1String("produce_atk_book")    ? produceBook(host, call)
                         : name == QLatin1String("prepare_declaration") ? prepareDeclaration(host, call)
                         : name == QLatin1String("send_invoice_email")  ? sendEmail(host, call)
                         : name == QLatin1String("whatsapp_invoice")    ? whatsApp(host, call)
                                                                        : Future<Json>::value(error(
                                                                              QStringLiteral("unknown tool ") + name));
  co_return co_await running;
}

// Keeps the promise that a run does not fail: an exception from dispatch, whether thrown at once
// or while awaiting, is caught and becomes an "error" result for this call.
Future<ToolResultPart> runTool(AssistantToolHost host, ToolCallPart call) {
  Json result;
  try {
    Future<Json> running = dispatch(host, call);
    result = co_await running;
  } catch (...) {
    result = error(errorMessage(std::current_exception()));
  }
  // Worked out before `result` is moved into the part, since a moved-from value could no longer be
  // asked. The key alone decides, so a successful result must not contain "error".
  const bool failed = result.is_object() && result.contains("error");
  co_return ToolResultPart{.toolUseId = call.id, .name = call.name, .result = std::move(result), .isError = failed};
}

}  // namespace

// Names the two tools that act at once; any other name, even an unknown one, counts as needing
// consent. It only informs the caller: run() does not consult it, as the asking happens inside
// each tool.
bool AssistantTools::needsConsent(const QString& tool) {
  return tool != QLatin1String("find_client") && tool != QLatin1String("open_page");
}

// Hands over a copy of the host, so a running call does not depend on this object staying alive.
// The container behind the host's pointer must still outlive the call.
Future<ToolResultPart> AssistantTools::run(ToolCallPart call) { return runTool(host_, std::move(call)); }

}  // namespace vt
