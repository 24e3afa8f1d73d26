# SPDX-License-Identifier: MIT
# The two commands of the README, plus benchmarks and fuzzing.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# SANITIZE=1: the same targets built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of their own.
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_FLAGS += -DSORVAN_SANITIZE=ON
else
BUILD ?= build
endif

.PHONY: all deps configure build run test bench fuzz sanitize install package clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@bash scripts/run-sorvan $(BUILD) $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSORVAN_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DBUILD_TESTING=OFF -DSORVAN_BUILD_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzz $(BUILD)-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# fuzz run of the project-file reader (also sanitized).
sanitize:
	@$(MAKE) --no-print-directory test SANITIZE=1 JOBS=$(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS)

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of a Release build, placed here: apt install ./sorvan_*.deb
package: deps
	@cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-package -j $(JOBS) -- --no-print-directory
	@cd $(BUILD)-package && cpack -G DEB -B packages >/dev/null
	@cp $(BUILD)-package/packages/sorvan_*.deb .
	@ls sorvan_*.deb

clean:
	@rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-package build-sanitize
