/*
 * Answers an assistant conversation by fixed rules in English, Albanian or Serbian, as content
 * blocks with a stop reason. `scriptedReply` looks at the last message: text from the user is
 * parsed into an intent and answered with a sentence or a tool call, while tool results alone are
 * summed up or lead to the next call. Invoices, books and declarations take two rounds when a
 * client is named or selected: `find_client` first, then the tool itself with the id found.
 * Nothing is kept between rounds, so each one works out the language, the request and the earlier
 * calls from the messages again.
 */
#include "assistant/scripted_responder.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string_view>
#include <vector>

#include "util/crypto.h"

namespace vts::assistant {

namespace {

enum class Lang { en, sq, sr };

// One sentence in the three languages. Placeholders are filled by position, so each translation
// must take its values in the same order.
struct Text3 {
  const char* en;
  const char* sq;
  const char* sr;
};

std::string in(Lang lang, const Text3& text) {
  switch (lang) {
    case Lang::sq:
      return text.sq;
    case Lang::sr:
      return text.sr;
    case Lang::en:
      break;
  }
  return text.en;
}

// `pattern` with every "{}" replaced by the next of `values`.
std::string fill(std::string pattern, const std::vector<std::string>& values) {
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = pattern.find("{}", at);
    if (at == std::string::npos) break;
    pattern.replace(at, 2, value);
    // The search goes on behind the inserted value, so a client's name that itself holds "{}" is
    // not filled again.
    at += value.size();
  }
  return pattern;
}

// Lower case for matching: ASCII and the capitals of Albanian and Serbian.
std::string lower(std::string text) {
  static const std::vector<std::pair<std::string, std::string>> letters = {
      {"Ë", "ë"}, {"Ç", "ç"}, {"Š", "š"}, {"Č", "č"},
      {"Ć", "ć"}, {"Ž", "ž"}, {"Đ", "đ"}};
  // In UTF-8 the bytes of the accented letters lie outside A to Z, so this loop leaves them to the
  // table.
  for (char& byte : text)
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  for (const auto& [upper, small] : letters) {
    for (std::size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at + small.size()))
      text.replace(at, upper.size(), small);
  }
  return text;
}

// Words are looked for as plain substrings: a stem such as "fatur" catches the inflected forms,
// and a word written with spaces around it matches whole words, provided the text was padded with
// a space at both ends.
bool hasAny(const std::string& text, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words)
    if (text.find(word) != std::string::npos) return true;
  return false;
}

int countOf(const std::string& text, std::initializer_list<std::string_view> words) {
  int count = 0;
  for (std::string_view word : words)
    if (text.find(word) != std::string::npos) ++count;
  return count;
}

// The language with strictly the most marker words wins; a tie, or no marker at all, gives
// English. "Krijo një faturë nga Alfa për Beta" scores five for Albanian ("ë", " nga ", " për ",
// "krijo", "fatur") and none for the others.
Lang languageOf(const std::string& text) {
  const std::string padded = " " + lower(text.substr(0, 2000)) + " ";
  const int sq = countOf(padded, {"ë", "ç", " nga ", " për ", "krijo", "fatur", "librat",
                                  "muaj", " kur ", "afat", "tvsh", "gjej", " hap ", "dërgo", "klientin"});
  const int sr = countOf(padded, {"š", "ć", "č", "đ", "ž", "napravi", "faktur",
                                  "knjig", " za ", " od ", "kada", " rok", "pdv", "otvori", "klijent"});
  const int en = countOf(padded, {" the ", " from ", " for ", "invoice", "create", " make ", "book", " when ",
                                  " open ", " send ", " find ", " of "});
  if (sq > sr && sq > en) return Lang::sq;
  if (sr > sq && sr > en) return Lang::sr;
  return Lang::en;
}

// Full stops, question and exclamation marks at the end go with the white space, so a name taken
// from the end of a sentence comes out bare. Text of nothing else gives "".
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n.?!");
  return last == std::string::npos || last < first ? std::string() : text.substr(first, last - first + 1);
}

// The match points into `text` instead of copying it, so `text` must outlive the result; a
// temporary string would leave the groups dangling. Case is ignored, which lets callers pass the
// text as typed and keep a name's capitals.
std::optional<std::smatch> search(const std::string& text, const char* pattern) {
  std::smatch match;
  if (std::regex_search(text, match, std::regex(pattern, std::regex::ECMAScript | std::regex::icase))) return match;
  return std::nullopt;
}

