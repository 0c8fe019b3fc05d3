/*
 * Draws images and sprites into rectangles in local units, mapped to pixels by an affine.
 * DrawImage has PlanImage settle colour, rectangle, fill and raster size, asks sprites_ for a
 * raster of that size, and ends either in a rectangle cut by FillSource or in the triangle fan of
 * DrawRadialFill. DrawSprite takes a shorter way, with no fill or aspect fitting. Textured
 * rectangles of both get their tint from TintOf, which remembers in uniform_ what it read from a
 * raster, by path and size.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace pelloran::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Below this, a translucent sprite's raster is blended by SDL without looking whether it is of one colour.
constexpr int kMinUniformPixels = 256 * 256;

// Where a ray from the centre at `angle` (0 up, clockwise) leaves a rectangle of
// aspect width / height, in 0..1 of its size.
Vec2 Edge(float angle, float aspect) {
  // Y grows downwards, so angle 0 gives (0, -1), straight up, and a quarter turn gives (1, 0),
  // right.
  const float dx = std::sin(angle), dy = -std::cos(angle);
  // In units of the height: the half extents are aspect / 2 and 1 / 2.
  const float tx = std::fabs(dx) > 1e-6f ? aspect / 2 / std::fabs(dx) : 1e9f;
  const float ty = std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f;
  // The ray leaves through the side it meets first. With aspect 2 and a quarter turn, tx is 1 and
  // ty is 1e9, so t is 1 and the point is (1, 0.5).
  const float t = std::min(tx, ty);
  return {0.5f + dx * t / aspect, 0.5f + dy * t};
}

// The angles of a pie from the top, clockwise, with the rectangle's corners on the way.
std::vector<float> PieAngles(float fill, float aspect) {
  const float end = fill * 2 * kPi;
  // The tangent of this angle is half the width over half the height: a quarter of pi for a
  // square, about 1.107 for aspect 2.
  const float corner = std::atan2(aspect, 1.0f);  // top-right corner, seen from the centre
  std::vector<float> angles{0};
  // Without the corners, the straight edge between two points of the fan would cut them off. A
  // square filled to 0.5 gets 0, pi/4, 3pi/4 and pi: three triangles.
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (a < end) angles.push_back(a);
  angles.push_back(end);
  return angles;
}

}  // namespace

LocalRect FitAspect(LocalRect box, const std::optional<Vec2>& natural) {
  // An unknown or empty natural size leaves the box as it is, which also keeps the divisions below
  // from zero.
  if (!natural || natural->x <= 0 || natural->y <= 0 || box.w <= 0 || box.h <= 0) return box;
  // The smaller ratio makes both sides fit: 50 by 50 in a box of 200 by 100 is scaled by 2 and
  // centred, 50 in from the left.
  const float scale = std::min(box.w / natural->x, box.h / natural->y);
  const float w = natural->x * scale, h = natural->y * scale;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

// Returns nothing when the image would leave no mark: no alpha left, or a fill of zero.
std::optional<ImagePlan> PlanImage(const Image& image, std::optional<Vec2> natural, const Affine& toPixels, Vec2 size,
                                   float alpha) {
  ImagePlan plan{image.color, {0, 0, size.x, size.y}};
  plan.color.a *= alpha;
  if (plan.color.a <= 0) return std::nullopt;
  if (image.preserveAspect && !image.sprite.empty()) plan.where = FitAspect(plan.where, natural);
  plan.fill = image.fillMethod == Image::FillMethod::None ? 1 : std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (plan.fill <= 0) return std::nullopt;
  // A full radial fill is drawn as a plain rectangle, which FillSource leaves uncut.
  plan.radial = image.fillMethod == Image::FillMethod::Radial && plan.fill < 1;
  // Measured on the whole rectangle, not the filled part, so the raster asked for keeps its size
  // while the fill changes.
  plan.pixels = PixelSize(toPixels, plan.where.w, plan.where.h);
  return plan;
}

SDL_Rect FillSource(const Image& image, const ImagePlan& plan, SDL_Point texels, LocalRect& where) {
  SDL_Rect source{0, 0, texels.x, texels.y};
  where = plan.where;
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    where.w *= plan.fill;
    // At least one texel, as a small fill would round to an empty source: 100 texels at 0.004 give
    // 0, raised to 1.
    source.w = std::max(1, static_cast<int>(std::lround(texels.x * plan.fill)));
  } else if (image.fillMethod == Image::FillMethod::Vertical) {  // fills from the bottom up
    where.y += where.h * (1 - plan.fill);
    where.h *= plan.fill;
    source.h = std::max(1, static_cast<int>(std::lround(texels.y * plan.fill)));
    // The source keeps the bottom rows, matching `where`: 80 texels at 0.25 take 20 rows from row
    // 60.
    source.y = texels.y - source.h;
  }
  return source;
}

void Renderer::DrawImage(const Image& image, const Affine& toPixels, Vec2 size, float alpha) {
  const std::optional<Vec2> natural =
      image.preserveAspect && !image.sprite.empty() ? sprites_.NaturalSize(image.sprite.path) : std::nullopt;
  const auto plan = PlanImage(image, natural, toPixels, size, alpha);
  if (!plan) return;
  SpriteTexture sprite;
  if (!image.sprite.empty()) {
    sprite = sprites_.Get(image.sprite.path, plan->pixels.x, plan->pixels.y, &image);
    // A sprite that gives no texture draws nothing; the flat colour is only for images that name
    // no sprite.
    if (!sprite.texture) return;
  }
  SDL_Texture* texture = sprite.texture;
  if (plan->radial) {
    // The fan is laid out from (0, 0), so the origin is moved to the corner of the fitted
    // rectangle.
    const Affine toWhere = toPixels * Affine::Translate(plan->where.x, plan->where.y);
    return DrawRadialFill(texture, image, toWhere, plan->color, {plan->where.w, plan->where.h});
  }
  SDL_Point texels{1, 1};
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texels.x, &texels.y);
  LocalRect where;
  const SDL_Rect source = FillSource(image, *plan, texels, where);
  if (texture)
    DrawTexture(renderer_, texture, &source, toPixels, where, TintOf(image.sprite.path, sprite, plan->color, false));
  else
    FillRect(renderer_, plan->color, toPixels, where);
}

void Renderer::DrawSprite(const SpriteRenderer& renderer, Color color, const Affine& toPixels, LocalRect where) {
  const SpriteRef& sprite = renderer.sprite;
  if (sprite.empty() || color.a <= 0) return;
  const SDL_Point pixels = PixelSize(toPixels, where.w, where.h);
  if (const SpriteTexture drawn = sprites_.Get(sprite.path, pixels.x, pixels.y, &renderer); drawn.texture)
    DrawTexture(renderer_, drawn.texture, nullptr, toPixels, where, TintOf(sprite.path, drawn, color, renderer.flipX));
}

// Only large rasters with no opaque part are worth reading back once to find out.
Tint Renderer::TintOf(const std::string& path, const SpriteTexture& sprite, Color color, bool flipX) {
  Tint tint{color, flipX, sprite.opaque, faded_.get()};
  SDL_Point texels{0, 0};
  SDL_QueryTexture(sprite.texture, nullptr, nullptr, &texels.x, &texels.y);
  if (!output_ || !SDL_RectEmpty(&sprite.opaque) || texels.x * texels.y < kMinUniformPixels) return tint;
  // The size is part of the key because one path can be rasterised at several sizes.
  const auto key = std::make_tuple(path, texels.x, texels.y);
  auto found = uniform_.find(key);
  if (found == uniform_.end()) found = uniform_.emplace(key, UniformPixel(renderer_, sprite.texture)).first;
  tint.uniform = found->second;
  tint.output = output_;
  return tint;
}

// A pie of the picture from the top, clockwise, as a fan of triangles.
void Renderer::DrawRadialFill(SDL_Texture* texture, const Image& image, const Affine& toPixels, Color color,
                              Vec2 size) {
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // One 0..1 pair serves as both the place in the rectangle and the texture coordinate.
  auto vertex = [&](Vec2 uv) {
    const Vec2 p = toPixels.Apply({uv.x * size.x, uv.y * size.y});
    return SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}};
  };
  const float aspect = size.y > 0 ? size.x / size.y : 1;
  std::vector<SDL_Vertex> vertices{vertex({0.5f, 0.5f})};
  std::vector<int> indices;
  for (float angle : PieAngles(std::clamp(image.fillAmount, 0.0f, 1.0f), aspect)) {
    vertices.push_back(vertex(Edge(angle, aspect)));
    const int last = static_cast<int>(vertices.size()) - 1;
    // Vertex 0 is the centre. The first edge point has no partner yet; each later one closes a
    // triangle with the point before it.
    if (last >= 2) indices.insert(indices.end(), {0, last - 1, last});
  }
  // The vertices carry the tint; the triangles are blended whatever drew before.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    // Without a texture, SDL takes the blend mode of geometry from the renderer.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace pelloran::sdl
