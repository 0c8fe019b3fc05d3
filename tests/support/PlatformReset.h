#pragma once

namespace pelloran::testing {

// Brings every platform service back to how a fresh process finds it: no objects,
// the silent audio backend, no share presenter, no draw hook, the log echoing and
// empty, no platform events, an empty queue and a seeded random generator, every
// class at its initial values, the memory store and the system clock. It runs
// before and after every test, whatever its fixture.
void ResetPlatformServices();

}  // namespace pelloran::testing
