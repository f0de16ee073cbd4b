#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider_container.h"
#include "platform/tables/report_table.h"

class QIODevice;
class QWidget;

namespace vt {

// Saves `bytes` where the user chooses in the save dialog, proposing
// `fileName` (made safe, without extension) with the kind's extension.
// Answers true once written and false when the user cancelled (nothing is
// written then); fails when the file cannot be written.
Future<bool> downloadFile(QWidget* context, ProviderContainer& container, QByteArray bytes, DownloadKind kind,
                          QString fileName);
// The same for a file that `write` streams to the chosen file (a workbook
// through writeXlsx), so that it is never held in memory; the file is
// replaced only once `write` has finished.
Future<bool> downloadFile(QWidget* context, ProviderContainer& container, std::function<void(QIODevice&)> write,
                          DownloadKind kind, QString fileName);
// The same for a file of any kind: `fileName` is proposed as given, with its
// extension.
Future<bool> downloadAnyFile(QWidget* context, ProviderContainer& container, QByteArray bytes, QString fileName);
// A workbook whose sheets `write` makes into the writer of the chosen
// file, row by row as it walks its data: neither the sheets nor the file
// are held.
Future<bool> downloadXlsx(QWidget* context, ProviderContainer& container, std::function<void(XlsxSheetSink&)> write,
                          QString fileName);

// Downloads `table` as XLSX or CSV, each streamed from its rows, or as PDF
// from the bytes `pdf` gives (which the pdf kind needs). Answers as
// downloadFile.
Future<bool> downloadTable(QWidget* context, ProviderContainer& container, const ReportTable& table,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf = {});
// The same for a report whose rows `walk` makes as they are written; `head`
// gives its title, labels and totals (ReportTable::writeXlsx with a walk).
Future<bool> downloadTable(QWidget* context, ProviderContainer& container, ReportTable head, ReportRowWalk walk,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf = {});

// The snack bar texts of a download's outcome: "Downloaded " and the file
// name, or "The file could not be saved. " and the failure's text.
QString downloadedText(const AppL10n& l10n, const QString& fileName);
QString notSavedText(const AppL10n& l10n, const QString& failure);

}  // namespace vt
