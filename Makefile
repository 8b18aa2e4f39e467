# The two commands of the README: `make run` and `make test`. Both install what is
# missing (scripts/setup.sh), configure and build first.

BUILD ?= build
JOBS  ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test build program setup bench bench-growth clean

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program alone and what it links: no test and no benchmark.
program: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ogris

# Starts the program; the first start creates the embedded demo database.
run: program
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/app/ogris; \
	else echo "No display: starting under Xvfb"; xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD)/app/ogris; fi

# Every test, on SQLite and on PostgreSQL (a private server is started and stopped).
test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600

# SCALE: the generated university's size in multiples of today's (1 to 4); BENCHES: some of
# the benchmarks only, e.g. BENCHES="gradetabs fees".
SCALE ?= 1
bench: build
	@SCALE=$(SCALE) bash scripts/bench.sh $(BUILD)

# Every path at scale 1 and 2 on both engines, and the table of their growth with its goals.
bench-growth: build
	@bash scripts/bench-growth.sh $(BUILD)

clean:
	rm -rf $(BUILD)