// An amount as people type it: "118", "118.50", "118,50", "1.234,56", "1,234.56".
std::optional<double> amountOf(std::string text) {
  std::string digits;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') digits += c;
  if (digits.empty() || digits.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  const auto comma = digits.rfind(',');
  const auto dot = digits.rfind('.');
  char decimal = '.';
  // The separator that comes last is the decimal one and the other kind is dropped: in "1.234,56"
  // the comma is behind the dot, so "1234.56" is read.
  if (comma != std::string::npos && (dot == std::string::npos || comma > dot)) decimal = ',';
  std::string plain;
  for (char c : digits) {
    if (c == decimal) plain += '.';
    else if (c != ',' && c != '.') plain += c;
  }
  return std::strtod(plain.c_str(), nullptr);
}

struct Month {
  int year;
  int month;
};

// Counts in months so that a step over the turn of the year carries: January 2025 less one is 2025
// * 12 + 0 - 1 = 24299, which gives year 2024 and remainder 11, so December.
Month shifted(Day today, int by) {
  int index = today.year * 12 + (today.month - 1) + by;
  return {index / 12, index % 12 + 1};
}

// The month a request names: "YYYY-MM", "MM/YYYY" or "MM.YYYY", this month,
// or (by default) the last one.
Month monthOf(const std::string& text, Day today) {
  if (auto match = search(text, R"((20\d\d)-(\d{1,2})\b)")) {
    const int month = std::stoi((*match)[2]);
    if (month >= 1 && month <= 12) return {std::stoi((*match)[1]), month};
  }
  // A full date works as well: in "15.03.2025" the day is passed over, since no year follows it
  // directly, and "03.2025" gives March. A month outside 1 to 12 is not taken.
  if (auto match = search(text, R"(\b(\d{1,2})[./](20\d\d)\b)")) {
    const int month = std::stoi((*match)[1]);
    if (month >= 1 && month <= 12) return {std::stoi((*match)[2]), month};
  }
  if (hasAny(lower(text), {"this month", "këtë muaj", "ovaj mesec", "ovog meseca"})) return shifted(today, 0);
  return shifted(today, -1);
}

enum class Intent { none, placeholders, vatDue, invoice, books, declaration, email, whatsapp, openPage, findClient };

// A parsed request. `tool` stays empty for intents answered with a sentence alone, and `input` may
// still lack what the conversation supplies later, such as the client's or the invoice's id.
struct Request {
  Intent intent = Intent::none;
  std::string tool;
  std::string client;  // a client to look up first; "" for the selected one
  Json input = Json::object();
};

// The page that a request to open one names, or "".
std::string pageOf(const std::string& text) {
  static const std::vector<std::pair<const char*, std::vector<std::string_view>>> pages = {
      {"settings", {"setting", "cilësim", "podeš"}},
      {"deadlines", {"deadline", "afatet", "rokov"}},
      {"reports", {"report", "raport", "izvešt"}},
      {"declarations", {"declaration", "deklarat", "prijav"}},
      {"books", {"book", "libr", "knjig"}},
      {"sales", {"sales", "shitje", "prodaj"}},
      {"purchases", {"purchase", "blerje", "nabavk"}},
      {"bank", {"bank"}},
      {"payroll", {"payroll", "paga", "plat"}},
      {"rent", {"rent", "qira", "zakup"}},
      {"assets", {"asset", "pasuri", "imovin"}},
      {"vat", {"vat", "tvsh", "pdv"}},
      {"client", {"client page", "faqja e klientit", "faqen e klientit", "stranic"}},
      {"clients", {"client", "klient", "klijent"}},
      {"board", {"board", "panel", "ballin", "tabl"}},
  };
  // The first row with a matching word wins, so the table's order matters: "open the sales book"
  // gives books because that row is above sales, and "client page" has to come before the plain
  // "client" it contains. `text` must already be in lower case.
  for (const auto& [page, words] : pages)
    for (std::string_view word : words)
      if (text.find(word) != std::string::npos) return page;
  return {};
}

// The client named in "... of <client> for ...", in the three languages.
std::string periodClientOf(const std::string& text) {
  // The leading ".*" of the first two patterns takes as much as it can, so the last "of" that
  // still has a "for" behind it starts the name: "books of sales of Alfa for 2025-03" gives
  // "Alfa". Without a match the selected client stands in later.
  for (const char* pattern : {R"(.*\bof\s+(.+?)\s+for\b)", ".*\\btë\\s+(.+?)\\s+për\\s",
                              R"(\bza\s+(.+?)\s+za\b)"})
    if (auto match = search(text, pattern)) return trim((*match)[1]);
  return {};
}

// "Create an invoice from Alfa for Beta, consulting, 118 €" gives the client Alfa and the rest
// "Beta, consulting, 118 €", which splits into the customer Beta, the description "consulting" and
// a unit price of 118, VAT included.
Request invoiceRequest(const std::string& text, bool proforma) {
  Request request{.intent = Intent::invoice, .tool = "create_invoice"};
  std::string rest;
  for (const char* pattern : {R"(\bfrom\s+(.+?)\s+for\s+(.+))", "\\bnga\\s+(.+?)\\s+për\\s+(.+)",
                              R"(\bod\s+(.+?)\s+za\s+(.+))"}) {
    if (auto match = search(text, pattern)) {
      request.client = trim((*match)[1]);
      rest = (*match)[2];
      break;
    }
  }
  // No issuer was named: what follows "for" is still read as customer, description and price, and
  // `client` stays empty so that the selected client is used.
  if (rest.empty())
    if (auto match = search(text, "\\b(?:for|për|za)\\s+(.+)")) rest = (*match)[1];
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    // Splits at a comma followed by a space, which leaves the decimal comma of "118,50" whole.
    const auto comma = rest.find(", ", start);
    segments.push_back(trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 2;
  }
  std::optional<double> amount;
  // The first segment is the customer and is not tried as a price, so "for Studio 54" keeps its
  // name. A last segment without digits stays in the description, and the price then goes out as
  // 0.
  if (segments.size() > 1) {
    amount = amountOf(segments.back());
    if (amount) segments.pop_back();
  }
  std::string description;
  for (std::size_t i = 1; i < segments.size(); ++i) description += (description.empty() ? "" : ", ") + segments[i];
  request.input = Json{{"customer_name", segments.empty() ? std::string() : segments.front()},
                       {"proforma", proforma},
                       {"lines", Json::array({Json{{"description", description},
                                                   {"quantity", 1},
                                                   {"unit_price", amount.value_or(0)},
                                                   {"price_includes_vat", true}}})}};
  return request;
}

std::string periodKey(Month month) {
  char key[16];
  std::snprintf(key, sizeof key, "%04d-%02d", month.year, month.month);
  return key;
}

// Requests are read from their start only: the patterns backtrack, and a
// text of megabytes would take the regular expressions' time and stack.
constexpr std::size_t kReadChars = 2000;

// The checks run from top to bottom and the first that fits decides, so their order carries
// meaning: "send the invoice by WhatsApp" also holds "invoice", and "open the books" also holds
// "book"; with those checks first, both would produce something new.
Request parseRequest(const std::string& whole, Day today) {
  // The cut counts bytes and can fall inside a UTF-8 character, so continuation bytes at the end
  // are taken off next.
  std::string text = whole.substr(0, kReadChars);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // Behind the continuation bytes stands their lead byte; left alone, it would be invalid UTF-8 in
  // the values handed to a tool.
  if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();
  const std::string low = " " + lower(text) + " ";
  // Brackets mark the parts of a template that the user has yet to fill in.
  if (text.find('[') != std::string::npos && text.find(']') != std::string::npos) return {.intent = Intent::placeholders};
  if (low.find("whatsapp") != std::string::npos) {
    Request request{.intent = Intent::whatsapp, .tool = "whatsapp_invoice"};
    // Takes at least seven digits and spaces in all, beginning and ending with a digit, so a short
    // number is not read as a phone. Without a match the key is left out.
    if (auto match = search(text, R"((\+?\d[\d ]{5,}\d))")) request.input["phone"] = trim((*match)[1]);
    return request;
  }
  if (hasAny(low, {"e-mail", "email", " mail", "emailom", "imejl"})) {
    Request request{.intent = Intent::email, .tool = "send_invoice_email"};
    if (auto match = search(text, R"(([^@\s]+@[^@\s]+\.[^@\s]+))")) request.input["to"] = trim((*match)[1]);
    return request;
  }
  if (hasAny(low, {" open ", " go to ", " hap ", " shko ", " otvori ", " idi na "})) {
    return {.intent = Intent::openPage, .tool = "open_page", .input = Json{{"page", pageOf(low)}}};
  }
  // Asked before the declarations, because "when is the VAT return due" also holds " return " and
  // would otherwise prepare one.
  if (hasAny(low, {"vat", "tvsh", "pdv"}) && hasAny(low, {" due", "deadline", "afat", " rok", " when ", " kur ", " kada "}))
    return {.intent = Intent::vatDue};
  const bool proforma = hasAny(low, {"pro-forma", "proforma", "pro-fatur", "profatur", "profaktur"});
  if (proforma || hasAny(low, {"invoice", "fatur", "faktur"})) return invoiceRequest(text, proforma);
  if (hasAny(low, {"book", "libr", "knjig"})) {
    const bool sales = hasAny(low, {"sales", "shitje", "prodaj"});
    const bool purchases = hasAny(low, {"purchase", "blerje", "nabavk"});
    const Month month = monthOf(text, today);
    return {.intent = Intent::books,
            .tool = "produce_atk_book",
            .client = periodClientOf(text),
            .input = Json{{"kind", sales == purchases ? "both" : sales ? "sales" : "purchases"},
                          {"year", month.year},
                          {"month", month.month},
                          {"quarterly", hasAny(low, {"quarter", "tremujor", "kvartal"})}}};
  }
  if (hasAny(low, {"declaration", "deklarat", "prijav", " return "})) {
    std::string type = "TV";
    if (auto match = search(text, R"(\b(WM|WR|TV|IL|QL|CD|PD)\b)")) type = (*match)[1];
    // The pattern ignores case, so a type typed as "wm" arrives in small letters and is raised to
    // "WM".
    for (char& c : type) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const Month month = monthOf(text, today);
    return {.intent = Intent::declaration,
            .tool = "prepare_declaration",
            .client = periodClientOf(text),
            .input = Json{{"type", type}, {"year", month.year}, {"month", month.month}}};
  }
  if (hasAny(low, {" find ", " search ", " gjej ", " kërko ", " prona", " traži "})) {
    std::string query;
    // Patterns with a word for client come first: "find client Alfa" then gives "Alfa", where the
    // last pattern, which takes what follows the verb, would give "client Alfa".
    for (const char* pattern : {R"(\bclients?\s+(.+))", R"(\bklientin\s+(.+))", R"(\bklijenta\s+(.+))",
                                R"(\b(?:find|search|gjej|pronađi|traži)\s+(.+))"})
      if (auto match = search(text, pattern)) {
        query = trim((*match)[1]);
        break;
      }
    return {.intent = Intent::findClient, .tool = "find_client", .input = Json{{"query", query}}};
  }
  return {};
}

// Blocks of a wire message's content.
std::string textOfMessage(const Json& message) {
  std::string text;
  // Blocks of other types are passed over, so a message that carries only tool results gives "".
  // `respond` relies on that to tell a new request from the answer to a tool call.
  for (const Json& block : message.at("content")) {
    if (block.value("type", "") != "text") continue;
    const auto part = block.find("text");
    if (part != block.end() && part->is_string()) text += (text.empty() ? "" : "\n") + part->get<std::string>();
  }
  return trim(text);
}

// A result's content may be one string or a list of parts; text parts are joined without a
// separator, and other content gives "".
std::string resultText(const Json& block) {
  const auto content = block.find("content");
  if (content == block.end()) return {};
  if (content->is_string()) return content->get<std::string>();
  if (content->is_array()) {
    std::string text;
    for (const Json& part : *content)
      if (part.is_object() && part.value("type", "") == "text" && part.contains("text") && part["text"].is_string())
        text += part["text"].get<std::string>();
    return text;
  }
  return {};
}

// The top-level "key: value" lines of a result's indented text.
std::map<std::string, std::string> topLevel(const std::string& text) {
  std::map<std::string, std::string> values;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    // An indented line belongs to a nested value, and its key could otherwise pass for a top-level
    // one of the same name.
    if (line.empty() || line[0] == ' ') continue;
    const auto colon = line.find(": ");
    // Split at the first ": ", so a value may hold another; `emplace` keeps the first value when a
    // key comes twice.
    if (colon != std::string::npos) values.emplace(line.substr(0, colon), line.substr(colon + 2));
  }
  return values;
}

