#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "db/connection.h"
#include "util/json.h"

namespace vts::fiscal {

// One signed coupon as a till sends it to the tax office.
struct CouponReport {
  std::string companyId;
  std::string deviceId;
  // "<unit>-<NUI>-<till>".
  std::string tillIdentifier;
  long long couponNumber = 0;
  std::string verificationNo;
  // The canonical text of the coupon and the till's signature of it.
  std::string message;
  std::string signature;
  std::string certificatePem;
};

// What the tax office answered to a report.
struct OfficeAnswer {
  enum class Outcome { fiscalized, offline, rejected };
  Outcome outcome = Outcome::offline;
  std::string transactionNo;
  // The office's reason of a rejection, or why it will answer later.
  std::string error;
};

// The office could not be reached: the coupon stays offline and is sent again.
class OfficeUnreachable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The exchange with the tax administration's fiscalisation system. Every call
// runs inside the server function's transaction, on its connection acting as
// the server.
class TaxOfficeGateway {
 public:
  virtual ~TaxOfficeGateway() = default;
  // A certificate for a till's certificate request.
  virtual std::string registerTill(db::Connection& connection, const std::string& requestPem) = 0;
  // Throws OfficeUnreachable when nothing was answered.
  virtual OfficeAnswer report(db::Connection& connection, const CouponReport& report) = 0;
  // The office's record of a coupon by its verification number; none when it
  // has none.
  virtual std::optional<Json> record(db::Connection& connection, const std::string& verificationNo) = 0;
};

// The stand-in that answers here and in tests: it checks the signature
// against the till's certificate, numbers the transactions and keeps its
// records in the database; how it answers (fiscalize, offline, reject, fail,
// or "scripted": exactly the answer the row holds) is the row of
// fiscal.office_mode.
std::unique_ptr<TaxOfficeGateway> makeOfficeSimulator();

// The gateway a setting names: "simulator" is the only one there is.
std::shared_ptr<TaxOfficeGateway> gatewayNamed(const std::string& name);

}  // namespace vts::fiscal
