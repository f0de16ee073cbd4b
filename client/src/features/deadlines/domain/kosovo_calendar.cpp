/*
 * Works out a company's tax deadlines for one month and names them in the window's language.
 * forMonth picks filings by the flags and the month, gives each its nominal date and period, sorts
 * them, then moves weekend dates forward. Titles come from one table keyed by filing code, which
 * title() consults again later to translate.
 */
#include "features/deadlines/domain/kosovo_calendar.h"

#include <algorithm>

#include "platform/l10n/inline_text.h"

namespace vt {

namespace {

struct Filing {
  const char* code;
  InlineText title;
};

// Every code that forMonth emits needs an entry here, because filing() uses the lookup result
// without a null check.
constexpr Filing kFilings[] = {
    {"TV", {"VAT return and books (EDI)", "Deklarata e TVSH-së dhe librat (EDI)", "Prijava PDV-a i knjige (EDI)"}},
    {"WM",
     {"Payroll tax and contributions (WM/CM)", "Tatimi në paga dhe kontributet (WM/CM)",
      "Porez na zarade i doprinosi (WM/CM)"}},
    {"WR", {"Withholding tax on rent (WR)", "Tatimi në burim mbi qiranë (WR)", "Porez po odbitku na zakup (WR)"}},
    {"QL",
     {"Corporate income tax advance (QL)", "Pagesa paraprake e tatimit në fitim (QL)",
      "Akontacija poreza na dobit (QL)"}},
    {"IL",
     {"Personal income tax advance (IL)", "Pagesa paraprake e tatimit në të ardhura (IL)",
      "Akontacija poreza na dohodak (IL)"}},
    {"CD",
     {"Annual corporate income tax return (CD) and financial statements",
      "Deklarata vjetore e tatimit në fitim (CD) dhe pasqyrat financiare",
      "Godišnja prijava poreza na dobit (CD) i finansijski izveštaji"}},
    {"PD",
     {"Annual personal income tax return (PD)", "Deklarata vjetore e tatimit në të ardhura (PD)",
      "Godišnja prijava poreza na dohodak (PD)"}},
};

const InlineText* filingTitle(const QString& code) {
  for (const Filing& filing : kFilings)
    if (code == QLatin1String(filing.code)) return &filing.title;
  return nullptr;
}

// Stores only the Albanian title; the other languages can stay empty since title() finds these
// codes in the table.
Deadline filing(const char* code, const QDate& date, const QString& period) {
  return Deadline{QString::fromLatin1(code), QString::fromUtf8(filingTitle(QLatin1String(code))->sq), date, period};
}

}  // namespace

QList<Deadline> KosovoCalendar::forMonth(const QDate& month, bool payroll, bool rent, bool corporate, bool vat) {
  const int year = month.year();
  const int m = month.month();
  // Monthly filings cover the month before: March 2025 gives "02/2025", January 2025 gives
  // "12/2024".
  const QDate previous = QDate(year, m, 1).addMonths(-1);
  const QString monthly = QStringLiteral("%1/%2").arg(previous.month(), 2, 10, QLatin1Char('0')).arg(previous.year());
  QList<Deadline> list;
  if (vat) list << filing("TV", QDate(year, m, 20), monthly);
  if (payroll) list << filing("WM", QDate(year, m, 15), monthly);
  if (rent) list << filing("WR", QDate(year, m, 15), monthly);
  // The advance covers the quarter just ended: April 2025 gives (4 - 1) / 3 = 1, so "T1/2025",
  // while January 2025 gives "T4/2024". It depends on no flag; corporate only chooses between the
  // two codes.
  if (m == 1 || m == 4 || m == 7 || m == 10) {
    const QString quarter = m == 1 ? QStringLiteral("T4/%1").arg(year - 1) : QStringLiteral("T%1/%2").arg((m - 1) / 3).arg(year);
    list << filing(corporate ? "QL" : "IL", QDate(year, m, 15), quarter);
  }
  if (m == 3) list << filing(corporate ? "CD" : "PD", QDate(year, 3, 31), QString::number(year - 1));
  // Stable, so filings due on the same day keep the order they were added in: WM, WR, then the
  // advance.
  std::stable_sort(list.begin(), list.end(), [](const Deadline& a, const Deadline& b) { return a.date < b.date; });
  // Saturday 15 March 2025 becomes Monday the 17th. The date may leave the month, as Sunday 31
  // March 2024 becomes 1 April, but the period stays. Later dates never move ahead of earlier
  // ones, so the list remains sorted.
  for (Deadline& deadline : list)
    while (deadline.date.dayOfWeek() >= Qt::Saturday) deadline.date = deadline.date.addDays(1);
  return list;
}

// A known filing code wins over the titles stored in the deadline. Otherwise an empty English or
// Serbian title falls back to the Albanian one.
QString KosovoCalendar::title(const Deadline& deadline, const AppL10n& l10n) {
  if (const InlineText* title = filingTitle(deadline.code)) return title->in(l10n);
  const QString& en = deadline.titleEn.isEmpty() ? deadline.title : deadline.titleEn;
  const QString& sr = deadline.titleSr.isEmpty() ? deadline.title : deadline.titleSr;
  return tr3(l10n, en, deadline.title, sr);
}

}  // namespace vt
