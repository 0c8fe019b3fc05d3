#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace pelloran {

// One box of the board. A tap opens a closed box (paid), a random value
// decides its content, and timed states shown on the box's face and its first
// child's animation carry it back to closed.
class GameBoxBase : public Component, public Tappable {
  PELLORAN_COMPONENT(GameBoxBase)
 public:
  enum class State {
    Init,
    Unopened,
    OpenedPrize,
    OpenedNoPrize,
    OpenedBomb,
    OpenedBombWaiting,
    CoinAnimationPhase0,
    CoinAnimationPhase1,
    ResetWithDelay,
    ResetState,
  };

  // A draw range: Down <= v < Up.
  struct Probabilites {
    Probabilites(float down, float up) : Down(down), Up(up) {}
    float Down;
    float Up;
    bool Contains(float v) const { return Down <= v && v < Up; }
  };

  int boxId = 0;
  Ref<Animator> animator;
  Ref<SpriteRenderer> animationSpriteRenderer;
  Ref<Image> image;
  SpriteRef boxClosed;
  SpriteRef item1;
  SpriteRef item2;
  SpriteRef item3;
  SpriteRef item4;
  SpriteRef itemBomb;
  SpriteRef itemSpecial;
  DateTime dateChangeState;
  State state = State::Init;
  int prizeLevel = 0;
  std::vector<Probabilites> listProbabilities;
  Vec3 bombRotationEuler;
  Ref<AudioSource> audioData;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update(float frameSeconds) override;
  void OnTap() override;

  // Opens a closed box, or sets off a waiting bomb; any other state ignores it.
  void ProcessBoxClick(bool spinCostsCoin);
  // Closes the box at once.
  void ResetState();
  void CheckIfWinNeeded(int level);
  void TrigerCoinAnimation();
  // Components that watch the box may sleep while its state gives them nothing to do: every
  // change of its state wakes them, as it wakes the box itself.
  void WatchState(Component& watcher);
  bool AtRest() const { return state == State::Unopened; }
  // Counts every change of state of any box, never reset: an unchanged count means no box changed.
  static uint64_t StateChanges() { return StateChangeCount(); }

 private:
  void BuildProbabilities();
  void Open(bool spinCostsCoin);
  void SetOffBomb();
  bool PaySpin(bool spinCostsCoin);
  void FeedBoostersAndSound(bool spinCostsCoin);
  void ShowExplosion();
  int Draw(float v) const;
  void ApplyOutcome(int outcome);
  void ShowFace();
  void SetFace(const SpriteRef& sprite);
  void SetFaceAlpha(float alpha);
  void PlayAnimation(const char* trigger);
  void SetAnimationVisible(bool visible);
  bool Due() const;
  void RegisterWhenDue();
  void BombWaitingStep(float frameSeconds);
  void SetFaceRotation(Vec3 euler);
  void SetState(State next);
  static uint64_t& StateChangeCount();

  std::vector<Ref<Component>> stateWatchers_;
};

void EncodeTo(Json& out, const GameBoxBase::Probabilites& p);

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::GameBoxBase::State, "Init", "Unopened", "OpenedPrize", "OpenedNoPrize", "OpenedBomb",
                    "OpenedBombWaiting", "CoinAnimationPhase0", "CoinAnimationPhase1", "ResetWithDelay", "ResetState");
