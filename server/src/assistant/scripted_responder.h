#pragma once

#include <string>

#include "util/json.h"

namespace vts::assistant {

// A calendar day (Kosovo's).
struct Day {
  int year = 0;
  int month = 1;
  int day = 1;
};

// The assistant's answer when no model is used: a pure function of the
// conversation (merged messages in the wire form), the selected client's
// name and today's date. The same conversation gets the same answer, tool
// call ids included. Answers {"content": [blocks], "stop_reason":
// "tool_use" | "end_turn"} in the language of the user's last text
// (Albanian, Serbian, otherwise English).
Json scriptedReply(const Json& messages, const std::string& selectedClient, Day today);

// The day a month's VAT return is due: the 20th of the following month,
// or the Monday after when that falls on a weekend.
Day vatDueDate(int year, int month);

}  // namespace vts::assistant
