# Set-up, build, test and benchmark entry points. `make test` and `make run` install what they
# need and build first.

BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# `make test SAN=1`: address and undefined-behaviour sanitizers, in a build folder of their own.
ifeq ($(SAN),1)
BUILD_DIR := build-san
BUILD_TYPE := RelWithDebInfo
CMAKE_FLAGS += -DLINTARO_SANITIZE=ON
endif

.PHONY: deps configure build test run screenshots bench bench-peers clean

deps:
	@scripts/deps.sh

configure:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	$(MAKE) build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: deps
	$(MAKE) build
	scripts/run.sh $(BUILD_DIR)

# `make screenshots`: the formatter on a virtual display, with SQL formatted through its menu;
# PNG pictures of its window in $(BUILD_DIR)/screenshots/. Then the launcher's tray menu and
# Options window, in a tray under a window manager.
screenshots: deps
	@scripts/deps.sh imagemagick
	$(MAKE) configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lintaro
	rm -rf $(BUILD_DIR)/screenshots
	xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" \
		scripts/screenshots.sh $(BUILD_DIR) $(BUILD_DIR)/screenshots
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zev
	xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
		scripts/launcher-screenshots.sh $(BUILD_DIR) $(BUILD_DIR)/screenshots

# `make bench`: the in-process benchmarks, then peak memory of lintaro-format on large inputs.
# Both bench targets build only the programs they run.
BENCH_TARGETS := lintaro-bench lintaro-bench-input lintaro-format

bench:
	@scripts/deps.sh time
	$(MAKE) configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(BENCH_TARGETS)
	$(BUILD_DIR)/bin/lintaro-bench
	bench/memory.sh $(BUILD_DIR)

# `make bench-peers`: lintaro-format against sql-formatter and sqlformat, whole process.
bench-peers: deps
	$(MAKE) configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(BENCH_TARGETS)
	bench/peers/run.sh $(BUILD_DIR)

clean:
	rm -rf build build-san build-fuzz
