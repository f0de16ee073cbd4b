#pragma once

#include "features/declarations/domain/declaration.h"
#include "platform/async/future.h"

class QWidget;

namespace vt {

class ProviderContainer;

// Writes the declaration's workbook where the user chooses and tells the
// outcome in a snack bar: "Downloaded " and the file's name once saved,
// nothing after a cancel, "The file could not be saved. " and the failure
// otherwise. Never fails.
Future<void> downloadDeclaration(QWidget* context, ProviderContainer& container, Declaration declaration);

}  // namespace vt
