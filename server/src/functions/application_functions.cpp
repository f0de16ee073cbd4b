/*
 * Queues the notices that go out when a company application or a fiscalisation request is
 * submitted or reviewed. The one registered handler checks the body, then picks a path by table
 * and event. Each path first checks, through a query made as the caller, what the caller may see
 * or do, and then works as the server to read addresses, mark the event and queue the mail. The
 * mark is a row in a notices table, set in the same server call as the mails, so asking again
 * queues nothing. The answer's "queued" is the number of mails put in the outbox.
 */
#include "functions/application_functions.h"

#include "mail/access_mail_texts.h"
#include "util/json_input.h"

namespace vts {

namespace {

// Marks the event of the application as mailed; false when it was already.
bool firstNotice(db::Connection& connection, const std::string& applicationId, const std::string& event) {
  // The insert returns a row when the mark is new; on a conflict it does nothing and returns none,
  // so one statement both tests and sets the mark. With a separate select, two parallel calls
  // could both find it unset.
  return connection
             .exec("insert into auth.application_notices (application_id, event) values ($1, $2)"
                   " on conflict do nothing returning 1",
                   {applicationId, event})
             .rows() > 0;
}

// A new application: its firm tells every member of staff.
int notifySubmitted(FunctionContext& context, const std::string& id) {
  // Read as the caller, before the switch to the server's rights: an application this query does
  // not return to him ends in a 404 and nobody is mailed.
  auto application = context.query(
      "select coalesce(company ->> 'name', ''), applicant_email from public.company_applications where id = $1",
      {id});
  if (application.rows() == 0) throw FunctionError(404, "No application " + id);
  const std::string companyName = application.text(0, 0);
  const std::string applicantEmail = application.text(0, 1);
  return context.asServer([&](db::Connection& connection) {
    // Marked before the mails are queued, so a repeated call stops here and answers 0.
    if (!firstNotice(connection, id, "submitted")) return 0;
    auto staff = connection.exec(
        "select u.email from auth.users u join public.profiles p on p.id = u.id where p.is_staff order by u.email");
    for (int i = 0; i < staff.rows(); ++i) {
      queueMail(connection, applicationSubmittedMail(staff.text(i, 0), companyName, applicantEmail));
    }
    return staff.rows();
  });
}

// A decided application: staff tell the applicant at his account's address.
int notifyReviewed(FunctionContext& context, const std::string& id) {
  // Asked through the caller's own query, because what follows runs with the server's rights and
  // would not stop anyone.
  if (!context.query("select public.is_staff()").flag(0, 0)) {
    throw FunctionError(403, "Only platform staff may do this");
  }
  return context.asServer([&](db::Connection& connection) {
    // The left join keeps the application when its applicant's account is gone; the address
    // written on the application is used then.
    auto application = connection.exec(
        "select coalesce(u.email, a.applicant_email), coalesce(a.company ->> 'name', ''), a.status, a.review_note,"
        "       a.applicant_id"
        "  from public.company_applications a left join auth.users u on u.id = a.applicant_id"
        " where a.id = $1",
        {id});
    if (application.rows() == 0) throw FunctionError(404, "No application " + id);
    const std::string status = application.text(0, 2);
    // This stands before the mark: a call made too early must not use up the one notice that the
    // later decision needs.
    if (status == "pending") throw FunctionError(409, "The application has not been reviewed yet");
    if (!firstNotice(connection, id, "reviewed")) return 0;
    // A status other than "approved" is mailed as not approved, since "pending" has been ruled out
    // above.
    queueMail(connection, applicationReviewedMail(application.text(0, 0), application.text(0, 1),
                                                  status == "approved", application.text(0, 3),
                                                  application.text(0, 4)));
    return 1;
  });
}

// Marks the event of a fiscalisation request as mailed; false when it was already.
bool firstRequestNotice(db::Connection& connection, const std::string& requestId, const std::string& event) {
  return connection
             .exec("insert into auth.fiscal_request_notices (request_id, event) values ($1, $2)"
                   " on conflict do nothing returning 1",
                   {requestId, event})
             .rows() > 0;
}

// A company's fiscalisation request, read as the caller: a request of a
// company the caller does not work on is not found.
int notifyRequest(FunctionContext& context, const std::string& id, const std::string& event) {
  // Only whether a row comes back matters here; the values for the mail are read again below with
  // the server's rights.
  auto request = context.query(
      "select r.kind, r.status, r.company_id from public.fiscal_requests r where r.id = $1", {id});
  const bool staff = context.query("select public.is_staff()").flag(0, 0);
  if (event == "reviewed" && !staff) throw FunctionError(403, "Only platform staff may do this");
  // Staff go on even when their own read finds nothing; for them the server's read below decides
  // whether the request exists.
  if (request.rows() == 0 && !staff) throw FunctionError(404, "No fiscalisation request " + validUtf8(id, 64));
  return context.asServer([&](db::Connection& connection) {
    auto row = connection.exec(
        "select r.kind, r.status, coalesce(c.name, ''), coalesce(u.email, ''), r.review_note, r.fiscalization_code"
        "  from public.fiscal_requests r join public.companies c on c.id = r.company_id"
        "  left join auth.users u on u.id = r.requested_by where r.id = $1",
        {id});
    if (row.rows() == 0) throw FunctionError(404, "No fiscalisation request " + validUtf8(id, 64));
    if (event == "submitted") {
      if (!firstRequestNotice(connection, id, event)) return 0;
      auto staffMails = connection.exec(
          "select u.email from auth.users u join public.profiles p on p.id = u.id where p.is_staff order by u.email");
      for (int i = 0; i < staffMails.rows(); ++i)
        queueMail(connection, fiscalRequestSubmittedMail(staffMails.text(i, 0), row.text(0, 2), row.text(0, 0)));
      return staffMails.rows();
    }
    if (row.text(0, 1) == "pending") throw FunctionError(409, "The request has not been reviewed yet");
    // A requester without an address is tested first, so the event stays unmarked when there is
    // nobody to write to.
    if (row.text(0, 3).empty() || !firstRequestNotice(connection, id, event)) return 0;
    queueMail(connection, fiscalRequestReviewedMail(row.text(0, 3), row.text(0, 2), row.text(0, 1) == "approved",
                                                    row.text(0, 4), row.text(0, 5)));
    return 1;
  });
}

// Checks table, id and event before a path is chosen, so the paths below can treat an event other
// than "submitted" as "reviewed".
Json notifyApplication(FunctionContext& context) {
  context.requireUser();
  const Json& body = context.body();
  // A body without "table", or with null there, means a company application.
  std::string table = "company_applications";
  if (body.contains("table") && !body.at("table").is_null()) {
    if (!body.at("table").is_string()) throw FunctionError(400, "The field \"table\" must be a text");
    table = body.at("table").get<std::string>();
  }
  if (table != "company_applications" && table != "fiscal_requests") {
    throw FunctionError(400, "No notices are sent for that table");
  }
  const std::string id = context.textField("id");
  const std::string event = context.textField("event");
  // The length is counted in bytes, not characters.
  if (id.empty() || id.size() > 200) throw FunctionError(400, "The field \"id\" must be 1 to 200 characters");
  if (event != "submitted" && event != "reviewed") {
    throw FunctionError(400, "Unknown event \"" + validUtf8(event, 64) + "\"");
  }
  if (table == "fiscal_requests") return Json{{"queued", notifyRequest(context, id, event)}};
  if (event == "submitted") return Json{{"queued", notifySubmitted(context, id)}};
  return Json{{"queued", notifyReviewed(context, id)}};
}

}  // namespace

void registerApplicationFunctions(FunctionRegistry& registry) {
  registry.add("notify-application", notifyApplication);
}

}  // namespace vts
