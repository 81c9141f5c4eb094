# Two commands do everything: `make run` plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
DEBUG := build/debug
FUZZ := build/fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 15
ARGS ?=

.PHONY: run test build bench fuzz setup clean format install package
PREFIX ?= /usr/local

setup:
	@scripts/setup

$(RELEASE)/build.ninja:
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMC_TESTS=OFF >/dev/null

$(DEBUG)/build.ninja:
	@cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMC_SANITIZE=ON -DMC_WERROR=ON -DMC_BENCH=OFF >/dev/null

build: setup $(RELEASE)/build.ninja
	@cmake --build $(RELEASE) -j $(JOBS) --target marrowcrest

run: build
	@$(RELEASE)/marrowcrest $(ARGS)

test: setup $(DEBUG)/build.ninja
	@cmake --build $(DEBUG) -j $(JOBS)
	@cd $(DEBUG) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

bench: setup $(RELEASE)/build.ninja
	@cmake --build $(RELEASE) -j $(JOBS) --target marrowcrest_bench
	@$(RELEASE)/marrowcrest_bench $(ARGS)

$(FUZZ)/build.ninja:
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC_FUZZ=ON \
		-DMC_TESTS=OFF -DMC_BENCH=OFF >/dev/null

# Every loader's fuzz target, seeded from data/, for FUZZ_SECONDS each; fails on any finding.
fuzz: setup $(FUZZ)/build.ninja
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	@scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

install: build
	@cmake --build $(RELEASE) -j $(JOBS) --target icons
	@cmake --install $(RELEASE) --prefix $(PREFIX)

package: build
	@cmake --build $(RELEASE) -j $(JOBS) --target icons
	@cd $(RELEASE) && cpack -G DEB

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
