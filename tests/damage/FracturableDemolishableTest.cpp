// Fortress scenery cut by the engine's fracture as it breaks: pieces burst from the blow, fall,
// and sink away after a while.
#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "damage/FracturableDemolishable.h"
#include "damage/FractureDamagableEnvironment.h"
#include "damage/Live.h"
#include "damage/SinkingDebris.h"
#include "fortress/Fortress.h"
#include "platform/core/GameObject.h"
#include "platform/fracture/Fracturable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/FortressWorld.h"

using namespace fortfire;
using fortfire::testing::FortressWorld;

namespace {

// Fed to the scene as _pieceCount and compared with the pieces found later, so the two cannot
// drift apart.
constexpr int PIECES = 6;
// Together with SINK_DURATION this gives a piece a life of 2 + 1 = 3 s after the break. The steps
// of the first test are worked out from both, and its first 1 s step must stay shorter than the
// delay.
constexpr float CLEANUP_DELAY = 2.0f;
constexpr float SINK_DURATION = 1.0f;

// A wall of the enemy fortress standing 2 m up on a ledge that is not there: its body breaks
// into six pieces that drop to the ground below.
std::string Wall(const std::string& name, float x) {
  // References are spelled as paths from the fortress root, so each wall needs a name of its own
  // for its dust and its collider to be found.
  const std::string path = "Enemy/" + name;
  // The text opens with a comma because it goes after earlier elements of a list, which also lets
  // two walls simply be joined. The box is 1.3 high around a centre at 0.65, so its underside is
  // level with the wall's origin.
  return R"(, { "name": ")" + name + R"(", "layer": "Destructible", "position": [)" + std::to_string(x) + R"(, 2, 3],
    "components": [ { "type": "BoxCollider", "_size": [4, 1.3, 0.5], "_center": [0, 0.65, 0] },
      { "type": "Live", "_maxHealth": 50 },
      { "type": "FractureDamagableEnvironment", "_destroyingType": "Light", "_destroyParticle": { "ref": ")" +
         path + R"(/Dust" } } ],
    "children": [
      { "name": "Body", "position": [0, 0.65, 0], "scale": [4, 1.3, 0.5], "components": [
        { "type": "MeshRenderer", "_mesh": "Box" },
        { "type": "Fracturable", "_pieceCount": )" +
         std::to_string(PIECES) + R"(, "_mass": 30 },
        { "type": "FracturableDemolishable", "_force": 40, "_intactColliders": [{ "ref": ")" +
         path + R"(" }],
          "_cleanupDelay": )" +
         std::to_string(CLEANUP_DELAY) + R"(, "_sinkDuration": )" + std::to_string(SINK_DURATION) + R"( } ] },
      { "name": "Dust", "components": [ { "type": "ParticleSystem", "_playOnAwake": false } ] } ] })";
}

// The slab is 1 m thick and centred at -0.5, so the face the pieces land on is at height 0.
const char* GROUND = R"(, { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 27],
    "components": [ { "type": "BoxCollider", "_size": [60, 1, 30] } ] })";

// A snapshot of the pieces still alive. The raw pointers hold only until the next step, which may
// destroy pieces.
struct Pieces {
  std::vector<platform::GameObject*> live;
  platform::Vector3 meanPosition{0.0f};
  platform::Vector3 meanVelocity{0.0f};
};

Pieces Survey(const platform::Fracturable& fracture) {
  Pieces p;
  // A reference to a destroyed piece yields null and is passed over, so the size of live counts
  // the survivors.
  for (const auto& ref : fracture.pieces())
    if (auto* piece = ref.Get()) {
      p.live.push_back(piece);
      p.meanPosition += piece->transform().position();
      p.meanVelocity += piece->GetComponent<platform::Rigidbody>()->velocity();
    }
  // Without this check an empty set would divide by zero and turn the means into NaN; as it is,
  // they stay zero.
  if (!p.live.empty()) {
    p.meanPosition /= static_cast<float>(p.live.size());
    p.meanVelocity /= static_cast<float>(p.live.size());
  }
  return p;
}