struct Match {
  std::string id;
  std::string name;
};

// The entries of find_client's "matches" list.
std::vector<Match> matchesOf(const std::string& text) {
  std::vector<Match> matches;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    // Two spaces and a dash open an entry. Its fields are known by an indent of exactly four
    // spaces, so deeper ones are ignored; 8 and 10 below are the lengths of the two prefixes.
    if (line == "  -") matches.emplace_back();
    else if (!matches.empty() && line.rfind("    id: ", 0) == 0) matches.back().id = line.substr(8);
    else if (!matches.empty() && line.rfind("    name: ", 0) == 0) matches.back().name = line.substr(10);
  }
  return matches;
}

struct Reply {
  Json content = Json::array();
  bool tools = false;
};

// Works out a single reply. The conversation is held by reference and must outlive the object.
class Responder {
 public:
  Responder(const Json& messages, std::string selectedClient, Day today)
      : messages_(messages), selectedClient_(std::move(selectedClient)), today_(today) {}

  Json answer() {
    Reply reply = respond();
    return Json{{"content", std::move(reply.content)}, {"stop_reason", reply.tools ? "tool_use" : "end_turn"}};
  }

 private:
  Reply respond() {
    const std::string request = lastUserText();
    // Set before any sentence is chosen, since the replies read `lang_`. It comes from the last
    // text the user typed, so a round with results alone stays in the language of the request.
    lang_ = languageOf(request);
    const Json& last = messages_.back();
    if (last.at("role") != "user") return say(help());
    if (!textOfMessage(last).empty()) return start(request);
    return followUp(last);
  }

