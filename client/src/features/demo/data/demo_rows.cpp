/*
 * Reads the machine's current local date whenever the provider is computed; it declares no
 * dependencies.
 */
#include "features/demo/data/demo_rows.h"

namespace vt {

const Provider<std::optional<QDate>> demoDayProvider([](Ref&) -> std::optional<QDate> { return QDate::currentDate(); },
                                                     {.name = "demoDayProvider"});

}  // namespace vt
