#include "rental_samples.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "features/demo/domain/demo_seed.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"

namespace vt {

QImage rentalContractPicture(QSize size, ProviderContainer&) {
  const QDate today = QDate::currentDate();
  const QList<Company> companies = DemoSeed::companies(today);
  const auto company = std::find_if(companies.begin(), companies.end(),
                                    [](const Company& c) { return c.id == QLatin1String("co-consulting"); });
  const QList<VehicleRental> rentals = DemoSeed::rentals(today);
  const QList<FixedAsset> fleet = DemoSeed::fleet(today);
  if (company == companies.end() || rentals.isEmpty() || fleet.isEmpty()) return {};
  // A closed rental shows every part of the contract.
  VehicleRental rental = rentals.front();
  for (const VehicleRental& candidate : rentals)
    if (candidate.status == RentalStatus::closed) rental = candidate;
  FixedAsset car = fleet.front();
  for (const FixedAsset& candidate : fleet)
    if (candidate.id == rental.assetId) car = candidate;
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("page.pdf")));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(RentalContractPdf::build(*company, rental, car));
  file.close();
  QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                    {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-scale-to-x"),
                     QString::number(size.width()), QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                     file.fileName(), folder.filePath(QStringLiteral("page"))});
  return QImage(folder.filePath(QStringLiteral("page.png")));
}

}  // namespace vt
