#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {

// Firm A saves a record in a company of its own; firm B must neither read it
// nor see it in a live list of that company, nor write into that company.
struct IsolationCase {
  std::string table;
  std::function<void(const std::shared_ptr<HostedClient>& a, const std::shared_ptr<HostedClient>& b,
                     const QString& companyOfA)>
      check;
};

inline void PrintTo(const IsolationCase& tested, std::ostream* out) { *out << tested.table; }

// The record with one text changed.
template <class T>
T edited(T record) {
  if constexpr (requires { record.name; })
    record.name = QStringLiteral("Emri i ri");
  else if constexpr (requires { record.note; })
    record.note = QStringLiteral("Shënim i ri");
  else
    record.companyName = QStringLiteral("Emri i ri");
  return record;
}

template <class T, class Codec>
IsolationCase isolated(std::function<T(const QString& id, const QString& companyId)> record) {
  return {Codec().table().toStdString(), [record](const std::shared_ptr<HostedClient>& a,
                                                  const std::shared_ptr<HostedClient>& b, const QString& companyOfA) {
            auto codec = std::make_shared<const Codec>();
            SupabaseEntityRepository<T> ofA(a, codec, StreamController<RefreshEvent>({.broadcast = true}));
            SupabaseEntityRepository<T> ofB(b, codec, StreamController<RefreshEvent>({.broadcast = true}));

            StreamRecorder<QList<T>> listOfA;
            StreamRecorder<QList<T>> listOfB;
            const Subscription a1 = listOfA.listenTo(ofA.watch(companyOfA));
            const Subscription b1 = listOfB.listenTo(ofB.watch(companyOfA));
            ASSERT_TRUE(runEventsUntil([&] { return !listOfA.values.empty() && !listOfB.values.empty(); }));

            const T saved = record(newId(), companyOfA);
            ASSERT_TRUE(writeUntilHeard([&] { return ofA.upsert(saved); },
                                        [&] { return listOfA.values.back() == QList<T>{saved}; }));

            RestQuery byId(codec->table());
            byId.eq("id", codec->id(saved));
            EXPECT_EQ(waitFor(b->select(byId)).toJson(), Json::array());
            RestQuery byCompany(codec->table());
            byCompany.eq("company_id", companyOfA);
            EXPECT_EQ(waitFor(b->select(byCompany)).toJson(), Json::array());

            // B's write into A's company is refused, whether new or over A's row.
            for (const T& intruder : {record(newId(), companyOfA), saved}) {
              try {
                waitFor(ofB.upsert(intruder));
                ADD_FAILURE() << "a row in another firm's company was accepted";
              } catch (const RestError& error) {
                EXPECT_EQ(error.status(), 403) << error.what();
              }
            }
            // A's next write is heard by A after anything B could have caused.
            const T renamed = edited(saved);
            waitFor(ofA.upsert(renamed));
            EXPECT_TRUE(runEventsUntil([&] { return listOfA.values.back() == QList<T>{renamed}; }, liveListDeadline));
            for (const QList<T>& list : listOfB.values) EXPECT_TRUE(list.isEmpty());
            EXPECT_TRUE(listOfB.errors.empty());
            EXPECT_EQ(waitFor(a->select(byId)).toJson().size(), 1u);
          }};
}

class CompanyRecordsIsolation : public ::testing::TestWithParam<IsolationCase> {};

// The test's name: the table.
inline std::string tableOf(const ::testing::TestParamInfo<IsolationCase>& tested) { return tested.param.table; }

}  // namespace vt::test
