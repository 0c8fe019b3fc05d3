#pragma once
#include <cstdint>

#include "platform/time/DateTime.h"

namespace pelloran {

// The local clock behind one interface, so that headless runs can drive time themselves.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// The local wall clock of the machine.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that moves only when told: advanced exactly by the loop, or set to any local moment.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(DateTime start);
  DateTime Now() const override;
  void Set(DateTime t);
  void Advance(int64_t ticks);

 private:
  DateTime now_;
};

}  // namespace pelloran
