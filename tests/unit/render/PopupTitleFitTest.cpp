/*
 * Loads the game's main scene and checks that the title of each popup under CanvasPopups stays
 * inside the ribbon painted in its panel's art. RibbonOf reads the ribbon's rectangle from the SVG
 * in the art's own units; the test scales it to the panel's laid-out size and maps it to the
 * canvas. Fitted settles the title's lines and pixel size from the font's metrics, and WidestLine
 * gives their width. The text's box and the ribbon's face are then compared edge by edge in canvas
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlSetup.h"
#include "platform/sdl/TextFit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

// The face of the title ribbon in a panel's art: the rectangle filled with the
// ribbon's gradient, less its outline, in the art's units; and the art's size.
struct Ribbon {
  Vec2 artSize;
  float left = 0, top = 0, right = 0, bottom = 0;
};
// The space before the name keeps "x" from matching "rx", and "width" from matching
// "stroke-width". An absent attribute counts as 0, which is also SVG's default for x and y.
float Attribute(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([-0-9.]+)\""))) return 0;
  return std::stof(m[1].str());
}
// A file that cannot be read ends as nullopt, just like art that has no rectangle filled from g7.
std::optional<Ribbon> RibbonOf(const std::string& sprite) {
  const std::string svg =
      Content::Read(std::string(PELLORAN_CONTENT_DIR) + "/" + sprite + ".svg", nullptr).value_or("");
  std::smatch root, face;
  if (!std::regex_search(svg, root, std::regex("<svg[^>]*>")) ||
      !std::regex_search(svg, face, std::regex("<rect[^>]*fill=\"url\\(#g7\\)\"[^>]*>")))
    return std::nullopt;
  // Taken off all four sides: x 100 and width 400 give a face from 108 to 492.
  const float outline = 8;
  const float x = Attribute(face.str(), "x"), y = Attribute(face.str(), "y");
  return Ribbon{{Attribute(root.str(), "width"), Attribute(root.str(), "height")},
                x + outline,
                y + outline,
                x + Attribute(face.str(), "width") - outline,
                y + Attribute(face.str(), "height") - outline};
}

// Every popup's title, measured with the game's font at the size the label
// settles on, lies inside its ribbon: the canvas is laid out at 1080 x 1920, so
// a canvas unit is a pixel of the screenshots.
class PopupTitleFit : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    ASSERT_TRUE(sdl::InitVideo(&error)) << error;
    UseGameContent();
    LoadScene("MainScene");
  }

  // The minimum is capped at the label's own size, so the range handed to FitText is never upside
  // down: fontSize 30 with minFontSize 40 goes in as 30 and 30.
  sdl::TextBlock Fitted(const Text& text, Vec2 size) {
    auto measure = [&](const std::string& line, int pixels) { return fonts_.LineWidth(line, text.bold, pixels); };
    auto skip = [&](int pixels) { return fonts_.LineSkip(text.bold, pixels); };
    return sdl::FitText(text.text, text.wrap, static_cast<int>(size.x), static_cast<int>(size.y),
                        static_cast<int>(text.fontSize), static_cast<int>(std::min(text.minFontSize, text.fontSize)),
                        measure, skip);
  }
  int WidestLine(const Text& text, const sdl::TextBlock& block) {
    int widest = 0;
    for (const std::string& line : block.lines)
      widest = std::max(widest, fonts_.LineWidth(line, text.bold, block.pixelSize));
    return widest;
  }

  sdl::Fonts fonts_;
};

TEST_F(PopupTitleFit, EveryPopupTitleFitsItsRibbon) {
  GameObject* popups = Engine::Get().FindByPath("CanvasPopups");
  ASSERT_NE(popups, nullptr);
  // With no children the loop below would pass without having measured anything.
  ASSERT_GT(popups->childCount(), 0u);
  for (const auto& popup : popups->children()) {
    SCOPED_TRACE(popup->name);
    const GameObject* panel = popup->Find("Panel");
    const GameObject* title = popup->Find("Panel/Title");
    // A missing part ends the whole test because the lines below dereference it; the edge checks
    // use EXPECT, so one bad title does not hide the next.
    ASSERT_TRUE(panel && title) << "a popup without a titled panel";
    const auto* art = panel->GetComponent<Image>();
    const auto* text = title->GetComponent<Text>();
    ASSERT_TRUE(art && text);
    // The edge checks rely on this: they spread half the text's width to either side of the
    // label's centre.
    EXPECT_EQ(text->alignment, Text::Alignment::Center);
    const std::optional<Ribbon> ribbon = RibbonOf(art->sprite.path);
    ASSERT_TRUE(ribbon) << "no title ribbon in " << art->sprite.path;

    const Placement at = PlacementOf(*panel);
    // The art is stretched to the panel, each axis by its own factor: art 800 wide on a panel 400
    // wide gives 0.5, and a ribbon edge at 108 lands at 54.
    const Vec2 scale{at.size.x / ribbon->artSize.x, at.size.y / ribbon->artSize.y};
    const Vec2 faceMin = at.toCanvas.Apply({ribbon->left * scale.x, ribbon->top * scale.y});
    const Vec2 faceMax = at.toCanvas.Apply({ribbon->right * scale.x, ribbon->bottom * scale.y});

    const Placement label = PlacementOf(*title);
    const sdl::TextBlock block = Fitted(*text, label.size);
    EXPECT_TRUE(block.fits) << '"' << text->text << "\" overflows its label even at its smallest size";
    const float width = static_cast<float>(WidestLine(*text, block));
    // A line counts as pixelSize high, without the spacing of LineSkip: two lines at 40 make 80.
    const float height = static_cast<float>(block.pixelSize * static_cast<int>(block.lines.size()));
    const Vec2 centre = label.toCanvas.Apply({label.size.x / 2, label.size.y / 2});
    EXPECT_GE(centre.x - width / 2, faceMin.x) << '"' << text->text << "\" runs off the ribbon's left end";
    EXPECT_LE(centre.x + width / 2, faceMax.x) << '"' << text->text << "\" runs off the ribbon's right end";
    EXPECT_GE(centre.y - height / 2, faceMin.y) << '"' << text->text << "\" rises above the ribbon";
    EXPECT_LE(centre.y + height / 2, faceMax.y) << '"' << text->text << "\" hangs below the ribbon";
  }
}

}  // namespace
}  // namespace pelloran::testing
