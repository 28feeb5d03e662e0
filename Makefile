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

.PHONY: deps configure build test run bench bench-peers fuzz clean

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

bench: deps
	$(MAKE) build
	$(BUILD_DIR)/bin/lintaro-bench

clean:
	rm -rf build build-san build-fuzz
