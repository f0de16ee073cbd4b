#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/app.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"

namespace vt {

class DocumentsRepository;
class SampleAssistant;

// The options that say which page the screenshot tool shows and how: route,
// user, window size, look, language, sample data, tabs, clicks and typing.
void addSceneOptions(QCommandLineParser& options);

// A page of the program as the screenshot tool shows it: the window over
// the local demonstration data, the user signed in, the samples added and
// the tabs, clicks and typing of the options done.
struct Scene {
  QTemporaryDir folder;
  std::shared_ptr<PreferencesStore> store;
  std::shared_ptr<DocumentsRepository> pausing;
  std::shared_ptr<SampleAssistant> assistant;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<MirovaldApp> window;
};

// Opens the scene the options describe; none, with `error` saying why, when
// the options are wrong or name something the page does not show.
std::unique_ptr<Scene> openScene(const QCommandLineParser& options, QString& error);

}  // namespace vt
