#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "menus/Curve.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/MotionPose.h"

namespace pelloran {

// When a win's coins fly (the moment the counter starts counting), a few coins
// leave each matched box, staggered, on bowed paths and land on the coin
// counter as it pulses. Drawing only: it watches the boxes of the board and
// moves coin objects of its own (made from `coinPrefab` under its object, which
// covers the canvas), never a box or the counter.
class CoinFlight : public Component {
  PELLORAN_COMPONENT(CoinFlight)
 public:
  static constexpr bool kPresentationOnly = true;
  std::string coinPrefab = "FlyingCoin";
  Ref<GameObject> target;  // where the coins land
  int poolSize = 16;
  int coinsPerBox = 4;
  float staggerSeconds = 0.07f;     // between the coins of one box
  float boxStaggerSeconds = 0.05f;  // between the boxes of one win
  // Sideways bow of each coin's path, in layout units, taken in turn (positive bows left of the line).
  std::vector<float> bows{240, -160, 120, -220};
  Curve ease;  // the part of the path covered over the flight's time, both from 0 to 1
  // Each coin's scale and alpha over its flight; the state's length is the flight's.
  std::string controller;
  std::string state;

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void FixedUpdate(float stepSeconds) override;
  void Update(float) override;
  void OnDestroy() override;
  int flying() const;

 private:
  struct Flight {
    Ref<GameObject> coin;
    MotionPose* pose = nullptr;  // the coin's: components stay as long as their object
    Vec2 from, to, bend;
    float time = 0;  // below 0 while it waits for its turn
    bool active = false;
  };
  void WatchBoxes();
  void SleepWhenIdle();
  bool WatchingAll();
  GameBoxBase* Watched(int id);
  void Launch(const GameObject& box, int order);
  void Advance(Flight& flight, float stepSeconds);
  void Pose(Flight& flight);
  static Vec2 Centre(const GameObject& object);

  std::vector<Flight> flights_;
  std::array<GameBoxBase::State, GameWrapper::kBoxCount> seen_{};
  std::array<Ref<GameBoxBase>, GameWrapper::kBoxCount> watched_{};
  AnimationClip clip_;
  int launched_ = 0;  // coins sent off, for the turn of their bows
  int flying_ = 0;
  bool watchingAll_ = false;  // every box of this board watches the flight
  int sceneListener_ = 0;
  uint64_t seenChanges_ = UINT64_MAX;  // the boxes' count of changes when last looked at
};

}  // namespace pelloran
