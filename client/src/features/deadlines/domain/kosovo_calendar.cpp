#include "features/deadlines/domain/kosovo_calendar.h"

#include <algorithm>

namespace vt {

QList<Deadline> KosovoCalendar::forMonth(const QDate& month, bool payroll, bool rent, bool corporate, bool vat) {
  const int year = month.year();
  const int m = month.month();
  const QDate previous = QDate(year, m, 1).addMonths(-1);
  const QString monthly = QStringLiteral("%1/%2").arg(previous.month(), 2, 10, QLatin1Char('0')).arg(previous.year());
  QList<Deadline> list;
  if (vat)
    list << Deadline{QStringLiteral("TV"), QStringLiteral("Deklarata e TVSH-së dhe librat (EDI)"), QDate(year, m, 20),
                     monthly};
  if (payroll)
    list << Deadline{QStringLiteral("WM"), QStringLiteral("Tatimi në paga dhe kontributet (WM/CM)"),
                     QDate(year, m, 15), monthly};
  if (rent)
    list << Deadline{QStringLiteral("WR"), QStringLiteral("Tatimi në burim mbi qiranë (WR)"), QDate(year, m, 15),
                     monthly};
  if (m == 1 || m == 4 || m == 7 || m == 10) {
    const QString quarter = m == 1 ? QStringLiteral("T4/%1").arg(year - 1) : QStringLiteral("T%1/%2").arg((m - 1) / 3).arg(year);
    list << (corporate ? Deadline{QStringLiteral("QL"), QStringLiteral("Pagesa paraprake e tatimit në fitim (QL)"),
                                  QDate(year, m, 15), quarter}
                       : Deadline{QStringLiteral("IL"), QStringLiteral("Pagesa paraprake e tatimit në të ardhura (IL)"),
                                  QDate(year, m, 15), quarter});
  }
  if (m == 3) {
    const QString previousYear = QString::number(year - 1);
    list << (corporate ? Deadline{QStringLiteral("CD"),
                                  QStringLiteral("Deklarata vjetore e tatimit në fitim (CD) dhe pasqyrat financiare"),
                                  QDate(year, 3, 31), previousYear}
                       : Deadline{QStringLiteral("PD"), QStringLiteral("Deklarata vjetore e tatimit në të ardhura (PD)"),
                                  QDate(year, 3, 31), previousYear});
  }
  std::stable_sort(list.begin(), list.end(), [](const Deadline& a, const Deadline& b) { return a.date < b.date; });
  for (Deadline& deadline : list)
    while (deadline.date.dayOfWeek() >= Qt::Saturday) deadline.date = deadline.date.addDays(1);
  return list;
}

}  // namespace vt
