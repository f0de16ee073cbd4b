/*
 * Opens the rental dialogs on demonstration data and draws them over the window, and renders a
 * rental contract's first page. The part of the name after the colon picks the dialog; the code
 * shows it, lets events run, finds it among the visible top-level widgets and types sample values
 * into it. The picture function then lays that dialog over a grab of the window. The contract
 * takes another path: it is built as a PDF in a temporary folder, rasterised by an outside tool
 * and loaded back. Rentals and vehicles are seeded from the same day within a call, so their ids
 * and dates fit together.
 */
#include "rental_samples.h"
#include "page_scrim.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <tuple>

#include "features/demo/domain/demo_seed.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rental_editor.h"
#include "features/rentacar/presentation/vehicle_dialogs.h"
#include "platform/async/wait_for.h"

namespace vt {
namespace {

// The condition is never met, so this lasts the full time while events keep being handled; a plain
// sleep would hold up painting and timers.
void pause(int milliseconds) {
  runEventsUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

// Types into the dialog's field as a user would, so the dialog follows.
void typeInto(QWidget& dialog, const char* name, const QString& text) {
  // setText emits textChanged but not textEdited, which Qt keeps for typing by the user, so that
  // signal is sent by hand. A name that is not found leaves the dialog as it is.
  if (auto* field = dialog.findChild<QLineEdit*>(QString::fromUtf8(name))) {
    field->setText(text);
    emit field->textEdited(text);
  }
}

}  // namespace

// Returns the dialog still open, or null for an unknown step or when none became visible.
QDialog* openRentDialog(QWidget& window, ProviderContainer& container, const QString& which) {
  const QDate today = QDate::currentDate();
  const QList<VehicleRental> rentals = DemoSeed::rentals(today);
  const QList<FixedAsset> fleet = DemoSeed::fleet(today);
  // An unknown id falls back to the first vehicle, so the fleet must not be empty. The lookup for
  // rentals below works the same way.
  const auto car = [&](const char* id) {
    for (const FixedAsset& each : fleet)
      if (each.id == QLatin1String(id)) return each;
    return fleet.front();
  };
  const auto rental = [&](const char* id) {
    for (const VehicleRental& each : rentals)
      if (each.id == QLatin1String(id)) return each;
    return rentals.front();
  };
  const QString step = which.section(QLatin1Char(':'), 1);
  // The results are dropped because the dialog is found further down through the application's
  // list of windows.
  if (step == QLatin1String("reserve"))
    std::ignore = showRentalEditor(&window, container,
                                   {.reserve = true, .startOn = today.addDays(3), .vehicle = car("veh-clio")});
  else if (step == QLatin1String("rent-out"))
    std::ignore = showRentalEditor(&window, container, {.vehicle = car("veh-yaris")});
  else if (step == QLatin1String("handover"))
    std::ignore = showHandoverDialog(&window, container, rental("rent-5"), car("veh-clio"));
  else if (step == QLatin1String("return") || step == QLatin1String("return-refused"))
    std::ignore = showReturnDialog(&window, container, rental("rent-1"), car("veh-golf"));
  else if (step == QLatin1String("vehicle"))
    std::ignore = showVehicleEditor(&window, container, car("veh-golf"));
  else if (step == QLatin1String("sale"))
    std::ignore = showSellDialog(&window, container, car("veh-golf"));
  else if (step == QLatin1String("service"))
    std::ignore = showServiceDialog(&window, container, car("veh-golf"));
  else
    return nullptr;
  pause(1000);
  QDialog* dialog = nullptr;
  // The loop does not stop at a match, so with several visible dialogs the last in the list is
  // taken. Another dialog left open could be picked instead.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QDialog*>(top); found && found->isVisible()) dialog = found;
  if (!dialog) return nullptr;
  // The return reading is built on the reading at hand-over, so it is always the higher one: 42000
  // gives 43650. A rental without a reading counts as 0 and gives 1650.
  if (step == QLatin1String("return")) typeInto(*dialog, "returnKm", QString::number(rental("rent-1").kmOut.value_or(0) + 1650));
  // Extras below zero: the field says so and the preview holds no total.
  if (step == QLatin1String("return-refused")) typeInto(*dialog, "returnExtras", QStringLiteral("-50"));
  if (step == QLatin1String("sale")) typeInto(*dialog, "sellPrice", QStringLiteral("19500"));
  // Gives the dialog time to react to the typed text and repaint before it is grabbed.
  pause(300);
  return dialog;
}

QImage rentDialogPicture(QWidget& window, ProviderContainer& container, const QString& which) {
  QDialog* dialog = openRentDialog(window, container, which);
  if (!dialog) return {};
  QImage picture = window.grab().toImage();
  QPainter painter(&picture);
  // The dialog must still be open here, since both its place and its pixels are read from the live
  // widget.
  drawDialogOver(painter, picture, window, *dialog);
  return picture;
}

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
  // The last closed rental wins; if none is closed, the first rental stays.
  for (const VehicleRental& candidate : rentals)
    if (candidate.status == RentalStatus::closed) rental = candidate;
  FixedAsset car = fleet.front();
  // The contract should name the vehicle that was rented, so it is matched by the rental's asset
  // id; the first vehicle stands in when none matches.
  for (const FixedAsset& candidate : fleet)
    if (candidate.id == rental.assetId) car = candidate;
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("page.pdf")));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(RentalContractPdf::build(*company, rental, car));
  // Closing flushes the PDF to disk before the tool reads it by name.
  file.close();
  // Only page 1 is rendered, to the given width, with the height following the page. There is no
  // painted fallback here: if the tool is absent or fails, page.png does not exist and the image
  // returned is null.
  QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                    {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-scale-to-x"),
                     QString::number(size.width()), QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                     file.fileName(), folder.filePath(QStringLiteral("page"))});
  // The picture is decoded into memory here, before the temporary folder is removed on return.
  return QImage(folder.filePath(QStringLiteral("page.png")));
}

}  // namespace vt
