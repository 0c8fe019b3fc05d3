#pragma once
#include <string>

#include "app/Driver.h"

namespace pelloran {

class Session;

// The window: draws every frame, turns mouse, touch and keys into input, plays sound.
int RunWindow(Session& session);
// A screenshot writer for the driver: the current frame drawn headless as PNG.
Driver::Screenshot HeadlessScreenshots();
// Writes a PNG of every scene and of every popup into dir; 0 on success.
int WriteAllScreenshots(Session& session, Driver& driver, const std::string& dir);

}  // namespace pelloran
