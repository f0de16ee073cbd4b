#pragma once

// Worked examples of the tax calendar: the filings a company with these flags
// has in a month, each moved off a weekend to the Monday after. The
// application's calendar and the server's (which the reminder mails use) are
// two implementations of one rule; both are tested against this one table so
// that they cannot drift. Header-only, the standard library alone.

namespace tax_calendar_examples {

struct Example {
  // Any day of the month: "2025-01-31".
  const char* month;
  bool payroll;
  bool rent;
  bool corporate;
  bool vat;
  // "CODE YYYY-MM-DD PERIOD" per filing, in the calendar's order, joined by
  // "; "; empty for none.
  const char* expected;
};

inline constexpr Example kExamples[] = {
    {"2025-01-31", true, true, true, true,
     "WM 2025-01-15 12/2024; WR 2025-01-15 12/2024; QL 2025-01-15 T4/2024; TV 2025-01-20 12/2024"},
    {"2025-01-01", false, false, false, false, "IL 2025-01-15 T4/2024"},
    // 31 March 2029 is a Saturday, 2030 a Sunday.
    {"2029-03-05", false, false, true, false, "CD 2029-04-02 2028"},
    {"2030-03-05", false, false, false, false, "PD 2030-04-01 2029"},
    // The 15th of June 2025 is a Sunday, the 20th a Friday.
    {"2025-06-01", true, true, false, true, "WM 2025-06-16 05/2025; WR 2025-06-16 05/2025; TV 2025-06-20 05/2025"},
    {"2025-07-09", false, false, true, false, "QL 2025-07-15 T2/2025"},
    {"2025-08-09", false, false, true, false, ""},
    // 20 March 2026 is a Friday; the quarter's advance is not due in March.
    {"2026-03-17", false, false, true, true, "TV 2026-03-20 02/2026; CD 2026-03-31 2025"},
    // 20 September 2026 is a Sunday: the VAT return moves to Monday the 21st.
    {"2026-09-01", false, false, true, true, "TV 2026-09-21 08/2026"},
};

}  // namespace tax_calendar_examples
