/*
 * Puts a conversation to a language model over a chat-completions interface and turns the answer
 * back into content blocks. askModel() checks the settings, takes one of a limited number of
 * places for the firm, posts what modelRequest() builds and hands the outcome to a callback.
 * replyOf() sorts failures from answers, and modelReply() reads the good ones. The places are
 * shared by all callers under one mutex. Tools are only described to the model and its calls
 * reported back; nothing here runs them.
 */
#include "assistant/model_adapter.h"

#include <mutex>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "assistant/model_connection.h"
#include "functions/function_context.h"
#include "util/firm_shares.h"
#include "util/json_input.h"
#include "util/log.h"

namespace vts::assistant {

namespace {

Json text() { return Json{{"type", "string"}}; }
Json number() { return Json{{"type", "number"}}; }
Json integer() { return Json{{"type", "integer"}}; }
Json boolean() { return Json{{"type", "boolean"}}; }
// A text limited to the listed values, so that the model sees which words the schema allows.
Json choice(std::initializer_list<const char*> values) {
  Json list = Json::array();
  for (const char* value : values) list.push_back(value);
  return Json{{"type", "string"}, {"enum", list}};
}

// `required` lists the keys the model must give; an empty list makes all of them optional. Each
// name in it should also be a key of `properties`.
Json object(Json properties, std::initializer_list<const char*> required) {
  Json needed = Json::array();
  for (const char* key : required) needed.push_back(key);
  return Json{{"type", "object"}, {"properties", std::move(properties)}, {"required", needed}};
}

Json tool(const char* name, const char* description, Json parameters) {
  return Json{{"type", "function"},
              {"function", Json{{"name", name}, {"description", description}, {"parameters", std::move(parameters)}}}};
}

// Shared by the tools that act on a client. None of them requires client_id, since leaving it
// empty means the selected client.
const char* const kClientId =
    "the client company's id from find_client, \"office\" for the office's own company, or empty for the selected "
    "client";

// The names, keys and choices are what comes back in the model's calls, so a change here must be
// matched wherever those calls are carried out.
Json tools() {
  Json client{{"type", "string"}, {"description", kClientId}};
  return Json::array(
      {tool("find_client", "Find the office's client companies whose name or NUI contains the query.",
            object(Json{{"query", text()}}, {})),
       tool("create_invoice",
            "Create a sales invoice, or a pro-forma, of a client company for its customer. The user confirms it "
            "before it is stored.",
            object(Json{{"client_id", client},
                        {"customer_name", text()},
                        {"proforma", boolean()},
                        {"lines", Json{{"type", "array"},
                                       {"items", object(Json{{"description", text()},
                                                             {"quantity", number()},
                                                             {"unit_price", number()},
                                                             {"vat_rate", choice({"standard", "reduced", "zero",
                                                                                  "exempt"})},
                                                             {"price_includes_vat", boolean()}},
                                                        {})}}},
                        {"note", text()}},
                   {"customer_name", "lines"})),
       tool("produce_atk_book",
            "Produce and store a client's ATK sales and/or purchase book of a month or quarter.",
            object(Json{{"client_id", client},
                        {"kind", choice({"sales", "purchases", "both"})},
                        {"year", integer()},
                        {"month", integer()},
                        {"quarterly", boolean()}},
                   {"year", "month"})),
       tool("prepare_declaration", "Prepare and store a client's tax declaration of a period.",
            object(Json{{"client_id", client},
                        {"type", choice({"WM", "WR", "TV", "IL", "QL", "CD", "PD"})},
                        {"year", integer()},
                        {"month", integer()}},
                   {"type", "year", "month"})),
       tool("send_invoice_email", "E-mail an invoice created in this conversation as a PDF.",
            object(Json{{"invoice_id", text()}, {"to", text()}}, {"invoice_id"})),
       tool("whatsapp_invoice", "Open WhatsApp with a message about an invoice for the customer's phone.",
            object(Json{{"invoice_id", text()}, {"phone", text()}}, {"invoice_id"})),
       tool("open_page", "Open a page of the application.",
            object(Json{{"page", choice({"board", "client", "declarations", "books", "sales", "purchases", "bank",
                                         "payroll", "rent", "assets", "vat", "reports", "deadlines", "clients",
                                         "settings"})}},
                   {"page"}))});
}

std::string systemText(const std::string& selectedClient) {
  std::string system =
      "You are the accountant inside Vantorel, business and accounting software for Kosovo. Answer only about "
      "accounting and tax in Kosovo and about Vantorel, briefly, in the user's language (Albanian, Serbian or "
      "English). Act through the tools; a tool that changes the books runs only after the user confirms it, and a "
      "declined call has done nothing. Find a client with find_client before acting on it unless it is the selected "
      "one. VAT returns are due on the 20th of the following month; a weekend moves the date to Monday.";
  // The state of the selection is told either way, as the rules above make the model look up a
  // client unless it is the selected one.
  system += selectedClient.empty() ? " No client is selected." : " The selected client is " + selectedClient + ".";
  return system;
}

// Reads a field that may be a plain string or a list of parts. From a list, the "text" of each
// part is joined without a separator and parts without one are skipped; a missing field or another
// type gives "".
std::string blockText(const Json& block, const char* key) {
  const auto found = block.find(key);
  if (found == block.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_array()) {
    std::string joined;
    for (const Json& part : *found)
      if (part.is_object() && part.contains("text") && part["text"].is_string()) joined += part["text"].get<std::string>();
    return joined;
  }
  return {};
}

// Splits the address into scheme, host, port and path. A port after the last colon of the
// authority is used as written; otherwise it is 443 for https and 80 for http. Without a slash the
// path is "/". Failures are 503, as they come from the server's settings and not from the request.
ModelTarget targetOf(const std::string& url) {
  ModelTarget target;
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    target.tls = true;
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    throw FunctionError(503, "VANTOREL_ASSISTANT_MODEL_URL must be an http or https address");
  }
  const auto slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  target.path = slash == std::string::npos ? "/" : rest.substr(slash);
  const auto colon = authority.rfind(':');
  target.host = colon == std::string::npos ? authority : authority.substr(0, colon);
  target.port = colon == std::string::npos ? (target.tls ? "443" : "80") : authority.substr(colon + 1);
  if (target.host.empty()) throw FunctionError(503, "VANTOREL_ASSISTANT_MODEL_URL has no host");
  return target;
}

std::string readKey(const std::string& file) {
  if (file.empty()) throw FunctionError(503, "The model key is not set (VANTOREL_ASSISTANT_MODEL_KEY_FILE)");
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // A key file often ends with a line break, which must not become part of the key.
  std::string key = buffer.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
  // A file that could not be opened leaves `in` in a failed state, so it is reported like an empty
  // one.
  if (!in || key.empty()) throw FunctionError(503, "The model key is not set (VANTOREL_ASSISTANT_MODEL_KEY_FILE)");
  return key;
}

// Guards `places`: requests take places and callbacks give them back, possibly on different
// threads.
std::mutex placesMutex;
FirmShares places;

// A place of the model's, held by a firm until destroyed.
class Place {
 public:
  // Does not throw when no place is free; the caller must look at refusal() before going on.
  Place(std::string firm, int slots) : firm_(std::move(firm)) {
    const std::lock_guard lock(placesMutex);
    refusal_ = places.take(firm_, slots);
  }
  ~Place() {
    // A refused Place took nothing, so giving one back would free a place that another request
    // holds.
    if (refusal_ != FirmShares::Refusal::none) return;
    const std::lock_guard lock(placesMutex);
    places.give(firm_);
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  FirmShares::Refusal refusal() const { return refusal_; }

 private:
  std::string firm_;
  // Set once in the constructor; `none` means that a place is held and must be given back.
  FirmShares::Refusal refusal_;
};

// The reply in an answer of the model server; a FunctionError for a
// failure, a refusal or an answer that cannot be read.
Json replyOf(const ModelAnswer& answer, std::exception_ptr failure) {
  // The cause goes to the log only; the client gets a general 502.
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      log::warn(std::string("assistant model: ") + error.what());
    }
    throw FunctionError(502, "The model did not answer");
  }
  if (answer.status >= 400) {
    log::warn("assistant model: HTTP " + std::to_string(answer.status));
    throw FunctionError(502, "The model refused the request (HTTP " + std::to_string(answer.status) + ")");
  }
  // An answer that is not JSON and one without a message both end here as a 502.
  try {
    return modelReply(parseClientJson(answer.body, "the model's answer"));
  } catch (const std::exception& error) {
    log::warn(std::string("assistant model: ") + error.what());
    throw FunctionError(502, "The model's answer could not be read");
  }
}

}  // namespace

