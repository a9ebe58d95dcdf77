/*
 * Answers the page's questions about the running game as JSON text. Each exported function looks
 * up an object by its path and passes its result through Answer or Failure, which share one
 * buffer, so the page must copy an answer before it asks again.
 */
#include "platform/web/PageProbe.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/ObjectInspector.h"
#include "platform/automation/ScreenLocator.h"
#include "platform/window/Screen.h"

namespace platform::web {

namespace {

Engine* g_engine = nullptr;
std::string g_answer;  // kept until the next call: the page reads it as a C string

const char* Answer(const nlohmann::json& json) {
  g_answer = json.dump();
  return g_answer.c_str();
}

const char* Failure(const std::string& why) { return Answer({{"ok", false}, {"error", why}}); }

}  // namespace

// Until an engine is set here, both exported functions answer that the game is not running.
void SetProbedEngine(Engine* engine) { g_engine = engine; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* fortfire_locate(const char* path) {
  if (!g_engine) return Failure("the game is not running");
  // Exceptions become error answers here, as the caller is JavaScript and could not make use of a
  // C++ one.
  try {
    ObjectInspector inspector(*g_engine);
    GameObject* object = inspector.Find(path ? path : "");
    if (!object) return Failure(std::string("no object at ") + (path ? path : ""));
    std::string why;
    const auto at = MakeEngineScreenLocator(*g_engine)->Locate(*object, why);
    if (!at) return Failure(why);
    // The locator's y is turned over to count down from the top: on a canvas 960 high, 200 becomes
    // 760.
    return Answer({{"ok", true}, {"x", at->x}, {"y", Screen::height() - at->y}});
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fortfire_read(const char* path, const char* component,
                                                         const char* member) {
  if (!g_engine) return Failure("the game is not running");
  try {
    ObjectInspector::CheckMember(component ? component : "", member ? member : "");
    ObjectInspector inspector(*g_engine);
    GameObject* object = inspector.Find(path ? path : "");
    if (!object) return Failure(std::string("no object at ") + (path ? path : ""));
    // An empty result is reported as a missing component, while a thrown error keeps its own
    // message.
    const auto value = ObjectInspector::ReadMember(*object, component, member);
    if (!value) return Failure(std::string(path) + " has no " + component);
    return Answer({{"ok", true}, {"value", *value}});
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

}  // namespace platform::web
