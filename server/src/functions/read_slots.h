#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace vts {

// Places for documents being read: at most `total` at once, one per company,
// and for each firm no more than its share, so that neither a company nor a
// firm can take them all. A firm's share is the places divided among the
// firms reading and one more (at least one place): a firm reading alone
// leaves room for the next one, and every firm that begins reading lowers
// the share of those that read on. A read that finds no place is refused at
// once rather than queued.
class ReadSlots {
 public:
  enum class Refusal { none, company, firm, full };

  // A place held until destroyed; refusal() says why it was not given.
  class Slot {
   public:
    Slot(ReadSlots& slots, std::string firm, std::string company, int total);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Refusal refusal() const { return refusal_; }

   private:
    ReadSlots& slots_;
    std::string firm_;
    std::string company_;
    Refusal refusal_ = Refusal::none;
  };

  // The most places one firm may hold while it reads alone.
  static int largestShare(int total);

 private:
  std::mutex mutex_;
  std::set<std::string> companies_;
  std::map<std::string, int> firms_;  // places held by each firm reading
  int held_ = 0;
};

}  // namespace vts
