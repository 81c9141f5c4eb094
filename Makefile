# Two commands do everything: `make run` plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
DEBUG := build/debug
ARGS ?=

.PHONY: run test build bench setup clean format install package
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
