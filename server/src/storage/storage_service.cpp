#include "storage/storage_service.h"

#include <algorithm>
#include <cctype>

#include "auth/access_token.h"
#include "db/caller.h"
#include "api/api_error.h"
#include "storage/content_signature.h"
#include "storage/object_path.h"
#include "util/crypto.h"
#include "util/json.h"
#include "util/json_input.h"
#include "util/url.h"

namespace vts {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view kObject = "object/";
constexpr std::string_view kSign = "object/sign/";
constexpr std::string_view kAuthenticated = "authenticated/";
constexpr long long kLongestLinkSeconds = 7 * 24 * 3600;

struct ObjectName {
  std::string bucket;
  std::string path;
};

ObjectName objectName(std::string_view rest) {
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos || slash == 0) {
    throw ApiError(400, "invalid_key", "Name a bucket and an object path");
  }
  return {std::string(rest.substr(0, slash)), checkedObjectPath(rest.substr(slash + 1))};
}

Json jsonBody(const ApiRequest& request) {
  try {
    return request.body().empty() ? Json::object() : parseClientJson(request.body());
  } catch (const JsonInputError& error) {
    throw badRequest(error.what());
  }
}

std::string encodedPath(const std::string& path) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const auto end = path.find('/', start);
    out += percentEncode(std::string_view(path).substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return out;
    out += '/';
    start = end + 1;
  }
}

// The declared type without its parameters, in lower case.
std::string bareType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

// Whether the declared type is one the bucket takes and the path's extension
// names that same kind.
bool typeAllowed(const std::vector<std::string>& allowed, const std::string& type, const std::string& path) {
  if (std::find(allowed.begin(), allowed.end(), type) == allowed.end()) return false;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::vector<std::pair<std::string, std::string>> kinds{{"pdf", "application/pdf"},
                                                                      {"png", "image/png"},
                                                                      {"jpg", "image/jpeg"},
                                                                      {"jpeg", "image/jpeg"},
                                                                      {"webp", "image/webp"}};
  for (const auto& [ext, kind] : kinds)
    if (ext == extension) return kind == type;
  return false;
}

std::string cacheControl(const std::string& header) {
  if (header.empty() || header.size() > 9 || header.find_first_not_of("0123456789") != std::string::npos) {
    return "max-age=3600";
  }
  return "max-age=" + header;
}

}  // namespace

StorageService::BucketRules StorageService::bucketRules(db::Connection& connection, const std::string& bucket) {
  auto result = connection.exec(
      "select b.max_bytes, t.type from storage.buckets b left join lateral unnest(b.allowed_types) t(type) on true"
      " where b.id = $1",
      {bucket});
  if (result.rows() == 0) throw ApiError(404, "bucket_not_found", "Bucket not found");
  BucketRules rules{.maxBytes = result.number(0, 0), .allowedTypes = {}};
  for (int row = 0; row < result.rows(); ++row)
    if (!result.isNull(row, 1)) rules.allowedTypes.push_back(result.text(row, 1));
  return rules;
}

ApiResponse StorageService::handle(const ApiRequest& request, std::string_view rest, const std::string& userId) {
  const auto method = request.method();
  if (rest.substr(0, kSign.size()) == kSign && method == http::verb::post) {
    const ObjectName name = objectName(rest.substr(kSign.size()));
    return sign(request, name.bucket, name.path, userId);
  }
  if (rest.substr(0, kObject.size()) != kObject) throw ApiError(404, "not_found", "No such resource");
  rest.remove_prefix(kObject.size());
  if (method == http::verb::get && rest.substr(0, kAuthenticated.size()) == kAuthenticated) {
    const ObjectName name = objectName(rest.substr(kAuthenticated.size()));
    return read(name.bucket, name.path, userId);
  }
  if (method == http::verb::delete_ && rest.find('/') == std::string_view::npos) {
    return remove(request, std::string(rest), userId);
  }
  if (method == http::verb::post || method == http::verb::put) {
    const ObjectName name = objectName(rest);
    const bool replace = method == http::verb::put || request.header("x-upsert") == "true";
    return upload(request, name.bucket, name.path, userId, replace);
  }
  throw ApiError(405, "method_not_allowed", "Unsupported HTTP method");
}

