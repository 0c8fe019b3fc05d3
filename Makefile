# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
# Configure presets (CMakePresets.json): the game is built with dev; the tests check with ci.
PRESET ?= dev
TEST_PRESET ?= ci

.PHONY: deps build play test test-asan bench screenshots package format format-check clean

deps:
	scripts/install-deps

build: deps
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/pelloran

# Every test, in the normal build and again under AddressSanitizer + UndefinedBehaviorSanitizer.
test: deps
	$(MAKE) build PRESET=$(TEST_PRESET)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

test-asan: deps
	cmake --preset asan -B $(ASAN_BUILD) $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -LE script

bench: build
	$(BUILD)/bench/store_bench
	$(BUILD)/bench/draw_bench
	$(BUILD)/bench/frame_bench
	$(BUILD)/bench/redraw_bench
	bench/sim_scaling.sh $(BUILD)/pelloran-sim

screenshots: build
	$(BUILD)/pelloran --screenshots docs/screenshots --clock 2026-12-23T10:00:00 --seed 7 --data-dir $$(mktemp -d)

# The Debian package of a release build (build-release/pelloran_VERSION_ARCH.deb).
package: deps
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS)
	cd build-release && cpack -G DEB

# The code's layout (.clang-format): CI checks it, `make format` rewrites every file to it.
format-check: deps
	scripts/check-format

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-release
