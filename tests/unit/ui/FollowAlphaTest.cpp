/*
 * Checks that a caption with FollowAlpha takes over the opacity of the image on its parent object,
 * frame by frame and again at the moment it is shown.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/FollowAlpha.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

TEST_F(EngineFixture, CaptionFadesWithTheImageItIsWrittenOn) {
  Engine& engine = Engine::Get();
  GameObject* label = engine.CreateObject("Label");
  auto* image = label->AddComponent<Image>();
  // The caption must be a child of the label; its own object has no Image to follow.
  GameObject* caption = engine.CreateObject("Caption", label);
  auto* text = caption->AddComponent<Text>();
  caption->AddComponent<FollowAlpha>();

  image->color.a = 0.25f;
  Advance(1.0 / 60);
  EXPECT_FLOAT_EQ(text->color.a, 0.25f);
  image->color.a = 0.0f;
  Advance(1.0 / 60);
  EXPECT_FLOAT_EQ(text->color.a, 0.0f);
  // Shown again at full opacity: the caption follows at once, before any frame.
  label->SetActive(false);
  image->color.a = 1.0f;
  label->SetActive(true);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
}

}  // namespace
}  // namespace pelloran::testing
