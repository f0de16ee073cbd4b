#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "platform/tables/report_table.h"

class QWidget;

namespace vt {

// A file the user chose to open, with its bytes.
struct ChosenFile {
  QString name;
  QByteArray bytes;
};

// Asks the user for one file to open among `nameFilter` ("Tables (*.xlsx
// *.csv)"); nothing when he cancels. Throws when the chosen file cannot be
// read.
using OpenFileChooser =
    std::function<Future<std::optional<ChosenFile>>(QWidget* context, const QString& nameFilter)>;
// Asks the user where to save a file of `kind`, proposing `fileName` (with
// its extension); the chosen path, or nothing when he cancels.
using SaveFileChooser =
    std::function<Future<std::optional<QString>>(QWidget* context, const QString& fileName, DownloadKind kind)>;

// The platform's file dialogs, both non-blocking; tests put their own
// choices here.
extern const Provider<OpenFileChooser> openFileChooserProvider;
extern const Provider<SaveFileChooser> saveFileChooserProvider;

}  // namespace vt
