/*
 * Plays one parsed script line on the engine and answers with a JSON report. Execute finds the
 * command word in a table, checks the argument count and that the game still runs, then calls the
 * handler stored there; a handler that cannot do its work throws ScriptError. Handlers such as Tap
 * and Drag give the pointer input first and then step through Frame, so the game meets the input
 * in the frame that follows.
 */
#include "platform/automation/ScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/app/Engine.h"
#include "platform/automation/InputRecorder.h"
#include "platform/automation/JsonMatch.h"
#include "platform/automation/ScriptError.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/memory/MemoryUse.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"

namespace platform {

namespace {

// Slack for the rounding that builds up when frame lengths are summed: after 60 frames of 1/60 s
// the clock may read a hair under 1, and a one second timeout would wait a 61st frame.
constexpr double kEpsilon = 1e-9;

// Rounds to the nearest whole frame but never below one, since Drag divides by the result and
// needs a move to reach its end. With frames of 1/60 s, 0.5 s gives 30 and 0 s gives 1.
int FramesFor(double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds / Engine::HEADLESS_FRAME)));
}

// The beginning of a long piece of script text, for an error message.
std::string Shortened(const std::string& text) {
  constexpr size_t MAX = 80;
  if (text.size() <= MAX) return text;
  // Byte 80 is the first one dropped, so a cut inside a character shows as a continuation byte
  // there. For a three byte character at bytes 79 to 81 the cut steps back to 79, its lead byte.
  size_t cut = MAX;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// VALUE of wait-until: JSON when it reads as JSON, else the bare word as a string.
nlohmann::json ParseWanted(const ScriptLine& line) {
  // Arguments 0 to 2 are the path, component and member and the last is the timeout, so the value
  // runs from 3 to argCount() - 2. The table's minimum of five arguments keeps this at 3 or more.
  const size_t last = line.argCount() - 2;
  const std::string raw = line.RawArgs(3, last);
  try {
    return nlohmann::json::parse(raw);
  } catch (const nlohmann::json::parse_error&) {
    // A lone word such as Ready is no JSON and stands for itself, while true, false and null were
    // already read as JSON values above; a script must quote them to mean the words.
    if (last == 3) return line.Arg(3);
    throw ScriptError("the value to wait for is neither JSON nor one word: " + Shortened(raw));
  }
}

}  // namespace

// A null pointer, locator or screenshotter in the options is replaced by the engine's own. The
// engine is held by reference and must outlive this object.
ScriptCommands::ScriptCommands(Engine& engine, const ScriptOptions& options)
    : _engine(engine),
      _inspector(engine),
      _pointer(options.pointer ? options.pointer : MakeEnginePointer(engine)),
      _locator(options.locator ? options.locator : MakeEngineScreenLocator(engine)),
      _screenshots(options.screenshots ? options.screenshots : MakeEngineScreenshotter(engine)),
      _longestSeconds(options.longestSeconds) {}

