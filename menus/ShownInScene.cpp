/*
 * Sets the object's active state by comparing scene names, once at creation and again after each
 * scene load.
 */
#include "menus/ShownInScene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pelloran {

void ShownInScene::VisitFields(FieldVisitor& v) { v.Field("scene", scene); }

void ShownInScene::Awake() {
  subscription_ = Engine::Get().SubscribeSceneLoaded([this](const std::string& loaded) { Follow(loaded); });
  Follow(Engine::Get().CurrentScene());
}

// The callback holds this component's address, so it must not outlive the component.
void ShownInScene::OnDestroy() { Engine::Get().UnsubscribeSceneLoaded(subscription_); }

void ShownInScene::Follow(const std::string& loaded) { gameObject().SetActive(loaded == scene); }

PELLORAN_REGISTER_COMPONENT(ShownInScene)

}  // namespace pelloran
