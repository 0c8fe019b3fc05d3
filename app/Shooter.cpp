/*
 * Advances the game through the driver, draws it on the headless canvas and saves PNG files. A
 * failed shot is printed to stderr and counted, and the run goes on to the next one.
 */
#include "app/Shooter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "menus/Popups.h"
#include "platform/core/Engine.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

constexpr double kSettleSeconds = 2.0;
constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

Shooter::Shooter(Driver& driver, fs::path dir, sdl::HeadlessCanvas& canvas)
    : driver_(driver), dir_(std::move(dir)), canvas_(canvas) {}

void Shooter::Settle() { driver_.Advance(kSettleSeconds); }

// One more frame runs before drawing, so changes made since the last Settle can show. The overlay
// is drawn after the canvas and so ends up on top in the same PNG.
void Shooter::Shoot(const std::string& name, GameObject* overlay) {
  driver_.Advance(kFrameSeconds);
  canvas_.Draw();
  if (overlay) canvas_.renderer().DrawOverlay(*overlay);
  std::string error;
  const fs::path file = dir_ / (name + ".png");
  if (canvas_.SavePng(file.string(), &error)) {
    ++written_;
  } else {
    std::fprintf(stderr, "%s\n", error.c_str());
    ++failed_;
  }
}

void Shooter::Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  ++failed_;
}

// Directory order is unspecified, hence the sort. An unreadable directory gives an empty list.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Engine::Get().ContentDirectory() / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

void CloseAllPopups() { Popups::CloseAll(); }

}  // namespace pelloran
