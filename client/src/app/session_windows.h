#pragma once

class QWidget;

namespace vt {

class ProviderContainer;

// When the signed-in session ends (signed out by hand or by the inactivity
// watcher, or refused by the server) or another user's begins, every window
// of the program but `mainWindow` closes: dialogs and form sheets without a
// result, so that nothing typed in them is saved and nothing of a company
// stays on screen over the sign-in page. Lives as long as `mainWindow`.
void closeWindowsWhenSessionEnds(ProviderContainer& container, QWidget* mainWindow);

}  // namespace vt