  // Goes back past messages that hold tool results alone, so during a tool's rounds it still gives
  // the request that began them.
  std::string lastUserText() const {
    for (auto message = messages_.rbegin(); message != messages_.rend(); ++message) {
      if (message->at("role") != "user") continue;
      std::string text = textOfMessage(*message);
      if (!text.empty()) return text;
    }
    return {};
  }

  Reply say(const std::string& text) const {
    Reply reply;
    reply.content.push_back(Json{{"type", "text"}, {"text", text}});
    return reply;
  }

  // One tool call, with an id derived from the conversation.
  Reply call(const std::string& text, const std::string& tool, Json input) const {
    Reply reply = say(text);
    // The same conversation gives the same id on every run. The next round's conversation is
    // longer and hashes differently, which keeps the calls apart when `followUp` looks up a tool
    // by its id.
    const std::string id = "toolu_" + sha256Hex(messages_.dump() + "\n" + selectedClient_ + "\n" + tool).substr(0, 24);
    reply.content.push_back(Json{{"type", "tool_use"}, {"id", id}, {"name", tool}, {"input", std::move(input)}});
    reply.tools = true;
    return reply;
  }

  Reply start(const std::string& text) {
    Request request = parseRequest(text, today_);
    switch (request.intent) {
      case Intent::none:
        return say(help());
      case Intent::placeholders:
        return say(in(lang_, {"Fill in the parts in brackets first, then send the request again.",
                              "Plotëso fillimisht pjesët në kllapa, pastaj dërgoje "
                              "së rishti kërkesën.",
                              "Prvo popuni delove u zagradama, pa ponovo pošalji zahtev."}));
      case Intent::vatDue:
        return say(vatAnswer());
      case Intent::openPage:
        return call(in(lang_, {"Opening the page.", "Po e hap faqen.", "Otvaram stranicu."}), request.tool,
                    request.input);
      case Intent::findClient:
        return call(in(lang_, {"Looking for the client.", "Po e kërkoj klientin.", "Tražim klijenta."}),
                    request.tool, request.input);
      case Intent::email:
      case Intent::whatsapp: {
        // The text is not searched for an invoice id; the latest one among the conversation's
        // results is meant, and without one the user is asked to create it first.
        const std::string invoiceId = lastInvoiceId();
        if (invoiceId.empty()) {
          return say(in(lang_, {"Which invoice? Create it here first, then ask me to send it.",
                                "Cilën faturë? Krijoje këtu fillimisht, pastaj më kërko "
                                "ta dërgoj.",
                                "Koju fakturu? Prvo je napravi ovde, pa me zamoli da je pošaljem."}));
        }
        Json input{{"invoice_id", invoiceId}};
        for (const auto& [key, value] : request.input.items()) input[key] = value;
        return call(in(lang_, {"Sending the invoice.", "Po e dërgoj faturën.", "Šaljem fakturu."}),
                    request.tool, std::move(input));
      }
      case Intent::invoice:
      case Intent::books:
      case Intent::declaration:
        break;
    }
    const std::string client = request.client.empty() ? selectedClient_ : request.client;
    // With no client named or selected there is nothing to look up, so the tool is called at once
    // with an empty `client_id`.
    if (client.empty()) {
      request.input["client_id"] = "";
      return call(working(request.intent), request.tool, request.input);
    }
    // The requested tool waits, because it takes the client's id and not a name. `followUp` picks
    // up from the result of this lookup.
    return call(fill(in(lang_, {"Looking for the client {} first.", "Po e kërkoj fillimisht klientin {}.",
                                "Prvo tražim klijenta {}."}),
                     {client}),
                "find_client", Json{{"query", client}});
  }

