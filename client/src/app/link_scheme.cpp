/*
 * Writes the desktop entry that ties the "vantorel:" scheme to the executable, then starts the
 * desktop tools that register it. ensureRegistered does the work: it compares the entry on disk
 * with what entryText would write, and replaces it only when the lines that matter differ. The
 * tools come in as functions, so a caller can put others in place of systemTools.
 */
#include "app/link_scheme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace vt {
namespace {

const char* const kEntryName = "vantorel.desktop";
const char* const kMimeType = "x-scheme-handler/vantorel";

// An argument of an Exec line: quoted, with the characters the desktop entry
// format reserves inside quotes escaped, and "%" doubled (then the whole line
// escaped once more as a string value).
QString execArgument(const QString& argument) {
  // Traced through both steps: /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b", while 50%
  // becomes "50%%". A backslash in the path ends up as four.
  QString quoted;
  for (const QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
    quoted += c;
    if (c == u'%') quoted += QLatin1Char('%');
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  return quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

}  // namespace

LinkSchemeRegistration::Tools LinkSchemeRegistration::systemTools() {
  return {[](const QString& name) { return QStandardPaths::findExecutable(name); },
          [](const QString& program, const QStringList& arguments) { QProcess::startDetached(program, arguments); }};
}

LinkSchemeRegistration::LinkSchemeRegistration(QString applicationsFolder, QString executable, Tools tools)
    : folder_(std::move(applicationsFolder)), executable_(std::move(executable)), tools_(std::move(tools)) {}

QString LinkSchemeRegistration::defaultApplicationsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
}

QString LinkSchemeRegistration::entryPath() const { return folder_ + QLatin1Char('/') + QLatin1String(kEntryName); }

QString LinkSchemeRegistration::entryText() const {
  // Both values go into a single arg() call, which fills the markers in one pass, so a "%"
  // followed by a digit in the path is not taken for a marker. "%u" has no digit and stays as it
  // is.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Vantorel\n"
             "Exec=%1 %u\n"
             "Terminal=false\n"
             "NoDisplay=true\n"
             "MimeType=%2;\n")
      .arg(execArgument(executable_), QLatin1String(kMimeType));
}

// False means either that the entry was already right or that it could not be written.
bool LinkSchemeRegistration::ensureRegistered() const {
  const QString text = entryText();
  // Must equal the Exec line of entryText character for character; if the two drift apart, the
  // entry is rewritten on each call.
  const QString execLine = QStringLiteral("Exec=") + execArgument(executable_) + QStringLiteral(" %u");
  QFile existing(entryPath());
  if (existing.open(QIODevice::ReadOnly)) {
    // An entry the user changed otherwise is left as it is while it starts this program.
    const QStringList lines = QString::fromUtf8(existing.read(64 * 1024)).split(QLatin1Char('\n'));
    // Whole lines are compared, so both must stand in the file exactly, in either order.
    if (lines.contains(execLine) && lines.contains(QStringLiteral("MimeType=%1;").arg(QLatin1String(kMimeType))))
      return false;
  }
  existing.close();
  if (!QDir().mkpath(folder_)) return false;
  // QSaveFile replaces the old entry only in commit(), so a failed write leaves the old one whole.
  QSaveFile entry(entryPath());
  if (!entry.open(QIODevice::WriteOnly)) return false;
  entry.write(text.toUtf8());
  if (!entry.commit()) return false;
  // Started after the commit, because the tools work on the finished entry. They run detached, so
  // the result below does not depend on them.
  if (const QString xdgMime = tools_.find(QStringLiteral("xdg-mime")); !xdgMime.isEmpty())
    tools_.start(xdgMime, {QStringLiteral("default"), QLatin1String(kEntryName), QLatin1String(kMimeType)});
  if (const QString update = tools_.find(QStringLiteral("update-desktop-database")); !update.isEmpty())
    tools_.start(update, {folder_});
  return true;
}

}  // namespace vt
