#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace vt {

class AppRouter;
class ProviderContainer;
class Watcher;

// What the shell lends to the parts that features place in it.
struct ShellHooks {
  // Opens the compact layout's drawer.
  std::function<void()> openDrawer;
  // Closes the drawer; an entry inside it runs this before its action.
  std::function<void()> closeDrawer;
  // Lets the user switch to another client.
  std::function<void()> openClientSearch;
};

// What the shell shows that belongs to a feature. The shell knows these
// only as functions, so that it needs no feature's screens; a part left
// empty leaves its place empty.
struct ShellParts {
  // The frame around `page` at a client location (takes the page).
  std::function<QWidget*(ProviderContainer&, AppRouter&, const ShellHooks&, const QString& location, QWidget* page)>
      clientFrame;
  // The compact drawer's content at a client location.
  std::function<QWidget*(ProviderContainer&, AppRouter&, const ShellHooks&, const QString& location)>
      clientMenuDrawer;
  // The deadline bell's number: the deadlines due in the next five days,
  // read through `watcher` so that the bell follows every change.
  std::function<int(Watcher& watcher)> upcomingDeadlines;
  // Signs the user out (the account menu).
  std::function<void(ProviderContainer&)> signOut;
  // The launcher floating over the page area: `extended` (icon and label)
  // on wide layouts, round on compact ones. The shell places and sizes it.
  std::function<QWidget*(ProviderContainer&, AppRouter&, bool extended, QWidget* parent)> launcher;
  // Work that runs while the shell frame lives, started with the frame (the
  // inactivity sign-out, the monthly depreciation).
  QList<std::function<void(ProviderContainer&, QWidget* frame)>> whileShown;
};

}  // namespace vt
