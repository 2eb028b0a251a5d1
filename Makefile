# Front end for the CMake build. `make run` and `make test` set up a fresh
# Debian machine first (compiler, CMake, GoogleTest, terminfo, tmux, libfaketime).

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 120

# Debian packages the build and the tests need; installed only when missing.
PACKAGES := g++ cmake make libgtest-dev libbenchmark-dev libncurses-dev \
            tmux libfaketime clang libclang-rt-dev clang-format-14 git \
            libcli11-dev libtomlplusplus-dev nlohmann-json3-dev librsvg2-bin \
            dpkg-dev zsh fish libpng-dev libxml2-utils

.PHONY: all build run test setup sanitize exhaustive bench fuzz clean install format package \
        cp437-table check-cp437-table

all: build

setup:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/damage-estimator

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The PC glyph table from its character set file (src/host/cp437.txt): rewrite
# it after changing the file; the check (also run by the tests) says whether
# the table is what the file gives.
cp437-table:
	sh src/host/make_cp437_table.sh

check-cp437-table:
	sh src/host/make_cp437_table.sh --check

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer; any
# finding fails it. -O1 with little debug information builds in half the time
# of -O2 -g and still names the line of a finding.
sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" $(CMAKE_ARGS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD)-sanitize -j $(JOBS) --output-on-failure

# Every finite Single through the number formatter against an exact reference,
# and through the set-ups' value text and back through the number rule.
exhaustive: build
	cmake --build $(BUILD) -j $(JOBS) --target format_single_exhaustive value_text_exhaustive
	./$(BUILD)/tests/format_single_exhaustive
	./$(BUILD)/tests/value_text_exhaustive

bench: setup
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/*_bench; do echo "== $$b"; $$b; done

fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON \
	  -DBUILD_TESTING=OFF -DSANITIZE=ON -DWARNINGS_AS_ERRORS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@for f in $(BUILD)-fuzz/fuzz/*_fuzz; do \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  name=$$(basename $$f); mkdir -p $(BUILD)-fuzz/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	     $(BUILD)-fuzz/corpus/$$name $$( [ -d fuzz/seeds/$$name ] && echo fuzz/seeds/$$name ) || exit 1; \
	done

install: build
	cmake --install $(BUILD)

# A Debian package of the program, its manual, completions and documents:
# $(BUILD)/damage-estimator_VERSION_amd64.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Every tracked source as the tests' format check wants it (clang-format 14
# and .clang-format; `ctest -L format` checks it).
format: setup
	clang-format-14 -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-sanitize
