#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// A picture laid over others; some of its kinds copy their pixels over whatever lies
// under them, the others blend or cannot be cut.
struct CoverCase {
  std::string name;
  std::function<void(GameObject&)> look;
};
void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

GameObject& Add(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* object = Engine::Get().CreateObject(name, parent);
  object->rect.anchoredPosition = position;
  object->rect.sizeDelta = size;
  return *object;
}

// A frame drawn whole leaves out what a later opaque picture hides. Against the same
// frame drawn from the bottom over the damage of a change that shows nothing (which
// leaves nothing out), every pixel must be the same.
class CoveredItems : public RenderFixture, public ::testing::WithParamInterface<CoverCase> {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GameObject* stage = Engine::Get().CreateObject("Stage");
    stage->AddComponent<Canvas>();
    stage->rect.anchorMin = {0, 0};
    stage->rect.anchorMax = {1, 1};
    stage->rect.sizeDelta = {0, 0};
    stage->AddComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    // Under the cover, each crossing one of its edges.
    Add("Disc", stage, {-300, -500}, {400, 400}).AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/disc"};
    GameObject& turned = Add("Turned", stage, {250, -400}, {300, 300});
    turned.rect.localEulerAngles.z = 20;
    turned.AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/half_red"};
    SpriteRenderer* mirrored = Add("Mirrored", stage, {0, 450}, {500, 200}).AddComponent<SpriteRenderer>();
    mirrored->sprite = SpriteRef{"Sprites/Test/wide"};
    mirrored->flipX = true;
    Text* label = Add("Label", stage, {0, -150}, {900, 120}).AddComponent<Text>();
    label->text = "Under the cover";
    label->fontSize = 70;
    Add("Veil", stage, {0, 0}, {1080, 500}).AddComponent<Image>()->color = {0, 0, 0.5f, 0.4f};
    GameObject& cover = Add("Cover", stage, {0, 0}, {720, 900});
    cover.AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/quadrants"};
    GetParam().look(cover);
    // Over the cover: drawn whatever it hides.
    Add("Badge", stage, {100, 100}, {160, 160}).AddComponent<Image>()->sprite = SpriteRef{"Sprites/Test/disc"};
    wash_ = Add("Wash", stage, {0, 0}, {1080, 1920}).AddComponent<Image>();
    wash_->color = {0, 0, 0, 0.001f};  // blends nothing, but its change damages every pixel
  }
  // On a canvas that draws as the window does (faded copies, settling sizes) or as screenshots do.
  void MakeCanvas(bool window) {
    std::string error;
    canvas_ = sdl::HeadlessCanvas::Create(360, 640, &error, window);
    ASSERT_TRUE(canvas_) << error;
  }
  // Every pixel of the frame on the canvas, then drawn again from the bottom over the damage of a
  // change that shows nothing.
  void ExpectSameFromTheBottom() {
    const std::vector<uint32_t> whole = Pixels();
    wash_->color.a = wash_->color.a > 0.001f ? 0.001f : 0.0015f;  // still rounds to nothing
    Advance(kFrame);
    ASSERT_TRUE(canvas_->DrawIfChanged());
    ASSERT_EQ(canvas_->renderer().lastDamage().size(), 1u);
    const std::vector<uint32_t> fromBottom = Pixels();
    for (size_t i = 0; i < whole.size(); ++i)
      ASSERT_EQ(whole[i], fromBottom[i]) << "pixel " << i % 360 << ", " << i / 360 << " drawn whole is "
                                         << Hex(whole[i]) << ", from the bottom " << Hex(fromBottom[i]);
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas_->surface().h; ++y)
      for (int x = 0; x < canvas_->surface().w; ++x) pixels.push_back(canvas_->PixelAt(x, y));
    return pixels;
  }
  Image* wash_ = nullptr;
};

TEST_P(CoveredItems, InTheWindow) {
  MakeCanvas(true);
  for (int frame = 0; frame < 10; ++frame) Advance(kFrame), canvas_->DrawIfChanged();  // sizes settle
  canvas_->renderer().Invalidate();
  Advance(kFrame);
  ASSERT_TRUE(canvas_->DrawIfChanged());
  ExpectSameFromTheBottom();
}

// What stood still comes from the layer; the cover hides what moves under it and what lies over that.
TEST_P(CoveredItems, InTheWindowOverTheLayerOfStillItems) {
  MakeCanvas(true);
  GameObject* disc = Engine::Get().FindByPath("Stage/Disc");
  for (int frame = 0; frame < 40; ++frame) {
    disc->rect.anchoredPosition.x += 1;
    Advance(kFrame);
    canvas_->DrawIfChanged();
  }
  ASSERT_GT(canvas_->renderer().layeredItems(), 0u);
  canvas_->renderer().Invalidate();
  Advance(kFrame);
  ASSERT_TRUE(canvas_->DrawIfChanged());
  ExpectSameFromTheBottom();
}

TEST_P(CoveredItems, InScreenshots) {
  MakeCanvas(false);
  canvas_->Draw();
  const std::vector<uint32_t> drawn = Pixels();
  Advance(kFrame);
  ASSERT_TRUE(canvas_->DrawIfChanged());
  EXPECT_EQ(Pixels(), drawn) << "the window's first frame differs from a screenshot";
  ExpectSameFromTheBottom();
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoveredItems,
    ::testing::Values(CoverCase{"opaque", [](GameObject&) {}},
                      CoverCase{"turned", [](GameObject& c) { c.rect.localEulerAngles.z = 10; }},
                      CoverCase{"faded", [](GameObject& c) { c.GetComponent<Image>()->color.a = 0.99f; }},
                      CoverCase{"tinted", [](GameObject& c) { c.GetComponent<Image>()->color.g = 0.5f; }},
                      CoverCase{"half filled",
                                [](GameObject& c) {
                                  c.GetComponent<Image>()->fillMethod = Image::FillMethod::Vertical;
                                  c.GetComponent<Image>()->fillAmount = 0.5f;
                                }},
                      CoverCase{"plain colour",
                                [](GameObject& c) {
                                  c.GetComponent<Image>()->sprite = SpriteRef{};
                                  c.GetComponent<Image>()->color = {0.1f, 0.8f, 0.3f, 1};
                                }},
                      CoverCase{
                          "translucent in the middle",
                          [](GameObject& c) { c.GetComponent<Image>()->sprite = SpriteRef{"Sprites/Test/half_red"}; }}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
}  // namespace pelloran::testing
