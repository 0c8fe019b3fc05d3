/*
 * Prepares a box for play and gets it into the board's registry. Start takes sprites and
 * probabilities from GameWrapper's class-wide copies as they stand, so those must be filled before
 * it runs. The box then stays in Init until RegisterWhenDue wins its id and moves it to Unopened.
 */
#include "board/GameBoxBase.h"

#include <nlohmann/json.hpp>

#include "board/GameWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace pelloran {

namespace {
constexpr double kRegistrationRetrySeconds = 0.5;
}

void GameBoxBase::VisitFields(FieldVisitor& v) {
  v.Field("boxId", boxId);
  v.Observe("state", state);
  v.Observe("prizeLevel", prizeLevel);
  v.Observe("dateChangeState", dateChangeState);
  v.Observe("listProbabilities", listProbabilities);
  v.Observe("bombRotationEuler", bombRotationEuler);
  v.Observe("boxClosed", boxClosed);
  v.Observe("item1", item1);
  v.Observe("item2", item2);
  v.Observe("item3", item3);
  v.Observe("item4", item4);
  v.Observe("itemBomb", itemBomb);
  v.Observe("itemSpecial", itemSpecial);
}

void GameBoxBase::Start() {
  image = gameObject().GetComponent<Image>();
  // The animation lives on the first child; without one, both references stay null.
  GameObject* child = gameObject().GetChild(0);
  animator = child ? child->GetComponent<Animator>() : nullptr;
  animationSpriteRenderer = child ? child->GetComponent<SpriteRenderer>() : nullptr;
  const auto& s = GameWrapper::statics;
  boxClosed = s.boxClosedStatic;
  item1 = s.boxItem1Static;
  item2 = s.boxItem2Static;
  item3 = s.boxItem3Static;
  item4 = s.boxItem4Static;
  itemBomb = s.boxItemBombStatic;
  itemSpecial = s.boxItemSpecialStatic;
  BuildProbabilities();
  // The first attempt waits too: GameWrapper::Start replaces the registry with an empty one, so an
  // entry made before that would be lost.
  dateChangeState = Time::Now().AddSeconds(kRegistrationRetrySeconds);
  SetState(State::Init);
}

// Each range starts where the previous one ends; the bomb comes before the special item.
void GameBoxBase::BuildProbabilities() {
  const auto& s = GameWrapper::statics;
  // Without this, a second call would append six more ranges behind the old ones.
  listProbabilities.clear();
  float down = 0;
  for (float share : {s.item1ProbabilityStatic, s.item2ProbabilityStatic, s.item3ProbabilityStatic,
                      s.item4ProbabilityStatic, s.itemBombProbabilityStatic, s.itemSpecialProbabilityStatic}) {
    // Shares 0.25 and 0.5 give 0 to 0.25 and 0.25 to 0.75. A zero share gives an empty range that
    // Contains never matches.
    listProbabilities.emplace_back(down, down + share);
    down += share;
  }
}

void GameBoxBase::OnTap() { ProcessBoxClick(true); }

bool GameBoxBase::Due() const { return dateChangeState < Time::Now(); }

// A box whose id is taken stays in Init and tries again later, unusable.
void GameBoxBase::RegisterWhenDue() {
  if (GameWrapper::RegisterBox(*this))
    SetState(State::Unopened);
  else
    dateChangeState = Time::Now().AddSeconds(kRegistrationRetrySeconds);
}

PELLORAN_REGISTER_COMPONENT(GameBoxBase)

void EncodeTo(Json& out, const GameBoxBase::Probabilites& p) { out = Json{{"Down", p.Down}, {"Up", p.Up}}; }

}  // namespace pelloran