// Translates content blocks into chat messages, with the system text first. One user message can
// become several: each tool result turns into a "tool" message of its own, linked to its call by
// the id. Blocks of types not handled here are left out.
Json modelRequest(const Json& messages, const std::string& selectedClient, const std::string& model) {
  Json out = Json::array({Json{{"role", "system"}, {"content", systemText(selectedClient)}}});
  for (const Json& message : messages) {
    const Json& content = message.at("content");
    if (message.at("role") == "assistant") {
      std::string said;
      Json calls = Json::array();
      for (const Json& block : content) {
        const std::string type = block.value("type", "");
        if (type == "text") said += blockText(block, "text");
        if (type == "tool_use") {
          calls.push_back(Json{{"id", block.value("id", "")},
                               {"type", "function"},
                               {"function", Json{{"name", block.value("name", "")},
                                                 {"arguments", block.contains("input") ? block["input"].dump()
                                                                                        : std::string("{}")}}}});
        }
      }
      // A turn that only calls tools has null as its content. Texts of one assistant turn are
      // joined without a separator.
      Json turn{{"role", "assistant"}, {"content", said.empty() ? Json(nullptr) : Json(said)}};
      // Left out when there are no calls, rather than sent as an empty list.
      if (!calls.empty()) turn["tool_calls"] = std::move(calls);
      out.push_back(std::move(turn));
      continue;
    }
    // The results answer the calls right before them; the user's text follows.
    std::string said;
    for (const Json& block : content) {
      const std::string type = block.value("type", "");
      // Results are pushed at once while the text is gathered, so the text comes last even if its
      // block stood first.
      if (type == "tool_result")
        out.push_back(Json{{"role", "tool"}, {"tool_call_id", block.value("tool_use_id", "")},
                           {"content", blockText(block, "content")}});
      // Several texts are joined by line breaks: "a" and "b" become "a\nb".
      if (type == "text") said += (said.empty() ? "" : "\n") + blockText(block, "text");
    }
    // A message with nothing but tool results adds no empty user turn.
    if (!said.empty()) out.push_back(Json{{"role", "user"}, {"content", said}});
  }
  Json request{{"messages", std::move(out)}, {"tools", tools()}, {"tool_choice", "auto"}};
  // Without a configured name the "model" key is left out rather than sent empty.
  if (!model.empty()) request = Json{{"model", model}, {"messages", request["messages"]}, {"tools", request["tools"]},
                                     {"tool_choice", "auto"}};
  return request;
}

