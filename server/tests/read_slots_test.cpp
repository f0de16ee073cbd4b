/*
 * Takes reading places one at a time against a fixed total and checks after each which refusal the
 * slot reports. Each case runs on a fresh ReadSlots and keeps its slots, refused ones too, so
 * later takes meet what the earlier ones hold. Releasing them all must then let a single firm
 * reach its largest share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "functions/read_slots.h"

namespace vts::test {

// Places taken one after the other, each kept until the case ends.
TEST(ReadSlots, AFirmTakesNoMoreThanItsShareAndLeavesRoomForTheNext) {
  using R = ReadSlots::Refusal;
  struct Take {
    const char* firm;
    const char* company;
    R refusal;
  };
  struct Case {
    const char* name;
    int total;
    std::vector<Take> takes;
  };
  const std::vector<Case> cases = {
      {"two places: a firm reading alone keeps one for the next",
       2,
       {{"A", "a1", R::none}, {"A", "a2", R::firm}, {"B", "b1", R::none}, {"C", "c1", R::full},
        {"B", "a1", R::company}}},
      {"one place: whoever comes first",
       1,
       {{"A", "a1", R::none}, {"B", "b1", R::full}}},
      {"eight places: each firm that begins lowers the share of the next",
       8,
       {{"A", "a1", R::none}, {"A", "a2", R::none}, {"A", "a3", R::none}, {"A", "a4", R::none},
        {"A", "a5", R::firm},  // alone: half
        {"B", "b1", R::none}, {"B", "b2", R::none}, {"B", "b3", R::firm},  // of two firms: a third
        {"C", "c1", R::none}, {"C", "c2", R::none}, {"D", "d1", R::full}}},
      {"eight places: the callers of no firm hold a quarter of them together",
       8,
       {{FirmShares::kNoFirm, "n1", R::none}, {FirmShares::kNoFirm, "n2", R::none},
        {FirmShares::kNoFirm, "n3", R::full}, {"A", "a1", R::none}, {"A", "a2", R::none}}},
  };
  for (const Case& c : cases) {
    // Declared before held, so every slot is destroyed while the ReadSlots it was given still
    // exists.
    ReadSlots slots;
    std::vector<std::unique_ptr<ReadSlots::Slot>> held;
    for (const Take& take : c.takes) {
      // A refused take must use up no place: of eight, A holds 4 and B 2, and were a5 and b3
      // counted as well, c1 would already be the ninth.
      held.push_back(std::make_unique<ReadSlots::Slot>(slots, take.firm, take.company, c.total));
      EXPECT_EQ(held.back()->refusal(), take.refusal) << c.name << ": " << take.firm << "/" << take.company;
    }
    // Every place comes back: a firm alone takes its whole share again.
    held.clear();
    for (int i = 0; i < ReadSlots::largestShare(c.total); ++i) {
      // Each company is new, since one that is already being read is refused with R::company.
      held.push_back(std::make_unique<ReadSlots::Slot>(slots, "A", "again" + std::to_string(i), c.total));
      EXPECT_EQ(held.back()->refusal(), R::none) << c.name;
    }
  }
}

}  // namespace vts::test
