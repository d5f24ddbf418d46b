# Every target sets up what it needs: missing packages, the build folder.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Switches for the game started by play (e.g. PLAY_ARGS='--scene 4' for the game scene at once).
PLAY_ARGS ?=

# Where make install puts the game (bin/torvel and share/torvel/).
PREFIX ?= /usr/local

.PHONY: deps configure build play test bench install clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: configure
	cmake --build $(BUILD) -j $(JOBS) --target torvel
	$(BUILD)/torvel $(PLAY_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Each benchmark three times: the figures are medians (the machine may be shared).
BENCH_ARGS ?= --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target torvel_bench torvel
	$(BUILD)/tests/torvel_bench $(BENCH_ARGS) --figures=$(BUILD)/bench-figures.txt
	@scripts/bench-figures $(BUILD) $(BUILD)/bench-figures.txt

install: configure
	cmake --build $(BUILD) -j $(JOBS) --target torvel
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