// The reverse of modelRequest(): text and tool calls of the first choice become content blocks.
// Other choices are ignored. It throws std::runtime_error when there is no message, which
// replyOf() turns into a 502.
Json modelReply(const Json& completion) {
  // The order matters: each test makes sure that the next lookup finds the kind of value it reads.
  if (!completion.is_object() || !completion.contains("choices") || !completion["choices"].is_array() ||
      completion["choices"].empty() || !completion["choices"][0].is_object() ||
      !completion["choices"][0].contains("message") || !completion["choices"][0]["message"].is_object())
    throw std::runtime_error("the model's answer holds no message");
  const Json& message = completion["choices"][0]["message"];
  Json content = Json::array();
  if (message.contains("content") && message["content"].is_string() && !message["content"].get<std::string>().empty())
    content.push_back(Json{{"type", "text"}, {"text", message["content"]}});
  bool tools = false;
  if (message.contains("tool_calls") && message["tool_calls"].is_array()) {
    for (const Json& call : message["tool_calls"]) {
      // A malformed call is skipped without losing the text or the other calls.
      if (!call.is_object() || !call.contains("function") || !call["function"].is_object()) continue;
      const Json& function = call["function"];
      // Arguments that are missing, cannot be parsed or are not an object become {}, so `input` is
      // an object whatever the model wrote. The call is still reported, and whoever carries it out
      // must check for missing values.
      Json input = Json::object();
      if (function.contains("arguments") && function["arguments"].is_string()) {
        try {
          input = parseClientJson(function["arguments"].get<std::string>(), "the tool's arguments");
        } catch (const std::exception&) {
          input = Json::object();
        }
        if (!input.is_object()) input = Json::object();
      }
      content.push_back(Json{{"type", "tool_use"},
                             {"id", call.contains("id") && call["id"].is_string() ? call["id"] : Json("")},
                             {"name", function.value("name", "")},
                             {"input", std::move(input)}});
      tools = true;
    }
  }
  // The stop reason follows from the calls kept here and not from what the server states: one kept
  // call makes it "tool_use".
  return Json{{"content", std::move(content)}, {"stop_reason", tools ? "tool_use" : "end_turn"}};
}

