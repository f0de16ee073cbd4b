#pragma once

#include <map>
#include <string>

namespace vts {

// Places shared fairly among firms: at most `total` held at once, and no
// firm more than its share, the places divided among the firms holding some
// and one more (at least one place). A firm alone leaves room for the next,
// and every firm that begins lowers the share of those that hold on. Not
// locked: its owner takes and gives under a lock of its own.
//
// Callers of no firm take their places under the one key `kNoFirm`: a small
// pool they share together, never more than a firm's share nor than
// `noFirmPlaces(total)`, so that no number of addresses of no firm takes
// the places of the firms.
class FirmShares {
 public:
  enum class Refusal { none, firm, full };

  static constexpr const char* kNoFirm = "no-firm";

  // Takes a place for `firm`, or says why none is given.
  Refusal take(const std::string& firm, int total);
  // Gives back a place `take` gave.
  void give(const std::string& firm);

  // The most places one firm may hold while it holds them alone.
  static int largestShare(int total);
  // The most places the callers of no firm hold together.
  static int noFirmPlaces(int total);

 private:
  std::map<std::string, int> firms_;  // places held by each firm holding any
  int held_ = 0;
};

}  // namespace vts
