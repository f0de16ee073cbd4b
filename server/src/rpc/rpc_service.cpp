/*
 * Turns a JSON object of named arguments into a call of a public database function and answers
 * with its result as JSON. call() parses the body, lets pick() choose the overload by argument
 * names, and binds each argument as a parameter cast to its declared type. The statement is worded
 * so that a result other than void comes back as one JSON text, which the completion passes on
 * unchanged.
 */
#include "rpc/rpc_service.h"

#include <algorithm>

#include "db/caller.h"
#include "api/api_error.h"
#include "api/error_answer.h"
#include "util/json.h"
#include "util/json_input.h"

namespace vts {

namespace {

// The overload whose parameters take exactly the given names (leaving out
// only parameters with defaults).
const db::Function* pick(const std::vector<const db::Function*>& candidates, const Json& arguments) {
  // The first fitting candidate wins, so the catalogue's order decides between several.
  for (const auto* function : candidates) {
    const auto& names = function->argumentNames;
    // Names and types are paired by index in call(), so a function without a name for each type
    // cannot be used.
    if (names.size() != function->argumentTypes.size()) continue;
    bool fits = std::all_of(arguments.items().begin(), arguments.items().end(), [&](const auto& item) {
      return std::find(names.begin(), names.end(), item.key()) != names.end();
    });
    // PostgreSQL allows defaults only on the last parameters, so the required ones come first:
    // with three names and one default, the first two must be given.
    const std::size_t required = names.size() - static_cast<std::size_t>(function->defaults);
    for (std::size_t i = 0; fits && i < required; ++i) fits = arguments.contains(names[i]);
    if (fits) return function;
  }
  return nullptr;
}

}  // namespace

void RpcService::call(const ApiRequest& request, const std::string& name, const std::string& userId,
                      const Respond& respond) {
  if (request.method() != boost::beast::http::verb::post) {
    throw ApiError(405, "PGRST117", "Unsupported HTTP method");
  }
  Json arguments = Json::object();
  // An empty body is a call without arguments.
  if (!request.body().empty()) {
    try {
      arguments = parseClientJson(request.body());
    } catch (const JsonInputError& error) {
      throw badRequest(error.what());
    }
    if (!arguments.is_object()) throw badRequest("the arguments must be a JSON object");
  }
  const db::Function* function = pick(catalogue_->functions(name), arguments);
  if (function == nullptr) throw ApiError(404, "PGRST202", "Could not find the function public." + name);

  db::Statement statement;
  std::string call = "public." + db::quoteIdentifier(function->name) + "(";
  bool first = true;
  for (std::size_t i = 0; i < function->argumentNames.size(); ++i) {
    const auto& argument = function->argumentNames[i];
    // An argument left out is not written into the call, so the database applies its default.
    if (!arguments.contains(argument)) continue;
    const Json& value = arguments[argument];
    // The type decides how a string is bound: a text parameter gets the bare characters, while
    // json and jsonb need the quoted form from dump() to be valid JSON.
    const std::string& type = function->argumentTypes[i];
    if (value.is_null()) statement.params.push_back(std::nullopt);
    else if (value.is_string() && type != "json" && type != "jsonb") statement.params.push_back(value.get<std::string>());
    else statement.params.push_back(value.dump());
    // Numbered by the parameters pushed so far, so skipped arguments leave no gap.
    call += (first ? "" : ", ") + db::quoteIdentifier(argument) + " => $" + std::to_string(statement.params.size()) +
            "::" + type;
    first = false;
  }
  call += ")";
  // A set is gathered into one array, "[]" when empty; a single value goes through to_json.
  if (function->returnsVoid) statement.sql = "select " + call;
  else if (function->returnsSet) statement.sql = "select coalesce(json_agg(r), '[]')::text from " + call + " r";
  else statement.sql = "select to_json(" + call + ")::text";

  db::runAsCaller(userId, std::move(statement),
                  [respond, raw = &request.raw, returnsVoid = function->returnsVoid](std::exception_ptr failure,
                                                                                     db::Result result) {
                    if (failure) return respond(errorAnswer(failure, *raw));
                    // The row count is tested before the first value is looked at; an SQL null is
                    // answered as JSON null.
                    if (returnsVoid || result.rows() == 0 || result.isNull(0, 0))
                      return respond(ApiResponse::json(200, "null"));
                    respond(ApiResponse::json(200, result.text(0, 0)));
                  });
}

}  // namespace vts