// Built once, on the first call, and shared by every instance. The two numbers are the least and
// most arguments Execute lets through; SIZE_MAX leaves the upper end open.
const std::map<std::string, ScriptCommands::Command>& ScriptCommands::Table() {
  static const std::map<std::string, Command> table = {
      {"wait", {&ScriptCommands::Wait, 1, 1, "wait SECONDS"}},
      {"frames", {&ScriptCommands::Frames, 1, 2, "frames COUNT [SECONDS]"}},
      {"input", {&ScriptCommands::QueueInput, 1, SIZE_MAX, "input press X Y|move X Y|release|key NAME down|up|pad BUTTON down|up|stick left|right X Y|back ..."}},
      {"wait-until", {&ScriptCommands::WaitUntil, 5, SIZE_MAX, "wait-until PATH COMPONENT MEMBER VALUE TIMEOUT"}},
      {"tap", {&ScriptCommands::Tap, 1, 1, "tap PATH"}},
      {"press", {&ScriptCommands::Press, 2, 2, "press X Y"}},
      {"move", {&ScriptCommands::Move, 2, 2, "move X Y"}},
      {"release", {&ScriptCommands::Release, 0, 0, "release"}},
      {"back", {&ScriptCommands::Back, 0, 0, "back"}},
      {"drag", {&ScriptCommands::Drag, 3, 3, "drag PATH PATH SECONDS"}},
      {"dump", {&ScriptCommands::Dump, 1, 1, "dump PATH"}},
      {"ads",
       {&ScriptCommands::AdsAnswer, 2, 2, "ads rewarded complete|skip|unavailable, ads interstitial show|unavailable"}},
      {"screenshot", {&ScriptCommands::Screenshot, 1, 1, "screenshot FILE"}},
      {"quit", {&ScriptCommands::Quit, 0, 0, "quit"}},
      {"memory", {&ScriptCommands::Memory, 0, 0, "memory"}},
      {"key", {&ScriptCommands::Key, 2, 2, "key NAME down|up|tap"}},
      {"pad", {&ScriptCommands::Pad, 2, 2, "pad BUTTON down|up|tap"}},
      {"stick", {&ScriptCommands::Stick, 3, 3, "stick left|right X Y"}},
  };
  return table;
}

