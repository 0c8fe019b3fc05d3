/*
 * Small value types for positions, colours and 2D affine maps. Maps are built from translation,
 * scale and rotation, joined with *, and then applied to points or inverted. Equality compares
 * floats exactly, with no tolerance.
 */
#pragma once
#include <cmath>

namespace pelloran {

struct Vec2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Vec3&) const = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

// Colour channels and alpha in 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  bool operator==(const Color&) const = default;
};

// A 2D affine map: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn +x towards +y: 90 degrees takes (1, 0) to about (0, 1).
  static Affine RotateDegrees(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  }
  // The right-hand map acts first: Translate(10, 0) * Scale(2, 2) takes (1, 1) to (2, 2), then to
  // (12, 2).
  Affine operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  bool Invertible() const { return std::fabs(a * d - b * c) > 1e-12f; }
  // Divides by the determinant, so check Invertible() first.
  Affine Inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
  }
};

}  // namespace pelloran
