# SPDX-License-Identifier: MIT
# The two set-up commands: `make demo` and `make test`. Both install what is missing first
# (scripts/install-deps.sh: the build group, and the groups of the stages a target runs).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
SHARED_BUILD ?= build-shared
# Warnings fail the Makefile's builds (CI's among them); WERROR=OFF for a compiler newer than ours.
WERROR ?= ON
CMAKE_FLAGS ?=
# The suite, then the tests that drive the real programs on an X server with a window manager:
# those wait on another program's timing, so each gets a second try before it counts as failed.
# The sanitizer build leaves them out (its slowdown is the other programs' timing, not ours).
CTEST_SUITE = ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE real_desktop && \
  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L real_desktop --repeat until-pass:2

.PHONY: all deps build build-shared test test-fast test-install test-install-shared abi-baseline \
  test-asan test-tsan fuzz demo bench pictures clean

all: build

deps:
	@scripts/install-deps.sh build

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREX_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The shared library (libombrex.so.1), as programs link it; tests and tools link the same
# objects in every build, so it needs none of them.
build-shared: deps
	cmake -S . -B $(SHARED_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON -DOMBREX_WERROR=$(WERROR) \
	  -DOMBREX_BUILD_TESTS=OFF -DOMBREX_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SHARED_BUILD) -j $(JOBS)

# Every test: the normal build, the installed package static and shared (with the ABI check),
# the sanitizer builds, then the fuzz targets for a short while.
test: build
	@scripts/install-deps.sh desktop package fuzz
	$(CTEST_SUITE)
	scripts/test-install.sh $(BUILD)
	$(MAKE) --no-print-directory test-install-shared
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-tsan
	$(MAKE) --no-print-directory fuzz

test-fast: build
	@scripts/install-deps.sh desktop
	$(CTEST_SUITE)

# The installed package, used by the examples as an outside project would.
test-install: build
	@scripts/install-deps.sh package
	scripts/test-install.sh $(BUILD)
	$(MAKE) --no-print-directory test-install-shared

test-install-shared: build-shared
	@scripts/install-deps.sh package
	scripts/test-install.sh $(SHARED_BUILD)

# Stores the shared library's ABI in abi/ (after a deliberate change of the ABI, with a new
# SONAME when it breaks); scripts/check-abi.sh compares against it.
abi-baseline: build-shared
	@scripts/install-deps.sh package
	scripts/check-abi.sh --update $(SHARED_BUILD)

test-asan: deps
	@scripts/install-deps.sh desktop
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBREX_SANITIZE=ON -DOMBREX_BENCH=OFF -DOMBREX_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE real_desktop

# ThreadSanitizer (clang, whose runtime comes with the fuzz group) over the tests that draw from
# several threads at once.
test-tsan: deps
	@scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREX_TSAN=ON -DOMBREX_BENCH=OFF -DOMBREX_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target renderer_tests label_tests
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -R '^Threads\.'

fuzz: deps
	@scripts/install-deps.sh fuzz
	scripts/run-fuzz.sh

# Every picture of docs/ and the README, drawn again over the committed ones (make test checks
# them in a scratch folder).
pictures: build
	scripts/docs-pictures.sh $(BUILD)

demo: build
	scripts/demo.sh $(BUILD)

bench: build
	@scripts/install-deps.sh bench
	cmake -S . -B $(BUILD) >/dev/null && cmake --build $(BUILD) -j $(JOBS)
	scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SHARED_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-fuzz
