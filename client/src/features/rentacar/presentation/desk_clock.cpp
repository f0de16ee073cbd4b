#include "features/rentacar/presentation/desk_clock.h"

namespace vt {

const Provider<DeskClock> deskClockProvider([](Ref&) -> DeskClock { return &QDateTime::currentDateTime; },
                                            {.name = "deskClockProvider"});

}  // namespace vt
