#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Animator.h"

namespace pelloran {

// The main character beside the board: it cheers at wins, strikes when a bomb
// or a weapon goes off, crouch-walks along the columns on the first power-up and
// leaps about the board on the second.
//
// Its position is kept in board units (x to the right, y upwards, as the walk
// and the leap are told) and mapped linearly onto its layout rectangle; see
// docs/engine.md, "Characters".
class Pirate : public Component {
  PELLORAN_COMPONENT(Pirate)
 public:
  struct Statics {
    Ref<Animator> animator;
    bool animationPowerUpStart = false;
    int countRow = 0;
    float moveFactor = 0.35f;
    float positionDefaultX = -3.93f;
    bool animationPowerUpStart2 = false;
    int frameCount = 0;
    int frameCountMax = 60;

    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  // Where the character stands, in board units; the scene gives the start.
  Vec3 position{-3.93f, -0.07f, 0};

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float stepSeconds) override;

  // The cheer after a win; the level is not used.
  static void AnimateJump(int level);
  // The strike of a bomb, a weapon and the end of the walk.
  static void AnimateWeapon();
  // The first power-up: the crouch-walk that opens every column it passes.
  static void AnimatePowerUp();
  // The second power-up: the leap sequence that opens a box every eighth step.
  static void AnimatePowerUp2();

  // Board units to the layout: the anchored position of the character's feet.
  static Vec2 LayoutOf(Vec3 boardPosition);

 private:
  void WalkStep();
  void LeapStep();
  void MoveTo(Vec3 boardPosition);
  void Mirror();
};

inline Pirate::Statics Pirate::statics{};

}  // namespace pelloran