  std::string working(Intent intent) const {
    switch (intent) {
      case Intent::invoice:
        return in(lang_, {"Preparing the invoice.", "Po e përgatis faturën.", "Pripremam fakturu."});
      case Intent::books:
        return in(lang_, {"Producing the books.", "Po i prodhoj librat.", "Pravim knjige."});
      default:
        return in(lang_, {"Preparing the declaration.", "Po e përgatis deklaratën.",
                          "Pripremam prijavu."});
    }
  }

  Reply followUp(const Json& results) {
    // A tool result carries the id of its call but not the tool's name, which is therefore
    // gathered from the assistant's messages.
    std::map<std::string, std::string> toolOf;
    for (const Json& message : messages_)
      if (message.at("role") == "assistant")
        for (const Json& block : message.at("content"))
          if (block.value("type", "") == "tool_use" && block.contains("id") && block["id"].is_string())
            toolOf[block["id"].get<std::string>()] = block.value("name", "");

    std::vector<std::pair<std::string, const Json*>> answered;
    for (const Json& block : results.at("content")) {
      if (block.value("type", "") != "tool_result") continue;
      const auto id = block.find("tool_use_id");
      const std::string tool = id != block.end() && id->is_string() ? toolOf[id->get<std::string>()] : std::string();
      answered.emplace_back(tool, &block);
    }
    if (answered.empty()) return say(help());
    for (const auto& [tool, block] : answered) {
      const std::string text = resultText(*block);
      // Checked before anything is summed up: one declined or closed confirmation decides the
      // whole reply.
      if (text.find("error: declined by the user") != std::string::npos || text == "error: closed\n") {
        return say(in(lang_, {"Nothing was done: the change was not confirmed.",
                              "Nuk u bë asgjë: ndryshimi nuk u konfirmua.",
                              "Ništa nije urađeno: promena nije potvrđena."}));
      }
    }
    // A lookup is a first step when the request behind it was for an invoice, books or a
    // declaration. That is learnt by parsing the same text again; for a plain search, the names
    // found are summed up below.
    if (answered.size() == 1 && answered[0].first == "find_client" && !isError(*answered[0].second)) {
      const Request request = parseRequest(lastUserText(), today_);
      if (request.intent == Intent::invoice || request.intent == Intent::books ||
          request.intent == Intent::declaration)
        return chain(request, matchesOf(resultText(*answered[0].second)));
    }
    std::string summary;
    for (const auto& [tool, block] : answered) summary += (summary.empty() ? "" : "\n") + summarise(tool, *block);
    return say(summary);
  }

