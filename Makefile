# The two commands of the README: `make run` (play) and `make test` (every test).
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# ccache, where installed, keeps rebuilds after a branch switch or a clean short.
CCACHE := $(shell command -v ccache 2>/dev/null)
LAUNCHER := $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE))

.PHONY: run test deps build check package asan tsan bench fuzz format check-format clean

run: deps build
	./$(BUILD)/app/citybus $(ARGS)

# The full suite runs last, so that its summary closes the output. An unformatted file fails
# first, before any build time is spent.
test: deps check-format build
	$(MAKE) fuzz FUZZ_SECONDS=60
	$(MAKE) tsan
	$(MAKE) asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	./scripts/install-deps.sh

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCITYBUS_WERROR=ON $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Day-to-day: the unit tests only, in the same build folder (no package check, no sanitizers).
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# The .deb of the game (build/citybus_<version>_<arch>.deb); `cmake --install build` installs directly.
package: deps build
	cd $(BUILD) && cpack

# The unit tests and the tests against a loopback server once more under the address and
# undefined-behaviour sanitizers.
asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCITYBUS_WERROR=ON -DCITYBUS_SANITIZE=ON \
	  -DCITYBUS_UNIT_ONLY=ON -DCITYBUS_BENCH=OFF $(LAUNCHER)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -L '^(unit|loopback)$$'

# The tests labelled "tsan" (rewards reported from ad-network threads) under the thread sanitizer.
tsan:
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCITYBUS_WERROR=ON -DCITYBUS_TSAN=ON \
	  -DCITYBUS_UNIT_ONLY=ON -DCITYBUS_BENCH=OFF $(LAUNCHER)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_ads_threads test_ads_sdk
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -L tsan

bench: deps build
	for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# The fuzz targets, built with clang, FUZZ_SECONDS each (default 60).
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	JOBS=$(JOBS) ./scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_BUILD)

# Formats every C++ file in place with .clang-format (scripts/check-format.sh only checks).
format:
	./scripts/check-format.sh --fix

check-format: deps
	./scripts/check-format.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