std::string ScriptCommands::CommandNames() {
  std::string names;
  for (auto& [name, command] : Table()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

// The argument count is checked before the handler runs, so handlers read up to their minimum
// without testing for it.
ScriptCommands::Json ScriptCommands::Execute(const ScriptLine& line) {
  auto it = Table().find(line.command());
  if (it == Table().end())
    throw ScriptError("unknown command \"" + line.command() + "\" (commands: " + CommandNames() + ")");
  const Command& command = it->second;
  line.ExpectArgs(command.minArgs, command.maxArgs, command.usage);
  // `quit` is let through after the game has ended by itself, so that a script can still close
  // without a failure.
  if (line.command() != "quit") EnsureRunning();
  return (this->*command.handler)(line);
}

void ScriptCommands::EnsureRunning() const {
  if (_engine.QuitRequested()) throw ScriptError("the game has quit");
}

// The check comes before the step, so a quit during this frame does not fail here but at the next
// Frame or the next command.
void ScriptCommands::Frame() {
  EnsureRunning();
  _engine.StepFrames(1);
}

ScriptCommands::Json ScriptCommands::Point(Vector2 p) { return Json::array({p.x, p.y}); }

// Each step has its own error: the object must exist, be active and have a position the locator
// can give. When it has none, the text left in `why` ends the message.
Vector2 ScriptCommands::ScreenPointOf(const std::string& path) {
  GameObject& object = _inspector.Require(path);
  if (!object.activeInHierarchy()) throw ScriptError("\"" + path + "\" is inactive: a player cannot touch it");
  std::string why;
  std::optional<Vector2> point = _locator->Locate(object, why);
  if (!point) throw ScriptError("\"" + path + "\" is not on screen: " + why);
  return *point;
}

ScriptCommands::Json ScriptCommands::Wait(const ScriptLine& line) {
  const double seconds = line.Seconds(0, "SECONDS", _longestSeconds);
  _engine.Step(seconds);
  EnsureRunning();
  return Json::object();
}

ScriptCommands::Json ScriptCommands::Frames(const ScriptLine& line) {
  const double count = line.NonNegative(0, "COUNT");
  // The count is read as a double, so it is proved whole and in range before the casts to long
  // below: 2.5 and 0 are refused, 1 and MAX_FRAMES pass.
  if (count != std::floor(count) || count < 1 || count > MAX_FRAMES)
    throw ScriptError("COUNT wants a whole number of frames from 1 to " + std::to_string(MAX_FRAMES) + ", not " +
                      line.Arg(0));
  float seconds = Engine::HEADLESS_FRAME;
  if (line.argCount() > 1) {
    const double s = line.NonNegative(1, "SECONDS");
    if (!(s > 0.0 && s <= Engine::MAX_FRAME))
      throw ScriptError("SECONDS of a frame wants a number above 0 and at most " +
                        Json(std::round(Engine::MAX_FRAME * 1000.0) / 1000.0).dump() + ", not " + line.Arg(1));
    seconds = static_cast<float>(s);
  }
  for (long i = 0; i < static_cast<long>(count); ++i) {
    EnsureRunning();
    _engine.Frame(seconds);
  }
  EnsureRunning();
  return Json{{"frames", static_cast<long>(count)}};
}

// Collects each event as a closure and runs them in order once the whole line has been read. No
// frame is stepped, so everything on the line comes before the next frame a later command plays.
ScriptCommands::Json ScriptCommands::QueueInput(const ScriptLine& line) {
  // Checked whole before anything is queued: a bad word queues nothing.
  std::vector<std::function<void()>> events;
  auto want = [&](size_t i, size_t count, const std::string& word, const char* what) {
    // The last needed argument is at i + count and must exist. For `input press 10`, i is 0, count
    // 2 and argCount() 2, so 2 >= 2 throws; with a Y added argCount() is 3 and it passes.
    if (i + count >= line.argCount()) throw ScriptError("\"" + word + "\" wants " + what + " after it");
  };
  auto upOrDown = [&](const std::string& state) {
    if (state != "down" && state != "up")
      throw ScriptError("an input key or button goes down or up, not \"" + state + "\"");
    return state == "down";
  };
  for (size_t i = 0; i < line.argCount();) {
    const std::string& word = line.Arg(i);
    if (word == "release") {
      events.emplace_back([this] { _pointer->Release(); });
      ++i;
    } else if (word == "back") {
      events.emplace_back([] { Input::InjectBack(); });
      ++i;
    } else if (word == "press" || word == "move") {
      want(i, 2, word, "X and Y");
      const Vector2 point(line.Number(i + 1, "X"), line.Number(i + 2, "Y"));
      if (word == "press") events.emplace_back([this, point] { _pointer->Press(point); });
      else events.emplace_back([this, point] { _pointer->Move(point); });
      i += 3;
    } else if (word == "key") {
      want(i, 2, word, "a key and down or up");
      const auto key = KeyFromName(line.Arg(i + 1));
      if (!key) throw ScriptError("no key \"" + line.Arg(i + 1) + "\" (keys: " + KeyNames() + ")");
      const bool down = upOrDown(line.Arg(i + 2));
      events.emplace_back([key = *key, down] { Keyboard::Queue({key, down}); });
      i += 3;
    } else if (word == "pad") {
      want(i, 2, word, "a button and down or up");
      const auto button = PadButtonFromName(line.Arg(i + 1));
      if (!button)
        throw ScriptError("no controller button \"" + line.Arg(i + 1) + "\" (buttons: " + PadButtonNames() + ")");
      const bool down = upOrDown(line.Arg(i + 2));
      events.emplace_back([button = *button, down] { Gamepad::InjectButton(button, down); });
      i += 3;
    } else if (word == "stick") {
      want(i, 3, word, "left or right, X and Y");
      const std::string& side = line.Arg(i + 1);
      if (side != "left" && side != "right") throw ScriptError("a stick is left or right, not \"" + side + "\"");
      const double x = line.Number(i + 2, "X");
      const double y = line.Number(i + 3, "Y");
      for (double v : {x, y})
        if (!(std::abs(v) <= 1.0)) throw ScriptError("a stick goes from -1 to 1 on each axis, not " + Json(v).dump());
      const bool left = side == "left";
      events.emplace_back([left, x, y] {
        Gamepad::InjectAxis(left ? PadAxis::LeftX : PadAxis::RightX, static_cast<float>(x));
        Gamepad::InjectAxis(left ? PadAxis::LeftY : PadAxis::RightY, static_cast<float>(y));
      });
      i += 4;
    } else {
      throw ScriptError("input events are press X Y, move X Y, release, key NAME down|up, pad BUTTON down|up, "
                        "stick left|right X Y and back, not \"" + word + "\"");
    }
  }
  for (const auto& queue : events) queue();
  return Json{{"events", static_cast<long>(events.size())}};
}

// Polls once per frame until the member matches or the timeout is reached. The first look comes
// before any frame, so a value that is already right returns at once, and a TIMEOUT of 0 means a
// single look.
ScriptCommands::Json ScriptCommands::WaitUntil(const ScriptLine& line) {
  const std::string& path = line.Arg(0);
  const std::string& component = line.Arg(1);
  const std::string& member = line.Arg(2);
  ObjectInspector::CheckMember(component, member);
  const Json wanted = ParseWanted(line);
  const double timeout = line.Seconds(line.argCount() - 1, "TIMEOUT", _longestSeconds);

  // Timed on the real clock, so a paused game is waited on as long as a running one.
  const double start = Time::unscaledTimeAsDouble();
  while (true) {
    // Looked up again on each pass, since the frame between may create or destroy the object and a
    // pointer kept across it could dangle.
    const GameObject* object = _inspector.Find(path);
    std::optional<Json> value = object ? ObjectInspector::ReadMember(*object, component, member) : std::nullopt;
    const double waited = Time::unscaledTimeAsDouble() - start;
    // The match is tested before the timeout, so a value that turns right in the very last frame
    // still succeeds.
    if (value && JsonMatches(*value, wanted))
      return Json{{"value", *value}, {"waited", std::round(waited * 1e6) / 1e6}};
    if (waited >= timeout - kEpsilon) {
      std::string state = !object  ? "there is no object at \"" + path + "\""
                          : !value ? "\"" + path + "\" has no " + component
                                   : "it is " + JsonSummary(*value);
      throw ScriptError("timed out after " + Json(timeout).dump() + " s waiting for " + path + " " + component +
                        "." + member + " to be " + JsonSummary(wanted) + "; " + state);
    }
    Frame();
  }
}

ScriptCommands::Json ScriptCommands::Tap(const ScriptLine& line) {
  const Vector2 point = ScreenPointOf(line.Arg(0));
  // Named before the press: an element drawn over the target (or an invisible one) takes it.
  const GameObject* element = _locator->ElementAt(point);
  // The path is copied into JSON now, because the frames below may destroy the element; null is
  // reported when nothing lies at the point.
  const Json took = element ? Json(element->Path()) : Json(nullptr);
  _pointer->Press(point);
  // Press and release each get a frame of their own, so the game can see the pointer down before
  // it goes up.
  Frame();
  _pointer->Release();
  Frame();
  return Json{{"at", Point(point)}, {"element", took}};
}

ScriptCommands::Json ScriptCommands::Press(const ScriptLine& line) {
  const Vector2 point(line.Pixel(0, "X"), line.Pixel(1, "Y"));
  _pointer->Press(point);
  Frame();
  return Json{{"at", Point(point)}};
}

ScriptCommands::Json ScriptCommands::Move(const ScriptLine& line) {
  const Vector2 point(line.Pixel(0, "X"), line.Pixel(1, "Y"));
  _pointer->Move(point);
  Frame();
  return Json{{"at", Point(point)}};
}

ScriptCommands::Json ScriptCommands::Release(const ScriptLine&) {
  _pointer->Release();
  Frame();
  return Json::object();
}

ScriptCommands::Json ScriptCommands::Back(const ScriptLine&) {
  // The press takes its frame; whether the game took it shows one frame later, when an untaken
  // one ends the run.
  Input::InjectBack();
  Frame();
  Frame();
  return Json{{"quit", _engine.QuitRequested()}};
}

ScriptCommands::Json ScriptCommands::Drag(const ScriptLine& line) {
  const double seconds = line.Seconds(2, "SECONDS", _longestSeconds);
  // Both ends are found before the press, so a missing target fails the line without leaving the
  // pointer down. They are not looked up again if the objects move during the drag.
  const Vector2 from = ScreenPointOf(line.Arg(0));
  const Vector2 to = ScreenPointOf(line.Arg(1));
  _pointer->Press(from);
  Frame();
  const int frames = FramesFor(seconds);
  // Counting from 1 skips a move to the start, where the press already is, and ends at exactly 1:
  // four frames move to 0.25, 0.5, 0.75 and 1 of the way. The press and the release add one frame
  // each.
  for (int i = 1; i <= frames; ++i) {
    _pointer->Move(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frame();
  }
  _pointer->Release();
  Frame();
  return Json{{"from", Point(from)}, {"to", Point(to)}};
}

ScriptCommands::Json ScriptCommands::Dump(const ScriptLine& line) {
  return Json{{"object", ObjectInspector::Dump(_inspector.Require(line.Arg(0)))}};
}

ScriptCommands::Json ScriptCommands::AdsAnswer(const ScriptLine& line) {
  const std::string& kind = line.Arg(0);
  const std::string& answer = line.Arg(1);
  auto* services = _engine.GetModule<PlatformServices>();
  if (!services) throw ScriptError("this engine has no ad service");
  AdService& ads = services->Ads();
  if (kind == "rewarded") {
    if (answer == "complete") ads.SetRewardedBehaviour(RewardedBehaviour::Complete);
    else if (answer == "skip") ads.SetRewardedBehaviour(RewardedBehaviour::Skip);
    else if (answer == "unavailable") ads.SetRewardedBehaviour(RewardedBehaviour::Unavailable);
    else throw ScriptError("rewarded ads answer complete, skip or unavailable, not \"" + answer + "\"");
  } else if (kind == "interstitial") {
    if (answer == "show") ads.SetInterstitialBehaviour(InterstitialBehaviour::Show);
    else if (answer == "unavailable") ads.SetInterstitialBehaviour(InterstitialBehaviour::Unavailable);
    else throw ScriptError("interstitial ads answer show or unavailable, not \"" + answer + "\"");
  } else {
    throw ScriptError("ads are rewarded or interstitial, not \"" + kind + "\"");
  }
  // Noted only after the answer was accepted, as a bad one has thrown by now, and only while a
  // recorder is current.
  if (auto* recorder = InputRecorder::Current()) recorder->Note("ads " + kind + " " + answer);
  return Json{{"ad", kind}, {"answer", answer}};
}

ScriptCommands::Json ScriptCommands::Screenshot(const ScriptLine& line) {
  _screenshots->Save(line.Arg(0));
  return Json{{"file", line.Arg(0)}};
}

ScriptCommands::Json ScriptCommands::Memory(const ScriptLine&) {
  const MemoryUse use = MemoryUse::Now();
  return Json{{"resident", use.resident},
              {"peak_resident", use.peakResident},
              {"heap", {{"in_use", use.heapInUse}, {"free", use.heapFree}, {"total", use.heapTotal}}},
              {"textures", {{"count", use.textures}, {"bytes", use.textureBytes}}},
              {"font_atlases", {{"count", use.fontAtlases}, {"bytes", use.fontAtlasBytes}}},
              {"render_targets", {{"count", use.renderTargets}, {"pixels", use.renderTargetPixels}}},
              {"sounds", {{"count", use.soundClips}, {"bytes", use.soundBytes}}},
              {"models", {{"count", use.models}, {"mesh_bytes", use.modelMeshBytes}}}};
}

ScriptCommands::Json ScriptCommands::Quit(const ScriptLine&) {
  // This flag tells the driver that the script asked for the end, and the engine is told
  // separately; a game that quits by itself leaves the flag false.
  _quit = true;
  _engine.Quit();
  return Json::object();
}

}  // namespace platform