  Reply chain(Request request, const std::vector<Match>& matches) {
    const std::string client = request.client.empty() ? selectedClient_ : request.client;
    if (matches.empty()) {
      return say(fill(in(lang_, {"No client matches \"{}\". Which client did you mean?",
                                 "Asnjë klient nuk përputhet me \"{}\". Cilin klient e keni "
                                 "në mendje?",
                                 "Nijedan klijent ne odgovara \"{}\". Kog klijenta ste mislili?"}),
                      {client}));
    }
    // An ambiguous name is not settled by guessing, since the tool would then act for the wrong
    // client. The user's answer comes in as a new request.
    if (matches.size() > 1) {
      std::string names;
      for (const Match& match : matches) names += (names.empty() ? "" : ", ") + match.name;
      return say(fill(in(lang_, {"Several clients match: {}. Which one?", "Disa klientë përputhen: {}. "
                                 "Cili?",
                                 "Više klijenata odgovara: {}. Koji?"}),
                      {names}));
    }
    request.input["client_id"] = matches.front().id;
    // The client first: the order the tools read their keys in.
    Json input{{"client_id", matches.front().id}};
    for (const auto& [key, value] : request.input.items())
      if (key != "client_id") input[key] = value;
    return call(working(request.intent), request.tool, std::move(input));
  }

