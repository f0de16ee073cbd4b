/*
 * Stores a signed-in user's problem report and mails it to the support address in the settings.
 * The fields are length-checked first; then the hourly limit, the stored report and the queued
 * mail share one server call. The mail names both the address typed into the form and the one of
 * the signed-in account.
 */
#include "functions/contact_functions.h"

#include "auth/rate_limit.h"

namespace vts {

namespace {

constexpr std::size_t kShortField = 200;
constexpr std::size_t kMessage = 5000;
constexpr int kReportsPerHour = 10;

// Characters, not bytes: the body's texts are valid UTF-8 once parsed.
std::size_t characters(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "ë" is C3 AB, where C3
  // counts and AB does not, giving 1.
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

std::string field(FunctionContext& context, const char* key, std::size_t limit) {
  std::string text = context.textField(key);
  if (characters(text) > limit) {
    throw FunctionError(413, std::string("The field \"") + key + "\" is longer than " + std::to_string(limit) +
                                 " characters");
  }
  return text;
}

// One line for a subject: control characters become spaces.
std::string oneLine(std::string text) {
  // The cast matters: where char is signed, the bytes of non-ASCII letters are negative and would
  // pass as below 0x20.
  for (char& byte : text)
    if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = ' ';
  return text;
}

Json contact(FunctionContext& context) {
  const std::string userId = context.requireUser();
  const std::string name = field(context, "name", kShortField);
  const std::string email = field(context, "email", kShortField);
  const std::string office = field(context, "office", kShortField);
  const std::string message = field(context, "message", kMessage);

  const std::string account = context.userEmail();
  const std::string& support = context.settings().supportEmail;
  context.asServer([&](db::Connection& connection) {
    if (!takeHit(connection, "contact:user:" + userId, kReportsPerHour, 3600)) {
      throw FunctionError(429, "Too many reports in one hour; try again later");
    }
    connection.exec(
        "insert into public.contact_reports (user_id, name, email, office, message) values ($1, $2, $3, $4, $5)",
        {userId, name, email, office, message});
    // Without a support address the report is still stored; just the mail is left out.
    if (support.empty()) return;
    // The office text comes from the user and may hold line breaks, so it passes through oneLine
    // before it enters the subject.
    queueMail(connection, Mail{.kind = "contact",
                               .to = support,
                               .subject = oneLine("Problem report: " + office),
                               .text = "From: " + name + " <" + email + ">\nAccount: " + account + " (" + userId +
                                       ")\nKind: " + office + "\n\n" + message + "\n",
                               .userId = userId});
  });
  return Json::object();
}

}  // namespace

void registerContactFunctions(FunctionRegistry& registry) { registry.add("contact", contact); }

}  // namespace vts