ApiResponse StorageService::upload(const ApiRequest& request, const std::string& bucket, const std::string& path,
                                   const std::string& userId, bool replace) {
  auto connection = pool_.acquire();
  const BucketRules rules = bucketRules(*connection, bucket);
  if (static_cast<long long>(request.body().size()) > rules.maxBytes) {
    throw ApiError(413, "payload_too_large", "The object exceeds the maximum allowed size");
  }
  std::string contentType = request.header("Content-Type");
  if (contentType.empty()) contentType = "application/octet-stream";
  const std::string type = bareType(contentType);
  if (!rules.allowedTypes.empty() && !typeAllowed(rules.allowedTypes, type, path)) {
    throw ApiError(415, "unsupported_media_type", "The bucket does not take this kind of file");
  }
  // The declared type is the client's word: the bytes must begin as that kind does.
  if (!contentMatchesType(type, request.body())) {
    throw ApiError(415, "unsupported_media_type", "The file's content is not of the kind it is declared to be");
  }
  // The bytes go as they are: a hex text of them would hold twice the file
  // in memory and cost its encoding on both sides.
  const db::Statement insert{
      std::string("insert into storage.objects (bucket, path, content, content_type, cache_control, owner_id)"
                  " values ($1, $2, $5, $3, $4, public.request_user_id())") +
          (replace ? " on conflict (bucket, path) do update set content = excluded.content,"
                     " content_type = excluded.content_type, cache_control = excluded.cache_control,"
                     " owner_id = excluded.owner_id, updated_at = now()"
                   : " on conflict (bucket, path) do nothing") +
          " returning 1",
      {bucket, path, contentType, cacheControl(request.header("cache-control"))},
      {request.body()}};
  if (db::runAsCaller(*connection, userId, insert).rows() == 0) {
    throw ApiError(409, "duplicate", "The resource already exists");
  }
  return ApiResponse::json(200, dumpSafe(Json{{"Key", bucket + "/" + path}}));
}

ApiResponse StorageService::remove(const ApiRequest& request, const std::string& bucket, const std::string& userId) {
  const Json body = jsonBody(request);
  if (!body.is_object() || !body.contains("prefixes") || !body["prefixes"].is_array()) {
    throw badRequest("name the objects to remove in \"prefixes\"");
  }
  Json paths = Json::array();
  for (const auto& item : body["prefixes"]) {
    if (!item.is_string()) throw badRequest("\"prefixes\" holds object paths");
    paths.push_back(checkedObjectPath(item.get<std::string>()));
  }
  auto connection = pool_.acquire();
  bucketRules(*connection, bucket);
  const db::Statement removal{
      "delete from storage.objects where bucket = $1 and path in (select json_array_elements_text($2::json))"
      " returning path",
      {bucket, paths.dump()}};
  const db::Result removed = db::runAsCaller(*connection, userId, removal);
  Json out = Json::array();
  for (int i = 0; i < removed.rows(); ++i) out.push_back(Json{{"name", removed.text(i, 0)}, {"bucket_id", bucket}});
  return ApiResponse::json(200, out.dump());
}

ApiResponse StorageService::sign(const ApiRequest& request, const std::string& bucket, const std::string& path,
                                 const std::string& userId) {
  const Json body = jsonBody(request);
  if (!body.is_object() || !body.contains("expiresIn") || !body["expiresIn"].is_number_integer() ||
      body["expiresIn"].get<long long>() < 1 || body["expiresIn"].get<long long>() > kLongestLinkSeconds) {
    throw badRequest("\"expiresIn\" must be a whole number of seconds from 1 to " +
                     std::to_string(kLongestLinkSeconds));
  }
  auto connection = pool_.acquire();
  bucketRules(*connection, bucket);
  const db::Statement visible{"select 1 from storage.objects where bucket = $1 and path = $2", {bucket, path}};
  if (db::runAsCaller(*connection, userId, visible).rows() == 0) {
    throw ApiError(404, "not_found", "Object not found");
  }
  const std::string token = links_.sign(bucket, path, unixNow() + body["expiresIn"].get<long long>());
  return ApiResponse::json(
      200, dumpSafe(Json{{"signedURL", "/object/sign/" + bucket + "/" + encodedPath(path) + "?token=" + token}}));
}

namespace {

// An object's bytes as a browser must take them: saved, not shown as a page
// of this server's origin. The object was read in binary form.
ApiResponse objectAnswer(const db::Result& object) {
  return {200,
          object.text(0, 0),
          {{"Content-Type", object.text(0, 1)},
           {"Cache-Control", object.text(0, 2)},
           {"Content-Disposition", "attachment"},
           {"X-Content-Type-Options", "nosniff"}}};
}

// The object's content, type and cache rule, the content as its bytes.
db::Statement objectRead(const std::string& bucket, const std::string& path) {
  return {.sql = "select content, content_type, cache_control from storage.objects where bucket = $1 and path = $2",
          .params = {bucket, path},
          .binaryResult = true};
}

}  // namespace

ApiResponse StorageService::read(const std::string& bucket, const std::string& path, const std::string& userId) {
  auto connection = pool_.acquire();
  bucketRules(*connection, bucket);
  const db::Result object = db::runAsCaller(*connection, userId, objectRead(bucket, path));
  if (object.rows() == 0) throw ApiError(404, "not_found", "Object not found");
  return objectAnswer(object);
}

ApiResponse StorageService::download(const ApiRequest& request, std::string_view rest) {
  const ObjectName name = objectName(rest);
  switch (links_.check(request.queryValue("token"), name.bucket, name.path, unixNow())) {
    case SignedLinks::Check::invalid:
      throw ApiError(400, "invalid_signature", "The signed link is invalid");
    case SignedLinks::Check::expired:
      throw ApiError(400, "link_expired", "The signed link has expired");
    case SignedLinks::Check::valid:
      break;
  }
  auto connection = pool_.acquire();
  const db::Statement reading = objectRead(name.bucket, name.path);
  const db::Result object = connection->pipeline({&reading});
  if (object.rows() == 0) throw ApiError(404, "not_found", "Object not found");
  return objectAnswer(object);
}

}  // namespace vts