  static bool isError(const Json& block) {
    const auto flag = block.find("is_error");
    return flag != block.end() && flag->is_boolean() && flag->get<bool>();
  }

  std::string summarise(const std::string& tool, const Json& block) const {
    const std::string text = resultText(block);
    // Not const, because the lookups by `[]` below add an empty value for a missing key; the
    // sentence then has a gap where the value would stand.
    std::map<std::string, std::string> values = topLevel(text);
    // A result can report failure by its flag or by a top-level "error" line in its text; either
    // is enough.
    if (isError(block) || values.count("error"))
      return fill(in(lang_, {"It was not done: {}", "Nuk u krye: {}", "Nije urađeno: {}"}), {values["error"]});
    if (tool == "create_invoice") {
      const bool proforma = values["proforma"] == "true";
      const Text3 line = proforma ? Text3{"Pro-forma {} for {} is ready: {}.", "Pro-fatura {} për {} "
                                                                               "është gati: {}.",
                                         "Profaktura {} za {} je spremna: {}."}
                                  : Text3{"Invoice {} for {} is issued: {}.", "Fatura {} për {} u "
                                                                              "lëshua: {}.",
                                          "Faktura {} za {} je izdata: {}."};
      // With number 12, customer Beta and gross 118.00 the English line reads "Invoice 12 for Beta
      // is issued: 118.00."
      return fill(in(lang_, line), {values["number"], values["customer"], values["gross"]});
    }
    if (tool == "produce_atk_book") {
      return fill(in(lang_, {"The ATK books of {} are produced and stored.",
                             "Librat e ATK-së të {} u prodhuan dhe u ruajtën.",
                             "ATK knjige za {} su napravljene i sačuvane."}),
                  {values["client"]});
    }
    if (tool == "prepare_declaration") {
      return fill(in(lang_, {"The {} declaration of {} for {} is prepared: {} due.",
                             "Deklarata {} e {} për {} u përgatit: {} për pagesë.",
                             "Prijava {} za {} za {} je pripremljena: {} za uplatu."}),
                  {values["type"], values["client"], values["period"], values["total_due"]});
    }
    if (tool == "send_invoice_email") {
      return fill(in(lang_, {"Invoice {} was sent to {}.", "Fatura {} u dërgua te {}.",
                             "Faktura {} je poslata na {}."}),
                  {values["number"], values["sent_to"]});
    }
    if (tool == "whatsapp_invoice") {
      return fill(in(lang_, {"WhatsApp is open with the message to {}; attach the PDF from the invoice page.",
                             "WhatsApp u hap me mesazhin për {}; bashkëngjite PDF-në nga faqja "
                             "e faturës.",
                             "WhatsApp je otvoren sa porukom za {}; priloži PDF sa stranice fakture."}),
                  {values["opened_whatsapp_to"]});
    }
    if (tool == "open_page") return in(lang_, {"The page is open.", "Faqja u hap.", "Stranica je otvorena."});
    if (tool == "find_client") {
      std::string names;
      for (const Match& match : matchesOf(text)) names += (names.empty() ? "" : ", ") + match.name;
      if (names.empty())
        return in(lang_, {"No client matches.", "Asnjë klient nuk përputhet.",
                          "Nijedan klijent ne odgovara."});
      return fill(in(lang_, {"Clients found: {}.", "Klientët e gjetur: {}.", "Pronađeni klijenti: {}."}),
                  {names});
    }
    return in(lang_, {"Done.", "U krye.", "Urađeno."});
  }

