# Set-up, build, test, package and benchmark entry points. `make test` and `make run` install
# what they need and build first.

BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# `make test SAN=1`: address and undefined-behaviour sanitizers, in a build folder of their own.
ifeq ($(SAN),1)
BUILD_DIR := build-san
BUILD_TYPE := RelWithDebInfo
CMAKE_FLAGS += -DLINTARO_SANITIZE=ON
export LSAN_OPTIONS := suppressions=$(CURDIR)/tests/sanitizer-suppressions.txt
export UBSAN_OPTIONS := print_stacktrace=1
endif

WINDOWS_DIR := build-windows

.PHONY: deps configure build test run package windows screenshots bench bench-peers fuzz clean

deps:
	@scripts/deps.sh

configure:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Wine test among them runs lintaro-format.exe, so the Windows build comes first.
test: deps
	$(MAKE) build
	$(MAKE) windows
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# `make package`: the Debian package $(BUILD_DIR)/lintaro_VERSION_ARCH.deb, made by CPack from
# the build, with its dependencies from dpkg-shlibdeps.
package: deps
	$(MAKE) build
	cd $(BUILD_DIR) && cpack

# `make windows`: $(WINDOWS_DIR)/bin/lintaro-format.exe, cross-built with MinGW-w64 and linked
# statically (no Qt), and windows_tests.exe, which the Wine test runs.
windows: deps
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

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
	xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
		scripts/screenshots.sh $(BUILD_DIR) $(BUILD_DIR)/screenshots
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zev
	xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
		scripts/launcher-screenshots.sh $(BUILD_DIR) $(BUILD_DIR)/screenshots

# `make bench`: the in-process benchmarks, then peak memory of lintaro-format on large inputs, its
# time over the corpus folder with one job and with two, and a 1 MiB document formatted through
# the language server against the command line.
# Both bench targets build only the programs they run.
BENCH_TARGETS := lintaro-bench lintaro-bench-input lintaro-bench-server lintaro-format

bench:
	@scripts/deps.sh time
	$(MAKE) configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(BENCH_TARGETS)
	$(BUILD_DIR)/bin/lintaro-bench
	bench/memory.sh $(BUILD_DIR)
	bench/jobs.sh $(BUILD_DIR)
	bench/server.sh $(BUILD_DIR)

# `make bench-peers`: lintaro-format against sql-formatter and sqlformat, whole process.
bench-peers: deps
	$(MAKE) configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(BENCH_TARGETS)
	bench/peers/run.sh $(BUILD_DIR)

# `make fuzz`: the libFuzzer target, built with clang in a folder of its own and run from
# fuzz/seeds for FUZZ_SECONDS; what it finds is written to build-fuzz/findings/. FUZZ_FLAGS adds
# libFuzzer flags, e.g. FUZZ_FLAGS="-fork=2 -ignore_crashes=1" to go on after a finding.
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_FLAGS ?=
FUZZ_INSTRUMENT := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
	-fno-omit-frame-pointer

fuzz:
	@scripts/deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DLINTARO_FUZZ=ON -DLINTARO_BENCH=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_INSTRUMENT)"
	cmake --build $(FUZZ_DIR) --target lintaro_fuzz -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	$(FUZZ_DIR)/bin/lintaro_fuzz $(FUZZ_DIR)/corpus fuzz/seeds -max_len=4096 -timeout=10 \
		-max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/findings/ $(FUZZ_FLAGS)

clean:
	rm -rf build build-san build-fuzz $(WINDOWS_DIR)
