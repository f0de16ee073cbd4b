// reminders_bench [rounds (default 9)]: the daily deadline reminder pass over
// 2,000 firms, 20,000 companies and 30,000 users against a floor that only
// selects the same profiles and companies, on one throwaway PostgreSQL. Two
// days: a quiet one (nothing due: the pass's own cost) and a busy one (every
// VAT company's return due in three days: a mail per user and company). The
// mails and sent marks of a round are removed before the next, untimed. The
// sides alternate; each figure is the median of its rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "db/connection.h"
#include "reminders/deadline_reminders.h"
#include "support/test_backend.h"

namespace {

using vt::bench::median;
using vt::bench::timedMs;

using Clock = std::chrono::steady_clock;
using namespace vts;
using namespace vts::test;

void populate(db::Connection& database) {
  database.execScript(R"(
    insert into public.firms (id, name) select 'bench-f' || g, 'Firm ' || g from generate_series(1, 2000) g;
    insert into auth.users (id, email, password_hash)
      select 'bench-u' || g, 'bench-u' || g || '@bench.test', 'x' from generate_series(1, 30000) g;
    update public.profiles set team_id = 'bench-f' || (1 + substr(id, 8)::integer % 2000), name = id
     where id like 'bench-u%';
    insert into public.companies (id, firm_id, name)
      select 'bench-c' || g, 'bench-f' || (1 + g % 2000), 'Company ' || g from generate_series(1, 20000) g;
    insert into public.employees (id, company_id) select 'bench-e' || g, 'bench-c' || (1 + g * 3) from generate_series(0, 6665) g;
    analyze;
  )");
}

// The floor: the profiles that ask for reminders and the companies they work on.
long long floorCount(db::Connection& database) {
  return database
      .exec("select count(*) from public.profiles p join auth.users u on u.id = p.id"
            " join public.companies c on c.firm_id = p.team_id"
            " where p.reminder_email and u.email <> '' and not coalesce(c.is_archived, false)")
      .number(0, 0);
}

void forget(db::Connection& database) {
  database.exec("delete from public.mail_outbox where kind = 'deadline_reminder'");
  database.exec("delete from public.sent_reminders");
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  TestBackend backend;
  backend.SetUp();
  {
    db::Connection database(backend.conninfo());
    populate(database);
    for (const char* day : {"2026-03-10", "2026-03-17"}) {
      std::vector<double> passes, floors;
      int mails = 0;
      long long pairs = 0;
      for (int i = 0; i < rounds + 1; ++i) {
        forget(database);
        const double pass = timedMs([&] { mails = sendDeadlineReminders(database, day); });
        const double floor = timedMs([&] { pairs = floorCount(database); });
        if (i == 0) continue;  // the first round warms both up
        passes.push_back(pass);
        floors.push_back(floor);
      }
      const double a = median(passes), b = median(floors);
      std::printf("%s: pass %.1f ms (%d mails)   floor %.1f ms (%lld user-company pairs)   ratio %.2f   (%d rounds)\n",
                  day, a, mails, b, pairs, a / b, rounds);
    }
    std::printf("queries per pass: 1 (one call of send_deadline_reminders)\n");
  }
  backend.TearDown();
  return 0;
}
