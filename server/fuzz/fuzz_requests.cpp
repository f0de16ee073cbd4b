// Feeds arbitrary bytes to everything that reads a request before any
// access check: the target's path and query, the table query syntax, JSON
// bodies, table write bodies and realtime messages. The first byte picks the
// reader. A reader may refuse its input with the errors it documents; any
// other exception, a crash or a sanitizer report is a fault.
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "db/catalogue.h"
#include "api/api_error.h"
#include "api/api_request.h"
#include "realtime/channel_listener.h"
#include "rest/read_query.h"
#include "rest/write_body.h"
#include "util/json_input.h"
#include "util/json_peek.h"

namespace {

const vts::db::Catalogue& catalogue() {
  static const auto tables = vts::db::Catalogue::of(
      {vts::db::Table{.name = "partners",
                      .columns = {{"id", "text", vts::db::JsonKind::string},
                                  {"company_id", "text", vts::db::JsonKind::string},
                                  {"name", "text", vts::db::JsonKind::string}}},
       vts::db::Table{.name = "companies",
                      .columns = {{"id", "text", vts::db::JsonKind::string},
                                  {"firm_id", "text", vts::db::JsonKind::string}}}});
  return *tables;
}

// An error answer quotes request text: it must always serialise.
void answerOf(const vts::ApiError& error) { (void)vts::dumpSafe(error.body()); }

void readTarget(std::string_view text) {
  vts::BeastRequest raw;
  raw.method(boost::beast::http::verb::get);
  raw.target(boost::beast::string_view(text.data(), text.size()));
  try {
    const vts::ApiRequest request = vts::parseTarget(raw);
    const vts::ReadQuery query = vts::parseReadQuery(request.query);
    for (const auto& filter : query.filters) (void)vts::validUtf8(filter.value, 64);
    answerOf(vts::ApiError(404, "not_found", "No table '" + request.path + "'"));
  } catch (const vts::ApiError& error) {
    answerOf(error);
  } catch (const std::invalid_argument& error) {
    answerOf(vts::badRequest(error.what()));
  }
}

// A member found without parsing the whole text is the one parsing finds.
void readJson(std::string_view text) {
  const std::optional<std::string> peeked = vts::peekTextMember(text, "token");
  try {
    const vts::Json value = vts::parseClientJson(text);
    (void)vts::dumpSafe(value);
    if (peeked && !(value.is_object() && value.contains("token") && value["token"] == *peeked)) std::abort();
  } catch (const vts::JsonInputError&) {
  }
}

void readRows(std::string_view text) {
  try {
    const vts::WriteBody body = vts::scanWriteBody(text, 64);
    if (body.rows > 64) std::abort();
  } catch (const vts::ApiError& error) {
    answerOf(error);
  }
}

void readRealtimeMessage(std::string_view text) {
  try {
    const vts::Json message = vts::parseClientJson(text, "a message");
    if (!message.is_object()) return;
    auto listeners = message.find("listeners");
    if (listeners == message.end() || !listeners->is_array()) return;
    for (const auto& listener : *listeners) {
      try {
        (void)vts::parseChannelListener(listener, catalogue());
      } catch (const std::invalid_argument& error) {
        (void)vts::validUtf8(error.what(), 256);
      }
    }
  } catch (const vts::JsonInputError&) {
  }
}

// Whatever validUtf8 gives back is valid UTF-8 within its bound.
void cleanText(std::string_view text) {
  const std::string clean = vts::validUtf8(text, 32);
  if (clean.size() > 32 + 3) std::abort();
  (void)vts::Json(clean).dump();  // throws on invalid UTF-8
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0: readTarget(text); break;
    case 1: readJson(text); break;
    case 2: readRows(text); break;
    case 3: readRealtimeMessage(text); break;
    default: cleanText(text); break;
  }
  return 0;
}
