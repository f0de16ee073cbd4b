#pragma once

namespace vt {
/* The result stays in the amount's own unit: 2.346 gives 2.35, not 235. */
double cents(double amount);
}
