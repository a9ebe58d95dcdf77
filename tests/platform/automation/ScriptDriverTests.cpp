/*
 * Tests the text commands that drive a game from a script: how lines are read, what each command
 * does to the engine, and what is reported back. A line goes to the driver, which acts on the
 * world, runs frames on the simulated clock and answers with one JSON object. Some tests call the
 * driver directly, others run a whole script and read its output, error text and exit code. Test
 * doubles stand in for the pointer and for the search of screen positions, so events and places
 * are known exactly. Engine, clock and output streams carry over from one command to the next
 * within a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/automation/RunScript.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/ScriptError.h"
#include "platform/automation/ScriptLine.h"
#include "platform/data/Reflect.h"
#include "platform/render/TextureStore.h"
#include "platform/routine/Time.h"
#include "platform/services/PlatformServices.h"
#include "support/World.h"

using namespace platform;
using Json = nlohmann::json;

namespace automation_test {

// Opens `_openAfter` seconds after it starts: its label changes and its door closes behind it.
class AutomationGate : public Behaviour {
 public:
  float _openAfter = 1.0f;
  std::string _label = "closed";
  // Goes up once per frame, which lets a dump prove how many frames a wait really ran.
  int _updates = 0;

  void Start() override { _startedAt = Time::timeAsDouble(); }
  void Update() override {
    ++_updates;
    // The label doubles as the state, so the gate opens once and then leaves its door alone. The
    // small allowance absorbs rounding in the summed frame times: without it, 30 steps of 1/60 s
    // could fall a hair short of 0.5 and open the gate a frame late.
    if (_label == "closed" && Time::timeAsDouble() - _startedAt >= _openAfter - 1e-6) {
      _label = "open";
      if (Transform* door = transform().Find("Door")) door->gameObject().SetActive(false);
    }
  }
  bool IsOpen() const { return _label == "open"; }
  Vector3 Offset() const { return {1.5f, 0, -2}; }

  // Fields are bound to members and properties to const methods that compute a value. A dump lists
  // them under separate keys, while wait-until accepts either. The order of registration is
  // visible: the error for an unknown name lists them in this order.
  static void Describe(Reflect<AutomationGate>& r) {
    r.Field("_openAfter", &AutomationGate::_openAfter);
    r.Field("_label", &AutomationGate::_label);
    r.Field("_updates", &AutomationGate::_updates);
    r.Property("IsOpen", &AutomationGate::IsOpen);
    r.Property("Offset", &AutomationGate::Offset);
  }

 private:
  double _startedAt = 0;
};
PLATFORM_COMPONENT(AutomationGate);

// Every pointer event the script sent, with the frame it was sent before.
struct PointerEvent {
  std::string kind;
  Vector2 point;
  long frame;
};

class RecordingPointer final : public PointerInjector {
 public:
  std::vector<PointerEvent> events;
  void Press(Vector2 p) override { events.push_back({"press", p, Time::frameCount()}); }
  void Move(Vector2 p) override { events.push_back({"move", p, Time::frameCount()}); }
  // A release has no position of its own, so its point stays at the default and tests should not
  // read it.
  void Release() override { events.push_back({"release", {}, Time::frameCount()}); }
};

// Places objects at points a test chooses.
class FixedLocator final : public ScreenLocator {
 public:
  std::map<std::string, Vector2> points;
  // An object whose path is not listed counts as off screen, and the reason is handed back through
  // `why`. The driver puts that text at the end of its own message, as the "Far Tower" line in the
  // bad line table shows.
  std::optional<Vector2> Locate(const GameObject& object, std::string& why) override {
    auto it = points.find(object.Path());
    if (it == points.end()) {
      why = "behind the camera";
      return std::nullopt;
    }
    return it->second;
  }
};

}  // namespace automation_test

using namespace automation_test;

// Loads a small yard whose gate opens after 0.5 s, and hands the driver the recording pointer and
// the fixed locator. Both are held by shared_ptr, so a test keeps its view of the events while the
// driver uses them.
class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteAsset("scenes/Yard.json", R"({"name": "Yard", "children": [
        {"name": "Canvas", "children": [{"name": "StartButton"}, {"name": "Hidden", "active": false}]},
        {"name": "Gate", "position": [1, 2, 3], "components": [{"type": "AutomationGate", "_openAfter": 0.5}],
         "children": [{"name": "Door"}]},
        {"name": "Far Tower"}]})");
    world.engine().LoadSceneFromTemplate("scenes/Yard");
    // "Far Tower" is left out on purpose and so cannot be located. "Canvas/Hidden" does have a
    // point, so a failed tap on it must come from its being inactive.
    locator->points = {{"Canvas/StartButton", {120, 40}}, {"Canvas/Hidden", {1, 1}}, {"Gate", {300, 200}}};
    options.pointer = pointer;
    options.locator = locator;
  }

  // Runs a whole script as the command line does.
  int RunText(const std::string& text) {
    std::istringstream script(text);
    return RunScript(world.engine(), script, out, err, options);
  }
  // Parses every output line on its own, so a result spread over two lines or mixed with other
  // text would throw and fail the test.
  std::vector<Json> OutputLines() const {
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  fortfire::testing::World world{"temp"};
  std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
  std::shared_ptr<FixedLocator> locator = std::make_shared<FixedLocator>();
  ScriptOptions options;
  std::ostringstream out, err;
};

TEST_F(ScriptDriverTest, ScriptPrintsOneJsonLinePerCommandOnTheSimulatedClock) {
  EXPECT_EQ(RunText("# warm up\nwait 0.5\n\n   \nwait 1\n"), 0);
  auto lines = OutputLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["line"], 2);
  EXPECT_EQ(lines[0]["command"], "wait");
  EXPECT_EQ(lines[0]["ok"], true);
  EXPECT_NEAR(lines[0]["time"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(lines[1]["line"], 5);
  EXPECT_NEAR(lines[1]["time"].get<double>(), 1.5, 1e-6);
  EXPECT_EQ(lines[1]["frame"], 90);
  EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptDriverTest, WaitUntilWatchesFieldsPropertiesAndObjectsOnceAFrame) {
  ScriptDriver driver(world.engine(), options);
  Json label = driver.Run("wait-until Gate AutomationGate _label open 2");
  ASSERT_EQ(label["ok"], true) << label.dump();
  EXPECT_EQ(label["value"], "open");
  // The gate opens at 0.5 s and the condition is looked at once a frame, so the time waited may be
  // off by up to one frame.
  EXPECT_NEAR(label["waited"].get<double>(), 0.5, 1.0 / 60 + 1e-6);

  // Already true: no time passes. Numbers match within float precision, vectors member-wise.
  const long frame = Time::frameCount();
  // A timeout of 0 allows a single look, so each of these must hold at once, and the frame count
  // afterwards proves that no frame was run. The type name GameObject reads the object's own
  // members instead of a component's. A bare word and a quoted JSON string mean the same value.
  EXPECT_EQ(driver.Run("wait-until Gate AutomationGate IsOpen true 0")["ok"], true);
  EXPECT_EQ(driver.Run("wait-until Gate AutomationGate _openAfter 0.5 0")["ok"], true);
  EXPECT_EQ(driver.Run("wait-until Gate AutomationGate Offset [1.5, 0, -2] 0")["ok"], true);
  // The door was switched off when the gate opened; an inactive object can still be found and
  // asked about.
  EXPECT_EQ(driver.Run("wait-until Gate/Door GameObject active false 0")["ok"], true);
  EXPECT_EQ(driver.Run("wait-until Gate GameObject position [1,2,3] 0")["ok"], true);
  EXPECT_EQ(driver.Run(R"(wait-until Gate AutomationGate _label "open" 0)")["ok"], true);
  EXPECT_EQ(Time::frameCount(), frame);
  EXPECT_FALSE(driver.Failed());
}

TEST_F(ScriptDriverTest, WaitUntilTimesOutWithWhatItSaw) {
  // The timeout counts from the start of its own command: 0.1 s of waiting plus 1.5 s puts the
  // failure near 1.6 s. A script stops at its first failure, so the 5 s wait adds nothing to the
  // clock.
  EXPECT_EQ(RunText("wait 0.1\nwait-until Gate AutomationGate _label ajar 1.5\nwait 5"), 1);
  auto lines = OutputLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_NEAR(lines[1]["time"].get<double>(), 1.6, 1.0 / 60 + 1e-6);  // the last line never ran
  EXPECT_EQ(err.str(),
            "script:2: timed out after 1.5 s waiting for Gate AutomationGate._label to be \"ajar\"; it is \"open\"\n");
}

TEST_F(ScriptDriverTest, WaitUntilDescribesALongOrDeepValueInsteadOfPrintingIt) {
  // 100000 nested arrays make a value of 200000 bytes. The message keeps the first 80 bytes and
  // describes the rest by size and depth, and getting there must not exhaust the stack or flood
  // the error output.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(RunText("wait-until Gate AutomationGate _label " + deep + " 0.1"), 1);
  EXPECT_EQ(err.str(), "script:1: timed out after 0.1 s waiting for Gate AutomationGate._label to be " +
                           std::string(80, '[') +
                           "... (an array of 1 element, nested 100000 deep); it is \"closed\"\n");
  ASSERT_EQ(OutputLines().size(), 1u);
}

TEST_F(ScriptDriverTest, WaitUntilKeepsWaitingForAnObjectThatIsNotThereYet) {
  ScriptDriver driver(world.engine(), options);
  // For this command a missing object is a condition that may still come true, so it uses up its
  // timeout first. A tap or a dump on a missing path fails at once.
  Json result = driver.Run("wait-until Gate/Window GameObject active true 0.25");
  EXPECT_EQ(result["ok"], false);
  EXPECT_NE(result["error"].get<std::string>().find("there is no object at \"Gate/Window\""), std::string::npos);

  // A fresh driver keeps the failure above from having any influence on this result.
  ScriptDriver later(world.engine(), options);
  world.engine().CreateObject("Window", &world.engine().ActiveScene().Find("Gate")->transform());
  EXPECT_EQ(later.Run("wait-until Gate/Window GameObject active true 0.25")["ok"], true);
}

struct BadLine {
  std::string line;
  std::string error;
};
// GoogleTest uses this to show a parameter when a test fails. Without it the struct would be
// printed as raw bytes.
void PrintTo(const BadLine& bad, std::ostream* os) { *os << bad.line; }

// Each row pairs a line with its exact error, without the script name and line number in front.
// Columns count bytes from 1: "tap Canvas/Caf" is 14 bytes, so the bad byte is at 15. The string
// with a NUL is built with a length, since a plain literal would end at the NUL. In a wait-until
// line the last word is the timeout and what stands before it is the value: in "[1, 2 1" the value
// is "[1, 2". The long number row holds 1 + 200 + 2 = 203 bytes, of which 80 are shown.
const BadLine kBadLines[] = {
    {"tapp Canvas/StartButton", "unknown command \"tapp\" (commands: ads, back, drag, dump, frames, input, key, memory, "
                                  "move, pad, press, quit, release, screenshot, stick, tap, wait, wait-until)"},
    {"frames 0", "COUNT wants a whole number of frames from 1 to 5184000, not 0"},
    {"frames 2.5", "COUNT wants a whole number of frames from 1 to 5184000, not 2.5"},
    {"frames 1e9", "COUNT wants a whole number of frames from 1 to 5184000, not 1e9"},
    {"frames 1 0.5", "SECONDS of a frame wants a number above 0 and at most 0.1, not 0.5"},
    {"input press 10", "\"press\" wants X and Y after it"},
    {"input jump 1 2", "input events are press X Y, move X Y, release, key NAME down|up, pad BUTTON down|up, "
                       "stick left|right X Y and back, not \"jump\""},
    {"input key Space tap", "an input key or button goes down or up, not \"tap\""},
    {"input pad A", "\"pad\" wants a button and down or up after it"},
    {"input stick left 2 0", "a stick goes from -1 to 1 on each axis, not 2.0"},
    {"wait soon", "bad number for SECONDS: \"soon\""},
    {"wait 1s", "bad number for SECONDS: \"1s\""},
    {"wait -1", "SECONDS must not be negative: -1"},
    {"press 10 nan", "bad number for Y: \"nan\""},
    {"wait", "wrong number of arguments to wait (0); usage: wait SECONDS"},
    {"release now", "wrong number of arguments to release (1); usage: release"},
    {"tap Canvas/Nothing",
     "no object at path \"Canvas/Nothing\" in scene \"scenes/Yard\" or among the objects kept across loads"},
    {"dump Nowhere", "no object at path \"Nowhere\" in scene \"scenes/Yard\" or among the objects kept across loads"},
    {"tap Canvas/Hidden", "\"Canvas/Hidden\" is inactive: a player cannot touch it"},
    {"tap \"Far Tower\"", "\"Far Tower\" is not on screen: behind the camera"},
    {"tap \"Far Tower", "unclosed quote"},
    {"wait-until Gate Gatekeeper _label open 1", "unknown component type \"Gatekeeper\""},
    {"wait-until Gate AutomationGate _colour open 1",
     "AutomationGate has no field or property \"_colour\" (it has: _openAfter, _label, _updates, IsOpen, Offset)"},
    {"wait-until Gate GameObject colour red 1", "objects have no member \"colour\" (known: name, active, "
                                                  "activeInHierarchy, layer, position, localPosition)"},
    {"wait-until Gate AutomationGate Offset [1, 2 1", "the value to wait for is neither JSON nor one word: [1, 2"},
    {"wait-until Gate AutomationGate _label open later", "bad number for TIMEOUT: \"later\""},
    {"ads rewarded maybe", "rewarded ads answer complete, skip or unavailable, not \"maybe\""},
    {"ads banner show", "ads are rewarded or interstitial, not \"banner\""},
    {"tap Canvas/Caf\xE9", "the line is not UTF-8 text: byte 0xE9 at column 15"},
    {"dump \xC0\xAF", "the line is not UTF-8 text: byte 0xC0 at column 6"},  // an overlong "/"
    {"wait-until Gate AutomationGate _label [" + std::string(200, '1') + " 2 1",
     "the value to wait for is neither JSON nor one word: [" + std::string(79, '1') + "... (203 bytes)"},
    // Durations and positions a typo makes endless or meaningless.
    {"wait 1e9", "SECONDS of 1e9 is longer than a command may play (3600 s of game time)"},
    {"wait-until Gate AutomationGate _label open 1e308",
     "TIMEOUT of 1e308 is longer than a command may play (3600 s of game time)"},
    {"drag Canvas/StartButton Gate 1e9", "SECONDS of 1e9 is longer than a command may play (3600 s of game time)"},
    {"press 1e300 5", "X of 1e300 is off any screen (at most 1000000 pixels either way)"},
    {std::string("tap Canvas/Start\0Button", 24), "the line holds a NUL byte at column 17"},
    {"dump " + std::string(ScriptLine::MAX_BYTES, 'x'), "the line is longer than 1048576 bytes, the most a script line holds"},
};

// Joins the yard fixture with the table, so each bad line runs in a newly loaded scene and paths
// such as "Canvas/Hidden" mean something.
class ScriptBadLineTest : public ScriptDriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptBadLineTest, FailsWithItsLineNumberAndStopsTheScript) {
  options.scriptName = "check.txt";
  // The bad line is third, after a wait and a comment, so the reported number also proves that
  // comments are counted.
  EXPECT_EQ(RunText("wait 0.1\n# the bad line\n" + GetParam().line + "\nwait 1\n"), 1);
  EXPECT_EQ(err.str(), "check.txt:3: " + GetParam().error + "\n");
  auto lines = OutputLines();
  // One result for the first wait and one for the failure; a third would mean the script went on.
  ASSERT_EQ(lines.size(), 2u) << "ran past the failure: " << out.str();
  EXPECT_EQ(lines[1]["line"], 3);
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[1]["error"], GetParam().error);
  // Only the first wait moved the clock. A bad line is refused before it plays any game time, even
  // when it names a duration or a timeout.
  EXPECT_NEAR(Time::timeAsDouble(), 0.1, 1e-6);
}

// Makes one separate test per row, so a wrong message does not hide the rows after it.
INSTANTIATE_TEST_SUITE_P(ScriptDriver, ScriptBadLineTest, ::testing::ValuesIn(kBadLines));

// A tap takes at least two frames: one with the pointer down, so the game sees the press, and one
// after the release, so the game has seen that as well before the next command starts.
TEST_F(ScriptDriverTest, TapPressesAtTheObjectForAFrameAndReleasesBeforeTheNextCommand) {
  ScriptDriver driver(world.engine(), options);
  const long before = Time::frameCount();
  Json tap = driver.Run("tap Canvas/StartButton");
  ASSERT_EQ(tap["ok"], true) << tap.dump();
  EXPECT_EQ(tap["at"], Json::array({120, 40}));
  ASSERT_EQ(pointer->events.size(), 2u);
  EXPECT_EQ(pointer->events[0].kind, "press");
  EXPECT_EQ(pointer->events[0].point, Vector2(120, 40));
  EXPECT_EQ(pointer->events[1].kind, "release");
  EXPECT_GE(pointer->events[1].frame - pointer->events[0].frame, 1);  // held down for a frame
  EXPECT_GT(Time::frameCount(), pointer->events[1].frame);            // and the release was seen
  // The result carries the frame at which the command finished, not the one in which it pressed.
  EXPECT_EQ(tap["frame"], Time::frameCount());
  EXPECT_GE(Time::frameCount() - before, 2);
}

TEST_F(ScriptDriverTest, RawPointerCommandsAndDragGoThroughInFrames) {
  ScriptDriver driver(world.engine(), options);
  // Feed takes several lines at once and RunAll works through them; the last line needs no line
  // end.
  driver.Feed("press 10 20.5\nmove 30 40\nrelease\ndrag Canvas/StartButton Gate 0.5");
  EXPECT_EQ(driver.RunAll(), 0);
  ASSERT_EQ(driver.ResultCount(), 4);

  auto& e = pointer->events;
  // Three raw events, then the drag: a press, 30 moves for 0.5 s at 60 frames a second, and a
  // release. That makes 35, with the moves at indexes 4 to 33.
  ASSERT_EQ(e.size(), 3u + 1 + 30 + 1);
  EXPECT_EQ(e[0].point, Vector2(10, 20.5));
  EXPECT_EQ(e[1].point, Vector2(30, 40));
  // Each raw command runs at least one frame, so the game sees its event before the next one is
  // sent.
  EXPECT_LT(e[0].frame, e[1].frame);
  EXPECT_LT(e[1].frame, e[2].frame);
  // The drag: pressed at the first object, 30 moves (0.5 s) ending on the second, then released.
  EXPECT_EQ(e[3].kind, "press");
  EXPECT_EQ(e[3].point, Vector2(120, 40));
  EXPECT_EQ(e[4].kind, "move");
  // Index 18 is the 15th of 30 moves, halfway along: 120 + 180 * 0.5 = 210. The pointer travels in
  // a straight line at constant speed.
  EXPECT_NEAR(e[18].point.x, 120 + (300 - 120) * 15.0 / 30, 1e-3);
  EXPECT_EQ(e[33].point, Vector2(300, 200));
  EXPECT_EQ(e[34].kind, "release");
  // From the first move on, each event comes exactly one frame after the one before it, so the
  // drag has no gaps and no two events share a frame.
  for (size_t i = 4; i < e.size(); ++i) EXPECT_EQ(e[i].frame, e[i - 1].frame + 1);
  EXPECT_EQ(driver.LastResult()["to"], Json::array({300, 200}));
}

TEST_F(ScriptDriverTest, DumpShowsActiveFlagPositionFieldsAndProperties) {
  ScriptDriver driver(world.engine(), options);
  // One second is 60 frames, so the gate has opened by then and its update counter must read 60.
  driver.Run("wait 1");
  Json dump = driver.Run("dump Gate");
  ASSERT_EQ(dump["ok"], true) << dump.dump();
  const Json& gate = dump["object"];
  EXPECT_EQ(gate["path"], "Gate");
  EXPECT_EQ(gate["active"], true);
  EXPECT_EQ(gate["position"], Json::array({1, 2, 3}));
  // Children are listed by name and not dumped in full; a script asks for one by its path, as done
  // for the door below.
  EXPECT_EQ(gate["children"], Json::array({"Door"}));
  ASSERT_EQ(gate["components"].size(), 1u);
  const Json& component = gate["components"][0];
  EXPECT_EQ(component["type"], "AutomationGate");
  EXPECT_EQ(component["enabled"], true);
  EXPECT_EQ(component["fields"]["_label"], "open");
  EXPECT_EQ(component["fields"]["_updates"], 60);
  EXPECT_EQ(component["properties"]["IsOpen"], true);
  EXPECT_EQ(component["properties"]["Offset"], Json::array({1.5, 0, -2}));

  Json door = driver.Run("dump Gate/Door")["object"];
  EXPECT_EQ(door["active"], false);
  // An object without components gives an empty array, so a reader can go through the list without
  // checking for it first.
  EXPECT_EQ(door["components"], Json::array());
}

TEST_F(ScriptDriverTest, ObjectsKeptAcrossLoadsAreFoundToo) {
  GameObject& keeper = world.engine().CreateObject("Keeper");
  world.engine().CreateObject("Badge", &keeper.transform());
  // The badge is not marked itself; it is found because it hangs under an object that is.
  world.engine().DontDestroyOnLoad(keeper);
  ScriptDriver driver(world.engine(), options);
  Json dump = driver.Run("dump Keeper/Badge");
  ASSERT_EQ(dump["ok"], true) << dump.dump();
  EXPECT_EQ(dump["object"]["path"], "Keeper/Badge");
}

// The setting for a rewarded ad has two parts: whether there is one, and whether watching it
// counts as completed. "skip" leaves the ad available but not completed, while "unavailable" takes
// it away.
TEST_F(ScriptDriverTest, AdsCommandsSetHowTheSimulatorAnswers) {
  ScriptDriver driver(world.engine(), options);
  AdService& ads = world.engine().GetModule<PlatformServices>()->Ads();
  driver.Run("ads rewarded skip");
  EXPECT_TRUE(ads.Config().rewardedAvailable);
  EXPECT_FALSE(ads.Config().rewardedCompletes);
  driver.Run("ads rewarded unavailable");
  EXPECT_FALSE(ads.Config().rewardedAvailable);
  driver.Run("ads rewarded complete");
  EXPECT_TRUE(ads.Config().rewardedCompletes);
  driver.Run("ads interstitial unavailable");
  EXPECT_FALSE(ads.Config().interstitialAvailable);
  // "show" is how an interstitial becomes available again after "unavailable", and the answer
  // repeats the word that was given.
  Json show = driver.Run("ads interstitial show");
  EXPECT_TRUE(ads.Config().interstitialAvailable);
  EXPECT_EQ(show["answer"], "show");
  EXPECT_FALSE(driver.Failed());
}

TEST_F(ScriptDriverTest, MemoryReportsTheProcessAndWhatTheStoresHoldWithoutRunningAFrame) {
  // Puts 16 x 16 pixels of 4 bytes, 1024 bytes in all, into the shared store so that the report
  // has at least one texture to count.
  const int picture = TextureStore::Shared().Create(16, 16, std::vector<uint8_t>(16 * 16 * 4, 7));
  EXPECT_EQ(RunText("memory"), 0);
  // The store is shared by the whole process, so the picture is taken out again before the checks.
  // That is also why the texture numbers are tested as minimums.
  TextureStore::Shared().Remove(picture);
  auto lines = OutputLines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& m = lines[0];
  EXPECT_EQ(m["frame"], 0) << "it runs no frame";
  EXPECT_GT(m["resident"].get<double>(), 1e6);
  EXPECT_GE(m["peak_resident"].get<double>(), m["resident"].get<double>());
  // Zero under a sanitizer, whose allocator the C library cannot see into.
  EXPECT_GE(m["heap"]["total"].get<double>(), m["heap"]["in_use"].get<double>());
  EXPECT_GE(m["textures"]["count"].get<int>(), 1);
  EXPECT_GE(m["textures"]["bytes"].get<double>(), 16 * 16 * 4);
  // Only the presence of these keys is checked, since nothing in this test fills those stores.
  for (const char* part : {"font_atlases", "render_targets", "sounds", "models"})
    EXPECT_TRUE(m.contains(part)) << part;
}

TEST_F(ScriptDriverTest, QuitEndsTheScriptSuccessfully) {
  // The lines after quit would show up if they ran: the wait would move the clock by 10 s and the
  // misspelt command would fail the script. Exit code 0 and a time of 0.5 s rule out both.
  EXPECT_EQ(RunText("wait 0.5\nquit\nwait 10\ntapp"), 0);
  auto lines = OutputLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["command"], "quit");
  EXPECT_TRUE(world.engine().QuitRequested());
  EXPECT_NEAR(Time::timeAsDouble(), 0.5, 1e-6);
}

TEST_F(ScriptDriverTest, CommandsAfterTheGameQuitFail) {
  ScriptDriver driver(world.engine(), options);
  world.engine().Quit();
  EXPECT_EQ(driver.Run("wait 1")["error"], "the game has quit");
  // With no script name set, errors begin with "script". Lines given to Run one at a time are
  // numbered as if they came from a script.
  EXPECT_EQ(driver.ErrorLine(), "script:1: the game has quit");
  // Nothing more runs; the next line still gets its own number.
  Json after = driver.Run("wait 1");
  EXPECT_EQ(after["line"], 2);
  EXPECT_EQ(after["ok"], false);
}

// Files from other editors: a byte order mark, CR LF or lone CR line ends; the line numbers
// are those an editor shows.
TEST_F(ScriptDriverTest, LinesEndWithLfCrLfOrCrAndAByteOrderMarkIsDropped) {
  for (const std::string text : {"\xEF\xBB\xBFwait 0.5\n\nwait 1\n", "wait 0.5\r\n\r\nwait 1\r\n", "wait 0.5\r\rwait 1\r"}) {
    out.str("");
    err.str("");
    // The three scripts run in the same world and the clock goes on, so the time is measured from
    // the start of each.
    const double start = Time::timeAsDouble();
    EXPECT_EQ(RunText(text), 0) << err.str();
    auto lines = OutputLines();
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[1]["line"], 3);
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.5, 1e-6);
  }
}

// A line of megabytes (a file that is not a script) fails on its own line; the rest of it is
// read past, not kept.
TEST_F(ScriptDriverTest, AMegabyteLineFailsOnItsOwnLine) {
  options.scriptName = "big.txt";
  // 4 << 20 is 4194304 bytes, four times the limit. The number in the error shows that the line is
  // still counted as one.
  EXPECT_EQ(RunText("wait 0.1\ndump " + std::string(4 << 20, 'x') + "\nwait 1\n"), 1);
  EXPECT_EQ(err.str(), "big.txt:2: the line is longer than 1048576 bytes, the most a script line holds\n");
}

// Exit code 2 means the script could not be read at all, apart from 1 for a line that failed.
// These messages name the path without a line number, since no line was reached.
TEST_F(ScriptDriverTest, ScriptFilesThatCannotBeReadAreNamed) {
  EXPECT_EQ(RunScriptFile(world.engine(), "/nonexistent/play.txt", out, err, options), 2);
  EXPECT_EQ(err.str(), "/nonexistent/play.txt: cannot read the script\n");
  // A separate stream for each run, because the fixture's own still holds the first error and the
  // comparison is exact.
  std::ostringstream folderErr;
  EXPECT_EQ(RunScriptFile(world.engine(), world.assetsDir().string(), out, folderErr, options), 2);
  EXPECT_EQ(folderErr.str(), world.assetsDir().string() + ": is a folder, not a script\n");

  world.WriteAsset("play.txt", "wait 0.25\nwat 1\n");
  const std::string file = (world.assetsDir() / "play.txt").string();
  std::ostringstream fileErr;
  EXPECT_EQ(RunScriptFile(world.engine(), file, out, fileErr, options), 1);
  // rfind with position 0 tests whether the text starts with this. The list of known commands that
  // follows is left to the table of bad lines.
  EXPECT_EQ(fileErr.str().rfind(file + ":2: unknown command \"wat\"", 0), 0u) << fileErr.str();
}
