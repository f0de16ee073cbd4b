/*
 * Plays the tax office in process: it issues till certificates from an authority held in memory,
 * answers coupon reports and looks up what it recorded. A report first obeys the mode in
 * fiscal.office_mode; past the four modes that answer at once, it checks the signature, looks for
 * the verification number and stores a row if that is new. gatewayNamed hands out one shared
 * object, so tills registered through it share one authority.
 */
#include <mutex>
#include <stdexcept>

#include "fiscal/tax_office.h"
#include "fiscal/till_keys.h"
#include "util/crypto.h"

namespace vts::fiscal {

namespace {

class OfficeSimulator : public TaxOfficeGateway {
 public:
  // The certificate lasts 365 days from now; a request that issue() cannot accept comes out as
  // KeyMaterialError.
  std::string registerTill(db::Connection&, const std::string& requestPem) override {
    return authority_.issue(requestPem, 365);
  }

  OfficeAnswer report(db::Connection& connection, const CouponReport& report) override {
    // Read anew for each report, so a changed row counts from the next coupon on. Any mode not
    // tested below goes on to the signature check.
    const std::string mode = connection.exec("select mode from fiscal.office_mode").text(0, 0);
    if (mode == "fail") throw OfficeUnreachable("The tax office did not answer");
    if (mode == "offline") return {OfficeAnswer::Outcome::offline, "", "The tax office is not accepting coupons now"};
    if (mode == "reject") return {OfficeAnswer::Outcome::rejected, "", "The tax office refused the coupon"};
    // Answers before the signature check and stores nothing, so record() finds no coupon that was
    // only answered this way.
    if (mode == "scripted") return scripted(connection);
    if (!verify(report.certificatePem, report.message, report.signature))
      return {OfficeAnswer::Outcome::rejected, "", "The coupon's signature does not match the till's certificate"};
    auto known = connection.exec(
        "select received_at from fiscal.office_records where verification_no = $1", {report.verificationNo});
    if (known.rows() > 0) {
      // Sent again after an answer that never arrived: the same transaction.
      return {OfficeAnswer::Outcome::fiscalized,
              connection.exec("select (100000000 + coupon_id)::text from fiscal.office_records"
                              " where verification_no = $1",
                              {report.verificationNo})
                  .text(0, 0),
              ""};
    }
    // The sequence draws coupon_id inside the insert, so it is read back afterwards: coupon_id 42
    // gives transaction "100000042".
    connection.exec(
        "insert into fiscal.office_records (verification_no, company_id, device_id, coupon_id, message, signature)"
        " values ($1, $2, $3, nextval('fiscal.office_coupon_numbers'), $4, $5)",
        {report.verificationNo, report.companyId, report.deviceId, report.message, base64Encode(report.signature)});
    return {OfficeAnswer::Outcome::fiscalized,
            connection.exec("select (100000000 + coupon_id)::text from fiscal.office_records where verification_no = $1",
                            {report.verificationNo})
                .text(0, 0),
            ""};
  }

  std::optional<Json> record(db::Connection& connection, const std::string& verificationNo) override {
    // The left join still finds a record whose company row is gone; its BusinessName is then
    // empty.
    auto found = connection.exec(
        "select r.message, r.coupon_id, extract(epoch from r.received_at)::bigint, coalesce(c.name, '')"
        "  from fiscal.office_records r left join public.companies c on c.id = r.company_id"
        " where r.verification_no = $1",
        {verificationNo});
    if (found.rows() == 0) return std::nullopt;
    return Json{{"BusinessName", found.text(0, 3)},
                {"VerificationNo", verificationNo},
                {"TransactionNo", std::to_string(100000000 + found.number(0, 1))},
                {"Message", found.text(0, 0)},
                {"ReceivedAt", found.number(0, 2)}};
  }

 private:
  // Whatever the row of fiscal.office_mode says, however wrong.
  static OfficeAnswer scripted(db::Connection& connection) {
    // The error travels as hex, so bytes that are not valid text reach the caller unchanged.
    auto script = connection.exec(
        "select answer_outcome, answer_transaction, encode(answer_error, 'hex'), answer_throws from fiscal.office_mode");
    if (script.flag(0, 3)) throw std::logic_error("the scripted tax office broke down");
    OfficeAnswer answer;
    // The cast follows the enum's order (0 fiscalized, 1 offline, 2 rejected) and lets a number
    // outside it through.
    answer.outcome = static_cast<OfficeAnswer::Outcome>(script.number(0, 0));
    answer.transactionNo = script.optionalText(0, 1).value_or("");
    answer.error = hexDecode(script.text(0, 2)).value_or("");
    return answer;
  }

  CertificateAuthority authority_;
};

}  // namespace

std::unique_ptr<TaxOfficeGateway> makeOfficeSimulator() { return std::make_unique<OfficeSimulator>(); }

std::shared_ptr<TaxOfficeGateway> gatewayNamed(const std::string& name) {
  if (name != "simulator") throw std::runtime_error("VANTOREL_FISCAL_GATEWAY must be \"simulator\"");
  static std::mutex mutex;
  static std::shared_ptr<TaxOfficeGateway> simulator;
  std::lock_guard lock(mutex);
  // Made on first use under the lock; if construction throws, the pointer stays null and the next
  // call tries again.
  if (!simulator) simulator = makeOfficeSimulator();
  return simulator;
}

}  // namespace vts::fiscal
