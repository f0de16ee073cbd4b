#pragma once

namespace vt::posting {

// An amount as a posting rule puts it on a line: rounded to whole cents.
// Throws std::invalid_argument for an infinite or NaN amount: a record that
// holds one is broken, and neither the broken figure nor a 0 in its place may
// reach the journal.
double postedAmount(double amount);

}  // namespace vt::posting
