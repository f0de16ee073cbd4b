#include "hr_samples.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "features/demo/domain/demo_seed.h"
#include "features/payroll/domain/hr_document.h"
#include "features/payroll/presentation/hr_pdf.h"

namespace vt {

QImage hrPdfPicture(const QString& what, QSize size, ProviderContainer&) {
  const QDate today = QDate::currentDate();
  const Company company = DemoSeed::companies(today).at(0);
  Employee employee = DemoSeed::employees().at(0);
  employee.startDate = QDate(2016, 3, 1);
  employee.address = QStringLiteral("Rr. Shembulli 3, Prishtinë");
  employee.probation = QStringLiteral("3 muaj");
  const bool leave = what == QLatin1String("leave");
  const HrDocument document =
      leave ? leaveDocument(company, employee, DemoSeed::leaves(today).at(0))
            : employmentContract(company, employee, QDateTime(today, QTime(9, 0)));
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("page.pdf")));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(hrPdf(document));
  file.close();
  const QString page = leave ? QStringLiteral("2") : QStringLiteral("1");
  QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                    {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), page,
                     QStringLiteral("-l"), page, QStringLiteral("-scale-to-x"), QString::number(size.width()),
                     QStringLiteral("-scale-to-y"), QStringLiteral("-1"), file.fileName(),
                     folder.filePath(QStringLiteral("page"))});
  return QImage(folder.filePath(QStringLiteral("page.png")));
}

}  // namespace vt
