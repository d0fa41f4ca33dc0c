/*
 * Holds the one flag that Hold sets and each OnTick timeout checks.
 */
#include "platform/Clocks.h"

namespace Clocks {

namespace {
bool held = false;
}

void Hold(bool hold) { held = hold; }

bool Held() { return held; }

} // namespace Clocks
