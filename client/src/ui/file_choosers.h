#pragma once

#include <QByteArray>
#include <QList>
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

// A file the user chose to open, not yet read: its name and size, and a
// reading of its bytes that throws when the file cannot be read.
struct PickedFile {
  QString name;
  qint64 size = 0;
  std::function<QByteArray()> read;
};

// Asks the user for one file to open among `nameFilter` ("Tables (*.xlsx
// *.csv)") and reads it on a worker thread; nothing when he cancels. Throws
// when the chosen file cannot be read.
using OpenFileChooser =
    std::function<Future<std::optional<ChosenFile>>(QWidget* context, const QString& nameFilter)>;
// The same without reading the file: its size is known first, and its
// bytes are read when asked (on a worker thread, where they may be many).
using PickFileChooser = std::function<Future<std::optional<PickedFile>>(QWidget* context, const QString& nameFilter)>;
// Asks the user where to save a file of `kind`, proposing `fileName` (with
// its extension); the chosen path, or nothing when he cancels.
using SaveFileChooser =
    std::function<Future<std::optional<QString>>(QWidget* context, const QString& fileName, DownloadKind kind)>;

// Asks the user for any number of files to open among `nameFilter` (empty:
// any file); none when he cancels. Nothing is read until asked.
using OpenFilesChooser = std::function<Future<QList<PickedFile>>(QWidget* context, const QString& nameFilter)>;
// Asks where to save a file of any kind, proposing `fileName` (with its
// extension, if any); the chosen path, or nothing when he cancels.
using SaveAnyFileChooser = std::function<Future<std::optional<QString>>(QWidget* context, const QString& fileName)>;

// The platform's file dialogs, all non-blocking; tests put their own
// choices here.
extern const Provider<OpenFileChooser> openFileChooserProvider;
extern const Provider<PickFileChooser> pickFileChooserProvider;
extern const Provider<SaveFileChooser> saveFileChooserProvider;
extern const Provider<OpenFilesChooser> openFilesChooserProvider;
extern const Provider<SaveAnyFileChooser> saveAnyFileChooserProvider;

}  // namespace vt
