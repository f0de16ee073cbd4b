#pragma once

#include <mutex>
#include <set>
#include <string>

namespace vts {

// Places for documents being read: at most `total` at once and one per
// company, so that one company cannot take them all. A read that finds no
// place is refused at once rather than queued.
class ReadSlots {
 public:
  enum class Refusal { none, company, full };

  // A place held until destroyed; refusal() says why it was not given.
  class Slot {
   public:
    Slot(ReadSlots& slots, std::string company, int total);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Refusal refusal() const { return refusal_; }

   private:
    ReadSlots& slots_;
    std::string company_;
    Refusal refusal_ = Refusal::none;
  };

 private:
  std::mutex mutex_;
  std::set<std::string> reading_;
};

}  // namespace vts
