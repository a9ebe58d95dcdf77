#pragma once
#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace platform::web {

// The browser runs the game: `dataDir` is mounted from IndexedDB and filled with what the last
// visit saved, then `start` builds the game (returning its engine, which it keeps alive), the
// page's canvas becomes the window and the browser's animation frames drive the frame loop.
// What the game writes to `dataDir` goes back to IndexedDB every few seconds and when the page
// is hidden. Returns at once; the browser calls back.
void Run(const std::string& dataDir, std::function<Engine*()> start);

}  // namespace platform::web