  std::string lastInvoiceId() const {
    for (auto message = messages_.rbegin(); message != messages_.rend(); ++message) {
      if (message->at("role") != "user") continue;
      // Runs backwards within the message too, so of several results the latest with an
      // `invoice_id` counts, whichever tool gave it.
      for (auto block = message->at("content").rbegin(); block != message->at("content").rend(); ++block) {
        if (block->value("type", "") != "tool_result") continue;
        const auto values = topLevel(resultText(*block));
        const auto id = values.find("invoice_id");
        if (id != values.end()) return id->second;
      }
    }
    return {};
  }

  std::string vatAnswer() const {
    // On 15 March 2025 the day is not past 20, so the return meant is February's, due on Thursday
    // 20 March.
    const Month month = shifted(today_, today_.day > 20 ? 0 : -1);
    const Day due = vatDueDate(month.year, month.month);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", due.day, due.month, due.year);
    return fill(in(lang_, {"The VAT return and its payment are due by the 20th of the following month. When the 20th "
                           "falls on a Saturday or Sunday, the deadline moves to the next Monday. The return for {} "
                           "is due on {}.",
                           "Deklarata e TVSH-së dhe pagesa duhet të bëhen deri më 20 "
                           "të muajit pasues. Kur data 20 bie të shtunë ose të diel, "
                           "afati shtyhet të hënë në vijim. Deklarata për {} "
                           "duhet deri më {}.",
                           "PDV prijava i uplata dospevaju do 20. u narednom mesecu. Kada 20. padne u subotu ili "
                           "nedelju, rok se pomera na sledeći ponedeljak. Prijava za {} dospeva {}."}),
                {periodKey(month), date});
  }

  // Also the answer to a text that fits no intent. The example in each language follows the form
  // `invoiceRequest` reads, so a change to those patterns has to be checked against it.
  std::string help() const {
    return in(lang_,
              {"I can create invoices and pro-formas, produce the ATK sales and purchase books, prepare declarations, "
               "send an invoice by e-mail or WhatsApp, find clients and open pages. For example: \"Create an invoice "
               "from Alfa for Beta, consulting, 118 €\".",
               "Mund të krijoj fatura dhe pro-fatura, të prodhoj librat e shitjes dhe blerjes "
               "të ATK-së, të përgatis deklarata, të dërgoj një "
               "faturë me email ose WhatsApp, të gjej klientë dhe të hap faqe. "
               "Për shembull: \"Krijo një faturë nga Alfa për Beta, konsulencë, "
               "118 €\".",
               "Mogu da napravim fakture i profakture, ATK knjige prodaje i nabavke, pripremim prijave, "
               "pošaljem fakturu emailom ili preko WhatsApp-a, pronađem klijente i otvorim stranice. "
               "Na primer: \"Napravi fakturu od Alfa za Beta, konsalting, 118 €\"."});
  }

  const Json& messages_;
  std::string selectedClient_;
  Day today_;
  Lang lang_ = Lang::en;
};

}  // namespace

// For June 2024 the 20th of July is a Saturday, so two days are added and the result is Monday 22
// July. `shifted` takes December on to January of the next year.
Day vatDueDate(int year, int month) {
  using namespace std::chrono;
  const Month next = shifted(Day{year, month, 1}, 1);
  sys_days day = sys_days(std::chrono::year(next.year) / next.month / 20);
  const weekday dayOfWeek(day);
  if (dayOfWeek == Saturday) day += days(2);
  else if (dayOfWeek == Sunday) day += days(1);
  const year_month_day ymd(day);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Json scriptedReply(const Json& messages, const std::string& selectedClient, Day today) {
  // `respond` takes the last message, which an empty list does not have, so that case is answered
  // here with no content.
  if (!messages.is_array() || messages.empty()) return Json{{"content", Json::array()}, {"stop_reason", "end_turn"}};
  return Responder(messages, selectedClient, today).answer();
}

}  // namespace vts::assistant
