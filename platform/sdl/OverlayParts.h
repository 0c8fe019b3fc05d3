#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace pelloran {
class Text;
}

namespace pelloran::sdl {

// Pieces of the platform's own panels (share sheet, purchase dialog), drawn over the game
// and never part of the world.
GameObject* AddOverlayBox(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          const std::string& sprite);
Text* AddOverlayLabel(GameObject& parent, Vec2 position, Vec2 size, float fontSize, Color color);
// A full-screen dimmed root, inactive until shown.
std::unique_ptr<GameObject> NewOverlayRoot(const std::string& name);

}  // namespace pelloran::sdl
