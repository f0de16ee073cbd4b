/*
 * Makes the pictures of an import preview and of a sample report, and supplies the file chooser
 * that feeds the import. The import picture drives the real dialogs: it opens the import, presses
 * the button that chooses a file, waits for the confirmation and paints it over a grab of the
 * window. The report is built from the program's own widgets on a page of its own, with calculated
 * rows, and grabbed after its layout has settled. Both run the event loop themselves, so they need
 * a running application.
 */
#include "table_samples.h"
#include "page_scrim.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/money_format.h"
#include "ui/filter_chips.h"
#include "ui/import_dialog.h"
#include "ui/month_stepper.h"
#include "ui/report_grid.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"

namespace vt {
namespace {

// Finds a dialog by object name among the visible top-level windows, running events for up to two
// seconds because dialogs open with a delay. Gives null when none appears in time or when the
// widget found is not a QDialog.
QDialog* shownDialog(const QString& name) {
  QDialog* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == name && widget->isVisible()) found = qobject_cast<QDialog*>(widget);
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

}  // namespace

OpenFileChooser sampleClientsFile() {
  return [](QWidget*, const QString&) {
    // The last row has no name on purpose: the parser in `importPreviewPicture` leaves it out, so
    // the preview has a skipped row to report.
    const QByteArray csv =
        "Emri;NUI;Qyteti\n"
        "Arbëria Trade SH.P.K.;811200330;Prishtinë\n"
        "Drini Market;811300110;Prizren\n"
        "Kosova Rent SH.P.K.;811400220;Pejë\n"
        "Klinika Dardania;811500440;Gjakovë\n"
        ";811600550;Ferizaj\n";
    // The future is already complete, so no system file window opens and nothing has to be chosen.
    return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = QStringLiteral("klientet.csv"), .bytes = csv});
  };
}

QImage importPreviewPicture(QWidget& window, ProviderContainer& container) {
  const AppL10n& l10n = *container.read(appL10nProvider);
  using Client = std::pair<QString, QString>;
  // The result is not waited for: the function goes on while the dialogs are open and operates
  // them itself. It never confirms the preview, so `write` is left empty.
  Future<std::optional<QList<Client>>> import = showImportDialog<Client>(
      &window, container,
      ImportRequest<Client>{
          .title = tr3(l10n, "Import clients", "Importo klientët", "Uvoz klijenata"),
          .explanation = {},
          .templateSheet = {},
          .templateFileName = {},
          .parse =
              [](const ImportedTable& table) {
                // A missing column becomes -1, for which `QStringList::value` returns an empty
                // string. Without a city column the city is just blank, but without a name column
                // every row is skipped.
                const int name = table.column({"emri"}).value_or(-1);
                const int city = table.column({"qyteti"}).value_or(-1);
                QList<Client> clients;
                int skipped = 0;
                for (const QStringList& row : table.rows) {
                  if (name < 0 || row.value(name).trimmed().isEmpty()) {
                    ++skipped;
                    continue;
                  }
                  clients.append({row.value(name).trimmed(), row.value(city).trimmed()});
                }
                // With the sample file and both columns found this is four clients and 1 skipped
                // row.
                return std::pair(clients, skipped);
              },
          .describe = [](const Client& client) { return client.first + QStringLiteral(" · ") + client.second; },
          .write = {},
      });
  // If the explanation does not appear the click is left out, and the wait for the preview below
  // runs into its own limit.
  if (QDialog* explanation = shownDialog(QStringLiteral("importExplanation")))
    explanation->findChild<QPushButton*>(QStringLiteral("importChooseFile"))->click();
  QDialog* preview = shownDialog(QStringLiteral("importConfirmation"));
  runEventsUntil([] { return false; }, std::chrono::milliseconds(200));

  // A dialog is a window of its own and is not part of this grab, so it has to be painted in
  // afterwards.
  QImage picture = window.grab().toImage();
  // Without a preview the plain window is returned, not a null picture.
  if (!preview) return picture;
  QPainter painter(&picture);
  // Darkens first and draws the dialog second, so the dialog itself stays bright. An alpha of 110
  // out of 255 is about 43 percent black.
  dimUnderDialog(painter, picture, window, QColor(0, 0, 0, 110));
  const QImage dialog = preview->grab().toImage();
  // Centres the dialog: 480 wide over a window of 1280 starts at x = 400.
  painter.drawImage(QPoint((window.width() - preview->width()) / 2, (window.height() - preview->height()) / 2), dialog);
  return picture;
}

