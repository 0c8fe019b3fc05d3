#include "board/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MotionPose.h"

namespace pelloran {

void CoinFlight::VisitFields(FieldVisitor& v) {
  v.Field("coinPrefab", coinPrefab);
  v.Field("target", target);
  v.Field("poolSize", poolSize);
  v.Field("coinsPerBox", coinsPerBox);
  v.Field("staggerSeconds", staggerSeconds);
  v.Field("boxStaggerSeconds", boxStaggerSeconds);
  v.Field("bows", bows);
  v.Field("ease", ease);
  v.Field("controller", controller);
  v.Field("state", state);
  v.Observe("flying", flying());
}

std::string CoinFlight::CheckLoaded(const std::vector<std::string>&) const {
  if (poolSize < 0) return "field \"poolSize\": must not be negative";
  if (coinsPerBox < 0) return "field \"coinsPerBox\": must not be negative";
  if (bows.empty()) return "field \"bows\": needs at least one bow";
  return AnimationController::CheckState(controller, state);
}

void CoinFlight::Awake() {
  clip_ = AnimationClip::Load(controller, state);
  // The flights outlive the boards: a new board's boxes are found when it loads.
  sceneListener_ = Engine::Get().SubscribeSceneLoaded([this](const std::string&) {
    watchingAll_ = false;
    Wake();
  });
  for (int i = 0; i < poolSize; ++i)
    if (GameObject* coin = Engine::Get().Instantiate(coinPrefab, &gameObject())) {
      coin->SetActive(false);
      Flight& flight = flights_.emplace_back();
      flight.coin = Ref<GameObject>(coin);
      flight.pose = coin->GetComponent<MotionPose>();
    }
}

void CoinFlight::OnDestroy() { Engine::Get().UnsubscribeSceneLoaded(sceneListener_); }

int CoinFlight::flying() const { return flying_; }

void CoinFlight::FixedUpdate(float stepSeconds) {
  WatchBoxes();
  for (Flight& flight : flights_)
    if (flight.active) Advance(flight, stepSeconds);
  SleepWhenIdle();
}

// Nothing looks at a coin between the fixed steps of one frame: the coins take their places once a
// frame, where their flights' times have got to.
void CoinFlight::Update(float) {
  for (Flight& flight : flights_)
    if (flight.active && flight.time >= 0) Pose(flight);
}

// With no coin in the air and no box about to send one, only a box's change of state can give
// work: the flight sleeps, watched by every box of the board, until one comes.
void CoinFlight::SleepWhenIdle() {
  if (flying_ > 0) return;
  if (std::find(seen_.begin(), seen_.end(), GameBoxBase::State::CoinAnimationPhase1) != seen_.end()) return;
  if (!WatchingAll()) return;
  Sleep();
}

bool CoinFlight::WatchingAll() {
  if (watchingAll_) return true;
  for (int id = 0; id < GameWrapper::kBoxCount; ++id)
    if (!Watched(id)) return false;
  return watchingAll_ = true;
}

// The board's box of that id, which wakes the flight whenever its state changes.
GameBoxBase* CoinFlight::Watched(int id) {
  if (GameBoxBase* box = watched_[id].get()) return box;
  GameBoxBase* box = GameWrapper::Box(id);
  if (!box) return nullptr;
  box->WatchState(*this);
  watched_[id] = box;
  return box;
}

// A box leaves its second coin phase exactly when its coins fly and the counter starts.
void CoinFlight::WatchBoxes() {
  if (seenChanges_ == GameBoxBase::StateChanges()) return;
  seenChanges_ = GameBoxBase::StateChanges();
  int order = 0;
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) {
    const GameBoxBase* box = Watched(id);
    const auto now = box ? box->state : GameBoxBase::State::Init;
    if (box && seen_[id] == GameBoxBase::State::CoinAnimationPhase1 && now != seen_[id])
      Launch(box->gameObject(), order++);
    seen_[id] = now;
  }
}

// The counter stands still while coins fly to it: its point is taken once, at the launch.
void CoinFlight::Launch(const GameObject& box, int order) {
  if (!clip_ || !target) return;
  const Affine toCanvas = PlacementOf(gameObject()).toCanvas;
  const Affine toLocal = toCanvas.Invertible() ? toCanvas.Inverse() : Affine{};
  const Vec2 from = toLocal.Apply(Centre(box));
  const Vec2 to = toLocal.Apply(Centre(*target));
  int sent = 0;
  for (Flight& flight : flights_) {
    if (sent == coinsPerBox) break;
    if (flight.active || !flight.coin) continue;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::max(1.0f, std::hypot(dx, dy));
    const float bow = bows[static_cast<size_t>(launched_++) % bows.size()];
    flight.from = from;
    flight.to = to;
    flight.bend = {(from.x + to.x) / 2 - dy / length * bow, (from.y + to.y) / 2 + dx / length * bow};
    flight.time = -(static_cast<float>(order) * boxStaggerSeconds + static_cast<float>(sent) * staggerSeconds);
    flight.active = true;
    ++flying_;
    ++sent;
  }
}

void CoinFlight::Advance(Flight& flight, float stepSeconds) {
  flight.time += stepSeconds;
  if (flight.time < clip_->Length() && target) return;
  flight.active = false;
  --flying_;
  flight.coin->SetActive(false);
}

// Along a quadratic curve from the box, bowed through its bend, to the counter.
void CoinFlight::Pose(Flight& flight) {
  GameObject& coin = *flight.coin;
  const Vec2 to = flight.to;
  const float p = ease.Evaluate(flight.time / clip_->Length()), q = 1 - p;
  coin.rect.anchoredPosition = {q * q * flight.from.x + 2 * q * p * flight.bend.x + p * p * to.x,
                                q * q * flight.from.y + 2 * q * p * flight.bend.y + p * p * to.y};
  if (flight.pose) flight.pose->pose = clip_->PoseAt(flight.time);
  if (!coin.activeSelf()) coin.SetActive(true);
}

Vec2 CoinFlight::Centre(const GameObject& object) {
  const Placement placement = PlacementOf(object);
  return placement.toCanvas.Apply({placement.size.x / 2, placement.size.y / 2});
}

PELLORAN_REGISTER_COMPONENT(CoinFlight)

}  // namespace pelloran
