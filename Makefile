# Set-up and build entry points. `make play` and `make test` install what they need on Debian 12.
# The packages the build needs; keep in step with cmake/Dependencies.cmake and the README.
PACKAGES := cmake ninja-build g++ pkg-config \
    nlohmann-json3-dev libglm-dev libsqlite3-dev sqlite3 libcli11-dev libspdlog-dev libfmt-dev \
    libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libbullet-dev \
    libsdl2-dev libepoxy-dev libstb-dev libfontconfig-dev fonts-dejavu-core libopenal-dev \
    libegl-dev libgles-dev libegl1-mesa-dev libgl1-mesa-dri xvfb xauth \
    libcurl4-openssl-dev libcpp-httplib-dev

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := -G Ninja
BUILD := build
PLAY_ARGS ?= play

.PHONY: all deps release debug asan play test test-plain test-asan bench fuzz soak format golden clean

all: release

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = "0" ]; then \
	        echo "installing:$$missing"; \
	        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	    else \
	        echo "missing packages; run as root:"; \
	        echo "  sudo apt-get install -y$$missing"; \
	        exit 1; \
	    fi; \
	fi

$(BUILD)/release/build.ninja:
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCK_BUILD_BENCH=ON

$(BUILD)/debug/build.ninja:
	cmake -S . -B $(BUILD)/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BUILD)/asan/build.ninja:
	cmake -S . -B $(BUILD)/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCK_SANITIZE=ON

release: deps $(BUILD)/release/build.ninja
	cmake --build $(BUILD)/release -j $(JOBS)

debug: deps $(BUILD)/debug/build.ninja
	cmake --build $(BUILD)/debug -j $(JOBS)

asan: deps $(BUILD)/asan/build.ninja
	cmake --build $(BUILD)/asan -j $(JOBS)

play: release
	$(BUILD)/release/app/crowdkit $(PLAY_ARGS)

test-plain: debug
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)

test-asan: asan
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

bench: release
	@for b in $(BUILD)/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCK_BUILD_FUZZ=ON -DCK_BUILD_TESTS=OFF
	cmake --build $(BUILD)/fuzz -j $(JOBS)
	@for f in $(BUILD)/fuzz/fuzz/fuzz_*; do \
	    name=$$(basename $$f); work=$(BUILD)/fuzz/corpus/$$name; mkdir -p $$work; \
	    [ -d fuzz/corpus/$$name ] && cp -n fuzz/corpus/$$name/* $$work/ 2>/dev/null; \
	    echo "== $$name"; $$f -max_total_time=30 $$work || exit 1; \
	done

# The crash test at scale: a thousand writers killed mid-save, then a thousand levels of the bot in each
# game on the sanitized build. The normal suite runs the short version (20 kills, the golden runs' levels).
SOAK_KILLS ?= 1000
SOAK_LEVELS ?= 1000
soak: debug asan
	CK_SAVE_CRASH_RUNS=$(SOAK_KILLS) $(BUILD)/debug/tests/ck_tests --gtest_filter='SaveCrash.*'
	@for game in runner box; do \
	    dir=$$(mktemp -d); echo "== $$game, $(SOAK_LEVELS) levels, sanitized"; \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	        $(BUILD)/asan/app/crowdkit sim --game $$game --levels $(SOAK_LEVELS) --data-dir $$dir >$$dir/sim.log; \
	    status=$$?; tail -n 1 $$dir/sim.log; rm -rf $$dir; [ $$status -eq 0 ] || exit $$status; \
	done

# Records the golden runs anew (tests/golden): only on purpose, after a change meant to alter them.
golden: release
	tests/golden/refresh.sh $(BUILD)/release/app/crowdkit

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf $(BUILD)
