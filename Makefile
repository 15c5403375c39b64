# The commands of the README. Each installs the packages that it lacks, then builds with CMake.

BUILD_PACKAGES := g++ cmake ninja-build pkg-config libncurses-dev libtomlplusplus-dev
TEST_PACKAGES  := $(BUILD_PACKAGES) libgtest-dev libgmock-dev libvterm-dev ncurses-term ghostscript
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev libsqlite3-dev liblmdb-dev libvterm-dev
FUZZ_PACKAGES  := $(TEST_PACKAGES) clang libclang-rt-dev llvm
LINT_PACKAGES  := $(BUILD_PACKAGES) clang-format clang-tidy

SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

# How many jobs `make test` runs at a time, building and testing.
JOBS ?= $(shell nproc)

.PHONY: build run test bench fuzz lint format clean

build:
	@scripts/need-packages $(BUILD_PACKAGES)
	cmake --preset release --log-level=WARNING
	cmake --build --preset release

run: build
	@build/release/bin/skeinwright $(DIR)

test:
	@scripts/need-packages $(TEST_PACKAGES)
	cmake --preset test --log-level=WARNING
	@ln -sf build/test/compile_commands.json .
	cmake --build --preset test --parallel $(JOBS)
	ctest --preset test --parallel $(JOBS)

bench:
	@scripts/need-packages $(BENCH_PACKAGES)
	cmake --preset bench --log-level=WARNING
	cmake --build --preset bench
	@build/bench/bench/ratios

fuzz:
	@scripts/need-packages $(FUZZ_PACKAGES)
	cmake --preset fuzz --log-level=WARNING
	cmake --build --preset fuzz
	cmake --preset test --log-level=WARNING
	cmake --build --preset test --target fuzz_sessions trimdex_tests
	@scripts/fuzz

lint:
	@scripts/need-packages $(LINT_PACKAGES)
	@clang-format --dry-run --Werror $(SOURCES)
	@scripts/check-includes
	cmake --preset release --log-level=WARNING
	@find src -name '*.cpp' | xargs -P $$(nproc) -n 4 clang-tidy -p build/release --quiet \
	  --extra-arg=-Wno-unknown-warning-option --extra-arg=-fno-caret-diagnostics

format:
	@scripts/need-packages $(LINT_PACKAGES)
	@clang-format -i $(SOURCES)

clean:
	rm -rf build compile_commands.json
