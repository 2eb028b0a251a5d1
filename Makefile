# Front end for the CMake build. `make run` sets up a fresh Debian machine with
# what the program needs (compiler, CMake, terminfo, the command-line, TOML and
# JSON libraries) and builds the program alone; `make test` adds what the
# tests need (GoogleTest, tmux, libfaketime, the renderer, the shells, the
# Markdown parser, Python for its CSV reader...) and
# builds everything.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 120
# `make fuzz FUZZ_RUNS=10000000` runs each target that many times instead;
# FUZZ_TARGETS picks some ("set_up_file_fuzz sweep_range_fuzz").
FUZZ_RUNS ?=
FUZZ_TARGETS ?=

# Debian packages, installed only when missing: what the program needs to
# build, and what the tests, benchmarks, fuzzers and the package need too.
PROGRAM_PACKAGES := g++ cmake make libncurses-dev libcli11-dev libtomlplusplus-dev \
                    nlohmann-json3-dev libutf8proc-dev libkissfft-dev
TEST_PACKAGES := libgtest-dev libbenchmark-dev tmux libfaketime clang libclang-rt-dev \
                 clang-format-14 git librsvg2-bin dpkg-dev zsh fish libpng-dev libxml2-utils \
                 lintian libcmark-gfm-dev libcmark-gfm-extensions-dev python3
PACKAGES := $(PROGRAM_PACKAGES) $(TEST_PACKAGES)

.PHONY: all build program run test setup setup-program sanitize exhaustive bench fuzz clean \
        install format package cp437-table check-cp437-table width-table

all: build

# The packages of $(1) that are missing, installed with apt-get.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

setup:
	$(call install-missing,$(PACKAGES))

setup-program:
	$(call install-missing,$(PROGRAM_PACKAGES))

# The program alone, as `make run` wants it before the first question: a
# build folder made here has no tests in it until `make build` adds them.
program: setup-program
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target damage-estimator

# Everything: the program, its manual, the tests and the fuzz targets' replays.
build: setup
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DBUILD_TESTING=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: program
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

# The columns each character takes on a terminal (src/console/display_width.cpp)
# from the C library's wcwidth in C.UTF-8, as terminals on the machine take
# them: rewrite it when the C library's Unicode version has moved on.
width-table:
	sh src/console/make_width_table.sh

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
	@echo "== kill figures, whole processes on two processors"
	@python3 bench/kill_figures.py $(BUILD)-bench/damage-estimator
	@echo "== maps over two fields, whole processes on two processors"
	@python3 bench/maps.py $(BUILD)-bench/damage-estimator
	@echo "== the weapon-by-enemy table, whole processes on two processors"
	@python3 bench/versus_table.py $(BUILD)-bench/damage-estimator

fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON \
	  -DBUILD_TESTING=OFF -DSANITIZE=ON -DWARNINGS_AS_ERRORS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@for f in $(if $(FUZZ_TARGETS),$(addprefix $(BUILD)-fuzz/fuzz/,$(FUZZ_TARGETS)),$(BUILD)-fuzz/fuzz/*_fuzz); do \
	  name=$$(basename $$f); mkdir -p $(BUILD)-fuzz/corpus/$$name; \
	  limit=$(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)); \
	  echo "== $$f ($$limit)"; \
	  $$f $$limit -timeout=10 -print_final_stats=1 \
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
