#pragma once

namespace platform {

// Hands the heap's free pages back to the system. Loading parses and builds a great deal that
// it frees again; the C library keeps those pages for later unless asked. Takes about a
// millisecond, so it belongs after a load, not in a frame.
void TrimHeap();

}  // namespace platform