QImage reportPicture(QSize size, ProviderContainer& container) {
  const AppL10n& l10n = *container.read(appL10nProvider);
  // Lives on the stack and owns the widgets created below, so they are all gone when the function
  // returns.
  QWidget page;
  page.setObjectName(QStringLiteral("reportSample"));
  // Without filling its own background the page would not paint the theme's surface colour set in
  // the palette.
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, AppTheme::current().colors().surface);
  page.setPalette(palette);
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(32, 28, 32, 28);
  column->setSpacing(16);

  auto* heading = new QHBoxLayout;
  heading->addWidget(makeLabel(tr3(l10n, "Sales journal", "Libri i shitjeve", "Knjiga prodaje"),
                               TextRole::headlineSmall, &page));
  heading->addStretch(1);
  heading->addWidget(new MonthStepper(QDate(2024, 3, 1), tr3(l10n, "March 2024", "Mars 2024", "Mart 2024."), {}, &page));
  column->addLayout(heading);
  column->addWidget(new FilterChips<int>(
      {{0, tr3(l10n, "All", "Të gjitha", "Sve")}, {1, tr3(l10n, "Paid", "Të paguara", "Plaćene")},
       {2, tr3(l10n, "Unpaid", "Të papaguara", "Neplaćene")}},
      0, [](const int&) {}, &page));

  const QStringList buyers{"Arbëria Trade SH.P.K.", "Drini Market", "Kosova Rent SH.P.K.", "Klinika Dardania",
                           "Besa Construction", "Iliria Foods"};
  ReportTable table{.title = tr3(l10n, "Sales journal", "Libri i shitjeve", "Knjiga prodaje"),
                    .subtitle = {},
                    .columns = {{tr3(l10n, "Date", "Data", "Datum"), ColumnKind::date, 14},
                                {tr3(l10n, "No.", "Nr.", "Br."), ColumnKind::text, 10},
                                {tr3(l10n, "Buyer", "Blerësi", "Kupac"), ColumnKind::text, 34},
                                {tr3(l10n, "Net", "Neto", "Neto"), ColumnKind::money, {}},
                                {tr3(l10n, "VAT", "TVSH", "PDV"), ColumnKind::money, {}},
                                {tr3(l10n, "Total", "Gjithsej", "Ukupno"), ColumnKind::money, {}}},
                    .rows = {},
                    .totals = std::nullopt};
  double net = 0;
  // The amounts are calculated, not random, so each run gives the same picture. For i = 10: 180 +
  // 1370 % 900 + 0.5 = 650.50 net, 117.09 VAT, 767.59 in total, on 11 March. The remainder by 31
  // keeps the dates within March.
  for (int i = 0; i < 40; ++i) {
    const double amount = 180.0 + (i * 137) % 900 + 0.5 * (i % 3);
    net += amount;
    table.rows.append({QDate(2024, 3, 1).addDays(i % 31), QStringLiteral("2024-%1").arg(101 + i),
                       buyers[i % buyers.size()], amount, amount * 0.18, amount * 1.18});
  }
  // The two empty values stand under date and number, so the six entries line up with the six
  // columns. VAT and total come from the summed net, as in the totals block below.
  table.totals = QVariantList{{}, {}, tr3(l10n, "Total", "Gjithsej", "Ukupno"), net, net * 0.18, net * 1.18};
  // The stretch of 1 gives the grid all the height the other parts leave.
  column->addWidget(new ReportGrid(table, [](int) {}, &page), 1);
  column->addWidget(new TotalsBlock({{tr3(l10n, "Net", "Neto", "Neto"), formatMoney(net), false},
                                     {tr3(l10n, "VAT 18%", "TVSH 18%", "PDV 18%"), formatMoney(net * 0.18), false},
                                     {tr3(l10n, "To collect", "Për t'u arkëtuar", "Za naplatu"),
                                      formatMoney(net * 1.18), true}},
                                    &page));
  // Sized before it is shown, so the first layout already has the final size; the grab waits 300
  // ms for it to settle.
  page.resize(size);
  page.show();
  runEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  return page.grab().toImage();
}

}  // namespace vt
