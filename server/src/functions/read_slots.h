#pragma once

#include <mutex>
#include <set>
#include <string>

#include "util/firm_shares.h"

namespace vts {

// Places for documents being read: one per company at a time, and the rest
// shared among firms (`FirmShares`), so that neither a company nor a firm can
// take them all. A read that finds no place is refused at once rather than
// queued.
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
  static int largestShare(int total) { return FirmShares::largestShare(total); }

 private:
  std::mutex mutex_;
  std::set<std::string> companies_;
  FirmShares shares_;
};

}  // namespace vts