// Checkpoints counted from the break: at 1 s the pieces lie on the ground, at 2.5 s they are half
// sunk, at 3.1 s they are gone.
TEST(FracturableDemolishable, AWallHitToDeathBreaksIntoPiecesThatFallAndSinkAwayAfterTheCleanupDelay) {
  FortressWorld world;
  world.Load("", {"Tank"}, "", GROUND, Wall("Struck", -3) + Wall("Neighbour", 3));
  world.Step(0.05);
  auto& struck = world.combat().Find("Enemy/Struck");
  auto& neighbour = world.combat().Find("Enemy/Neighbour");
  auto* fracture = struck.transform().Find("Body")->gameObject().GetComponent<platform::Fracturable>();
  auto* neighbourFracture = neighbour.transform().Find("Body")->gameObject().GetComponent<platform::Fracturable>();
  ASSERT_NE(fracture, nullptr);

  // The killing shell lands at the wall's left end, so the pieces burst to the right.
  auto& shell = world.engine().CreateObject("Shell");
  // The wall reaches 2 m to each side of its origin, so -2.2 puts the shell 0.2 m outside the left
  // end, at mid-height.
  shell.transform().SetPosition(struck.transform().position() + platform::Vector3(-2.2f, 0.65f, 0));
  auto& projectile = shell.AddComponent<Projectile>();
  // 50 equals _maxHealth, so this one blow kills.
  struck.GetComponent<Live>()->TryTakeDamage(&projectile, 50);
  // One frame is enough for the break, and it leaves gravity little time to alter the burst
  // velocities before they are measured.
  world.engine().StepFrames(1);

  ASSERT_TRUE(fracture->IsFractured());
  const Pieces atBreak = Survey(*fracture);
  ASSERT_EQ(atBreak.live.size(), static_cast<size_t>(PIECES));
  EXPECT_FALSE(struck.transform().Find("Body")->gameObject().activeSelf());
  EXPECT_FALSE(struck.GetComponent<platform::Collider>()->enabled()) << "no invisible wall is left to hit";
  // The dust hangs under the wall and not under Body, so switching Body off does not stop it.
  EXPECT_TRUE(struck.transform().Find("Dust")->gameObject().GetComponent<platform::ParticleSystem>()->isPlaying());
  EXPECT_GT(atBreak.meanVelocity.x, 3.0f) << "pushed away from the blow";
  EXPECT_TRUE(struck.GetComponent<FractureDamagableEnvironment>()->Destroyed());
  EXPECT_TRUE(world.Enemy().Units().empty()) << "the fortress fell with its wall";

  // The neighbour fell with the fortress, struck by nothing: it bursts up from its base.
  ASSERT_TRUE(neighbourFracture->IsFractured());
  EXPECT_GT(Survey(*neighbourFracture).meanVelocity.y, 0.5f);

  // Free fall over 2 m takes about 0.64 s, so after 1 s the pieces are down, with another second
  // to go before the cleanup starts.
  world.Step(1.0);
  const Pieces fallen = Survey(*fracture);
  ASSERT_EQ(fallen.live.size(), static_cast<size_t>(PIECES));
  EXPECT_LT(fallen.meanPosition.y, atBreak.meanPosition.y - 1.0f) << "the pieces fall to the ground";
  // The slab spans heights -1 to 0, so a mean below -0.5 would show pieces dropping through it.
  EXPECT_GT(fallen.meanPosition.y, -0.5f) << "and lie on it";
  for (auto* piece : fallen.live) EXPECT_FALSE(piece->GetComponent<SinkingDebris>()->IsSinking());

  // 2 - 1 + 0.5 = 1.5 s more makes 2.5 s since the break, the middle of the sinking.
  world.Step(CLEANUP_DELAY - 1.0 + SINK_DURATION / 2);
  const Pieces sinking = Survey(*fracture);
  ASSERT_EQ(sinking.live.size(), static_cast<size_t>(PIECES));
  EXPECT_LT(sinking.meanPosition.y, fallen.meanPosition.y - 0.5f) << "into the ground";
  // A kinematic body is not held up by the ground's collider, so a piece can be moved down through
  // it.
  for (auto* piece : sinking.live) EXPECT_TRUE(piece->GetComponent<platform::Rigidbody>()->isKinematic());

  // Reaches 3.1 s, a margin of 0.1 s beyond delay plus sinking. Both walls broke in the same
  // frame, so both sets of pieces must be gone.
  world.Step(SINK_DURATION / 2 + 0.1);
  EXPECT_TRUE(Survey(*fracture).live.empty());
  EXPECT_TRUE(Survey(*neighbourFracture).live.empty());
}

// Body carries a FracturableDemolishable but no Fracturable to cut it. The wall must still count
// as destroyed, while Body stays active because no pieces take its place.
TEST(FracturableDemolishable, ABodyWithoutAFractureIsLeftWholeWithoutFault) {
  FortressWorld world;
  const std::string bare = R"(, { "name": "Bare", "layer": "Destructible", "position": [0, 0, 3],
      "components": [ { "type": "Live" }, { "type": "FractureDamagableEnvironment" } ],
      "children": [ { "name": "Body", "components": [ { "type": "FracturableDemolishable" } ] } ] })";
  world.Load("", {}, "", GROUND, bare);
  world.Step(0.05);
  auto& wall = world.combat().Find("Enemy/Bare");
  wall.GetComponent<Live>()->TryTakeDamage(nullptr, 1000);
  world.engine().StepFrames(2);
  EXPECT_TRUE(wall.GetComponent<FractureDamagableEnvironment>()->Destroyed());
  EXPECT_TRUE(wall.transform().Find("Body")->gameObject().activeSelf());
}

}  // namespace
