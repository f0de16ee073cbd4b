#pragma once

// Worked examples of what puts the payroll return (WM) and the rent
// withholding (WR) into a company's tax calendar: any employee on file,
// whatever the employee's state, and a rent contract that is active and
// withholds. The application's rule (the deadlines page, the bell, the
// dashboard) and the server's (the reminder mails) are tested against this
// one table so that they cannot drift. Header-only, the standard library
// alone.

namespace filing_flag_examples {

struct Example {
  // One letter per employee of the company: 'a' active, 'l' left.
  const char* employees;
  // One pair of letters per rent contract: 'a' active or 'i' not, then 'w'
  // withholding or 'n' not.
  const char* rents;
  bool payroll;
  bool rent;
};

inline constexpr Example kExamples[] = {
    {"", "", false, false},
    // Staff who have all left still leave a wage return to file.
    {"l", "", true, false},
    {"ll", "iw", true, false},
    {"al", "an", true, false},
    {"a", "aw", true, true},
    {"", "iwanaw", false, true},
};

}  // namespace filing_flag_examples
