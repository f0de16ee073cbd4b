#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/tables/report_table.h"

class QWidget;

namespace vt {

// Saves `bytes` where the user chooses in the save dialog, proposing
// `fileName` (made safe, without extension) with the kind's extension.
// Completes once written or when the user cancelled; fails when the file
// cannot be written.
Future<void> downloadFile(QWidget* context, ProviderContainer& container, QByteArray bytes, DownloadKind kind,
                          QString fileName);

// Downloads `table` as XLSX or CSV, or as PDF from the bytes `pdf` gives
// (which the pdf kind needs).
Future<void> downloadTable(QWidget* context, ProviderContainer& container, const ReportTable& table,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf = {});

}  // namespace vt
