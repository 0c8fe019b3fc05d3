// What a scene file must give a board for it to be playable: its game number,
// probabilities that fit in one draw, fifteen boxes with the ids 0 to 14 and a
// spin button. A file that lacks one is refused when it loads.
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "board/ButtonPlay.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "platform/core/GameObject.h"

namespace pelloran {
namespace {

// Room for the rounding of six float shares that add up to exactly 1.
constexpr double kProbabilitySumSlack = 1e-6;

const GameObject& TopOf(const GameObject& object) {
  const GameObject* top = &object;
  while (top->parent()) top = top->parent();
  return *top;
}

void CollectBoxes(const GameObject& object, std::vector<const GameBoxBase*>& boxes) {
  for (const auto& component : object.components())
    if (const auto* box = dynamic_cast<const GameBoxBase*>(component.get())) boxes.push_back(box);
  for (const auto& child : object.children()) CollectBoxes(*child, boxes);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Six significant digits: "-0.1", "1.25".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Every id from 0 to 14 once: the board's geometry relies on it.
std::string CheckBoxes(const GameObject& top) {
  std::vector<const GameBoxBase*> boxes;
  CollectBoxes(top, boxes);
  std::array<const GameBoxBase*, GameWrapper::kBoxCount> byId{};
  for (const GameBoxBase* box : boxes) {
    const std::string path = Quoted(box->gameObject().Path());
    if (box->boxId < 0 || box->boxId >= GameWrapper::kBoxCount)
      return "box " + path + ": field \"boxId\": " + std::to_string(box->boxId) + " is not an id from 0 to 14";
    if (const GameBoxBase* other = byId[static_cast<size_t>(box->boxId)])
      return "boxes " + Quoted(other->gameObject().Path()) + " and " + path + ": field \"boxId\": both are " +
             std::to_string(box->boxId);
    byId[static_cast<size_t>(box->boxId)] = box;
  }
  for (int id = 0; id < GameWrapper::kBoxCount; ++id)
    if (!byId[static_cast<size_t>(id)])
      return "the board has " + std::to_string(boxes.size()) + " of its fifteen boxes: none has the boxId " +
             std::to_string(id);
  return {};
}

}  // namespace

std::string GameWrapper::CheckLoaded(const std::vector<std::string>& named) const {
  if (std::find(named.begin(), named.end(), "GameId") == named.end())
    return "field \"GameId\": missing; the board needs the number of its game";
  const std::pair<const char*, float> shares[] = {{"item1Probability", item1Probability},
                                                  {"item2Probability", item2Probability},
                                                  {"item3Probability", item3Probability},
                                                  {"item4Probability", item4Probability},
                                                  {"itemSpecialProbability", itemSpecialProbability},
                                                  {"itemBombProbability", itemBombProbability}};
  double sum = 0;
  for (const auto& [name, share] : shares) {
    if (!(share >= 0 && share <= 1))
      return "field " + Quoted(name) + ": " + Number(share) + " is not a probability from 0 to 1";
    sum += share;
  }
  if (sum > 1 + kProbabilitySumSlack)
    return "fields \"item1Probability\" to \"itemBombProbability\": they sum to " + Number(sum) + ", more than 1";
  const GameObject& top = TopOf(gameObject());
  if (std::string fault = CheckBoxes(top); !fault.empty()) return fault;
  if (!top.GetComponentInChildren<ButtonPlay>()) return "the board has no spin button (a ButtonPlay)";
  return {};
}

}  // namespace pelloran
