#include "board/Pirate.h"

#include "board/GameWrapper.h"
#include "board/SkipMissing.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"

namespace pelloran {

namespace {
// Board units onto the layout: x to the right, y upwards; the rectangle's pivot
// is the middle of the character's feet, so a mirrored character stays in place.
constexpr float kLayoutX0 = 440, kLayoutPerUnitX = 63.5f;
constexpr float kLayoutY0 = 1566, kLayoutPerUnitY = 58;

constexpr float kCheer1Below = 0.25f, kCheer2Below = 0.5f;

// The walk: where the columns lie along x, and where it ends.
constexpr float kWalkColumnStart[] = {-2.2f, -1.2f, -0.2f, 2, 4};
constexpr float kWalkColumnsEnd = 6;
constexpr float kWalkEnd = 8;

// The leap sequence: a free box every eighth step, and four landings.
constexpr int kLeapBoxEvery = 8;
struct Landing {
  int step;
  float x, y;
  bool cheer, mirror;
};
constexpr Landing kLandings[] = {
    {1, -1.16f, -2.82f, true, false},
    {20, 7.57f, 0.32f, false, true},
    {40, 1.02f, 2.93f, true, true},
    {60, -4.41f, -0.07f, false, false},
};

// The column under x during the walk, or -1 where the character only moves on.
int WalkColumnAt(float x) {
  if (x >= kWalkColumnsEnd) return -1;
  int column = -1;
  for (int c = 0; c < GameWrapper::kColumns; ++c)
    if (x >= kWalkColumnStart[c]) column = c;
  return column;
}

void Trigger(const char* name) {
  SkipMissing("the character's animation", [&] { Pirate::statics.animator->SetTrigger(name); });
}

void CrouchWalk(bool on) {
  SkipMissing("the character's animation", [&] { Pirate::statics.animator->SetBool("boolCrouchWalk", on); });
}
}  // namespace

void Pirate::Statics::Visit(FieldVisitor& v) {
  v.Field("animator", animator);
  v.Field("animationPowerUpStart", animationPowerUpStart);
  v.Field("countRow", countRow);
  v.Field("moveFactor", moveFactor);
  v.Field("positionDefaultX", positionDefaultX);
  v.Field("animationPowerUpStart2", animationPowerUpStart2);
  v.Field("frameCount", frameCount);
  v.Field("frameCountMax", frameCountMax);
}

void Pirate::VisitFields(FieldVisitor& v) {
  v.Field("position", position);
  v.Observe("mirrored", gameObject().rect.localScale.x < 0);
}

void Pirate::Start() {
  statics.animator = gameObject().GetComponent<Animator>();
  statics.animationPowerUpStart = false;
  statics.countRow = 0;
  statics.animationPowerUpStart2 = false;
  statics.frameCount = 0;
  MoveTo(position);
}

Vec2 Pirate::LayoutOf(Vec3 boardPosition) {
  return {kLayoutX0 + kLayoutPerUnitX * boardPosition.x, kLayoutY0 - kLayoutPerUnitY * boardPosition.y};
}

void Pirate::MoveTo(Vec3 boardPosition) {
  position = boardPosition;
  gameObject().rect.anchoredPosition = LayoutOf(position);
}

void Pirate::Mirror() {
  Vec3& scale = gameObject().rect.localScale;
  scale.x = -scale.x;
}

void Pirate::AnimateJump(int) {
  if (!GameWrapper::statics.EnableCharacterStatic) return;
  const float r = Random::Value();
  if (r < kCheer1Below)
    Trigger("goAttack1");
  else if (r < kCheer2Below)
    Trigger("goAttack2");
}

void Pirate::AnimateWeapon() {
  if (GameWrapper::statics.EnableCharacterStatic) Trigger("goAttack2");
}

void Pirate::AnimatePowerUp() {
  if (!GameWrapper::statics.EnablePowerUpBarStatic) return;
  CrouchWalk(true);
  statics.animationPowerUpStart = true;
  statics.countRow = 0;
}

void Pirate::AnimatePowerUp2() {
  if (GameWrapper::statics.EnablePowerUpBarStatic2) statics.animationPowerUpStart2 = true;
}

void Pirate::FixedUpdate(float) {
  if (statics.animationPowerUpStart) WalkStep();
  if (statics.animationPowerUpStart2) LeapStep();
}

void Pirate::WalkStep() {
  const float x = position.x;
  if (x >= kWalkEnd) {
    MoveTo({statics.positionDefaultX, position.y, position.z});
    CrouchWalk(false);
    statics.animationPowerUpStart = false;
    statics.countRow = 0;
    AnimateWeapon();
    return;
  }
  const int column = WalkColumnAt(x);
  if (column >= statics.countRow) {
    GameWrapper::ActivateRow(column);
    statics.countRow += 1;
  }
  MoveTo({position.x + statics.moveFactor, position.y, position.z});
}

void Pirate::LeapStep() {
  statics.frameCount += 1;
  const int step = statics.frameCount;
  if (step % kLeapBoxEvery == 0) GameWrapper::TriggerRandomBox(false);
  for (const Landing& landing : kLandings) {
    if (landing.step != step) continue;
    if (landing.cheer) Trigger("goAttack1");
    MoveTo({landing.x, landing.y, position.z});
    if (landing.mirror) Mirror();
  }
  if (statics.frameCount >= statics.frameCountMax) {
    statics.animationPowerUpStart2 = false;
    statics.frameCount = 0;
  }
}

PELLORAN_REGISTER_COMPONENT(Pirate)
PELLORAN_CLASS_STATE(Pirate)

}  // namespace pelloran
