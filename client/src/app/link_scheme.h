#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vt {

// Makes the desktop hand "vantorel:" links to this program: a desktop entry
// "vantorel.desktop" that handles x-scheme-handler/vantorel in the user's
// applications folder, made the scheme's default with xdg-mime and indexed
// with update-desktop-database. Done when the entry is missing or starts
// another program; a tool that is missing or fails is skipped.
class LinkSchemeRegistration {
 public:
  // The desktop tools: where one is (empty when missing), and starting one
  // without waiting for it.
  struct Tools {
    std::function<QString(const QString& name)> find;
    std::function<void(const QString& program, const QStringList& arguments)> start;
  };
  static Tools systemTools();

  // `applicationsFolder`: where the entry goes; `executable`: the program
  // the entry starts.
  LinkSchemeRegistration(QString applicationsFolder, QString executable, Tools tools = systemTools());

  // "$XDG_DATA_HOME/applications", by default "~/.local/share/applications".
  static QString defaultApplicationsFolder();

  // True when it wrote the entry (and asked the tools to register it).
  bool ensureRegistered() const;

  QString entryPath() const;
  // The entry's text for the executable.
  QString entryText() const;

 private:
  QString folder_;
  QString executable_;
  Tools tools_;
};

}  // namespace vt
