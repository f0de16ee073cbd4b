#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/pool.h"
#include "api/api_request.h"
#include "storage/signed_link.h"

namespace vts {

// /storage/v1: objects under bucket and path. Uploads, removals and link
// signing run as the caller, so the database's object rule decides
// (storage.object_access); a signed link is read without a session.
class StorageService {
 public:
  StorageService(db::Pool& pool, const std::string& serverSecret) : pool_(pool), links_(serverSecret) {}

  // `rest` is the path after "/storage/v1/"; `userId` "" for an anonymous caller.
  ApiResponse handle(const ApiRequest& request, std::string_view rest, const std::string& userId);
  // GET /storage/v1/object/sign/<bucket>/<path>?token=...; `rest` is "<bucket>/<path>".
  ApiResponse download(const ApiRequest& request, std::string_view rest);

 private:
  ApiResponse upload(const ApiRequest& request, const std::string& bucket, const std::string& path,
                     const std::string& userId, bool replace);
  ApiResponse remove(const ApiRequest& request, const std::string& bucket, const std::string& userId);
  // GET object/authenticated/<bucket>/<path>: the bytes, as the caller may read them.
  ApiResponse read(const std::string& bucket, const std::string& path, const std::string& userId);
  ApiResponse sign(const ApiRequest& request, const std::string& bucket, const std::string& path,
                   const std::string& userId);
  // The bucket's size limit and the content types it takes (none: any);
  // 404 for a bucket that does not exist.
  struct BucketRules {
    long long maxBytes = 0;
    std::vector<std::string> allowedTypes;
  };
  BucketRules bucketRules(db::Connection& connection, const std::string& bucket);

  db::Pool& pool_;
  SignedLinks links_;
};

}  // namespace vts
