/*
 * Mixes values into one running 64-bit state, byte by byte. Every overload ends in the same byte
 * step, the compound ones by first breaking their value into simpler ones. The order of writes
 * matters, so both sides of a comparison must feed their values in the same order.
 */
#pragma once
#include <SDL2/SDL.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// A 64-bit fingerprint (FNV-1a) of everything a frame would draw, built from
// the values the renderer reads: two frames with the same fingerprint look alike.
class FrameHash {
 public:
  FrameHash& operator<<(uint64_t value) {
    // Shifting out the low byte first makes the result independent of the machine's byte order.
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }
  FrameHash& operator<<(int value) { return *this << static_cast<uint64_t>(static_cast<int64_t>(value)); }
  FrameHash& operator<<(bool value) { return *this << static_cast<uint64_t>(value); }
  FrameHash& operator<<(float value) { return *this << static_cast<uint64_t>(std::bit_cast<uint32_t>(value)); }
  // The length goes in first, so "ab" then "c" feeds other bytes than "a" then "bc".
  FrameHash& operator<<(std::string_view text) {
    *this << static_cast<uint64_t>(text.size());
    for (char c : text) Byte(static_cast<uint8_t>(c));
    return *this;
  }
  FrameHash& operator<<(Vec2 v) { return *this << v.x << v.y; }
  FrameHash& operator<<(const Color& c) { return *this << c.r << c.g << c.b << c.a; }
  FrameHash& operator<<(const Affine& m) { return *this << m.a << m.b << m.c << m.d << m.e << m.f; }
  FrameHash& operator<<(const std::optional<SDL_Rect>& clip) {
    // The leading flag keeps a missing clip apart from an empty one at the origin.
    if (!clip) return *this << false;
    return *this << true << clip->x << clip->y << clip->w << clip->h;
  }

  uint64_t value() const { return state_; }

 private:
  void Byte(uint8_t byte) { state_ = (state_ ^ byte) * 0x100000001b3ull; }

  uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace pelloran::sdl