// Failures come by two ways. Bad settings, an unreadable key or a lack of places are thrown from
// here before anything is sent; failures in the answer reach `done` as an exception pointer.
// Callers must handle both.
void askModel(const Settings& settings, const std::string& firm, const Json& messages,
              const std::string& selectedClient, ModelReplied done) {
  const std::string key = readKey(settings.assistantModelKeyFile);
  if (settings.assistantModelUrl.empty())
    throw FunctionError(503, "The model's address is not set (VANTOREL_ASSISTANT_MODEL_URL)");
  const ModelTarget target = targetOf(settings.assistantModelUrl);
  // Shared because a Place can be neither copied nor moved, yet the callback has to keep it after
  // this function returns. If something below throws before the callback takes its share, the
  // place is given back on the way out.
  auto place = std::make_shared<Place>(firm, settings.assistantModelSlots);
  // The firm's own limit and the overall one are told apart, so that users know whether to wait
  // for their colleagues or for others.
  if (place->refusal() == FirmShares::Refusal::firm)
    throw FunctionError(503, "Your firm's questions hold their share of the assistant; try again when one is answered");
  if (place->refusal() == FirmShares::Refusal::full)
    throw FunctionError(503, "The assistant is busy; try again in a moment");
  std::string body = modelRequest(messages, selectedClient, settings.assistantModel).dump();
  // The place is held until the answer is read.
  postToModel(target, key, std::move(body), settings.assistantModelSeconds,
              [place, done = std::move(done)](ModelAnswer answer, std::exception_ptr failure) mutable {
                // Frees the place before `done` runs, so a further question asked from there can
                // have it.
                place.reset();
                Json reply;
                try {
                  reply = replyOf(answer, failure);
                } catch (...) {
                  // `delivered` is passed on with the failure, so the receiver can tell the two
                  // cases apart; a successful reply reports true.
                  return done(Json(), std::current_exception(), answer.delivered);
                }
                // Stands outside the try block: an exception from `done` itself must not be taken
                // for a model failure and lead to a second call.
                done(std::move(reply), nullptr, true);
              });
}

}  // namespace vts::assistant
