#include "admin/admin_commands.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "admin/arbk_load.h"
#include "auth/accounts.h"
#include "db/transaction.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "reminders/deadline_reminders.h"

namespace vts {

namespace {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string userIdOf(db::Connection& connection, const std::string& email) {
  auto result = connection.exec("select id from auth.users where lower(email) = lower($1)", {email});
  if (result.rows() == 0) throw std::runtime_error("no account with the e-mail address " + email);
  return result.text(0, 0);
}

void createUser(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 3 || args.size() > 4) throw UsageError("create-user <email> <password> [<name>]");
  const std::string& email = args[1];
  const std::string& password = args[2];
  const std::string name = args.size() == 4 ? args[3] : "";
  if (email.find('@') == std::string::npos) throw std::runtime_error("'" + email + "' is not an e-mail address");
  if (password.empty()) throw std::runtime_error("the password must not be empty");
  if (accountIdByEmail(connection, email)) throw std::runtime_error("an account with the e-mail address " + email + " exists");
  const std::string id = createAccount(
      connection, {.email = email, .password = password, .metadata = name.empty() ? Json::object() : Json{{"name", name}}},
      1);
  out << id << "\n";
}

void makeStaff(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2) throw UsageError("make-staff <email>");
  const std::string id = userIdOf(connection, args[1]);
  connection.exec("update public.profiles set is_staff = true where id = $1", {id});
  out << id << "\n";
}

void createFirm(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out) {
  std::vector<std::string> positional;
  bool office = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--office") office = true;
    else positional.push_back(args[i]);
  }
  if (positional.size() < 2) throw UsageError("create-firm <owner email> <firm name> [--office] [<company name>...]");
  db::Transaction transaction(connection);
  const std::string userId = userIdOf(connection, positional[0]);
  auto firm = connection.exec(
      "insert into public.firms (id, name, is_office) values (gen_random_uuid()::text, $1, $2) returning id",
      {positional[1], std::string(office ? "true" : "false")});
  const std::string firmId = firm.text(0, 0);
  connection.exec("update public.profiles set team_id = $2 where id = $1", {userId, firmId});
  out << "firm " << firmId << "\n";
  for (std::size_t i = 2; i < positional.size(); ++i) {
    auto company = connection.exec(
        "insert into public.companies (id, firm_id, name) values (gen_random_uuid()::text, $1, $2) returning id",
        {firmId, positional[i]});
    out << "company " << company.text(0, 0) << " " << positional[i] << "\n";
  }
  transaction.commit();
}

void loadArbkFile(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2) throw UsageError("load-arbk <registry.csv>");
  std::ifstream file(args[1], std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + args[1]);
  std::ostringstream text;
  text << file.rdbuf();
  out << loadArbk(connection, parseArbkCsv(text.str())) << " registry entries loaded\n";
}

void sendReminders(db::Connection& connection, const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() > 2) throw UsageError("send-reminders [<day YYYY-MM-DD>]");
  const std::string day = args.size() == 2 ? args[1] : kosovoNow(connection).day;
  out << sendDeadlineReminders(connection, day) << " reminder mails queued\n";
}

}  // namespace

bool isAdminCommand(const std::string& name) {
  return name == "migrate" || name == "create-user" || name == "make-staff" || name == "create-firm" ||
         name == "load-arbk" || name == "send-reminders";
}

int runAdminCommand(const std::vector<std::string>& args, const Settings& settings, std::ostream& out,
                    std::ostream& err) {
  try {
    db::Connection connection(settings.database);
    db::checkOwnerRole(connection);
    const auto applied = db::applyMigrations(connection, embeddedMigrations());
    for (const auto& name : applied) err << "applied migration " << name << "\n";
    const std::string& command = args.at(0);
    if (command == "create-user") createUser(connection, args, out);
    else if (command == "make-staff") makeStaff(connection, args, out);
    else if (command == "create-firm") createFirm(connection, args, out);
    else if (command == "load-arbk") loadArbkFile(connection, args, out);
    else if (command == "send-reminders") sendReminders(connection, args, out);
    return 0;
  } catch (const UsageError& usage) {
    err << "usage: vantorel-server " << usage.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    err << "vantorel-server " << args.at(0) << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace vts
