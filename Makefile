# Set-up and build entry points. `make play` and `make test` install what they need on Debian 12.
# The packages the build needs; keep in step with cmake/Dependencies.cmake and the README.
PACKAGES := cmake ninja-build g++ pkg-config \
    nlohmann-json3-dev libglm-dev libsqlite3-dev sqlite3 libcli11-dev libspdlog-dev libfmt-dev \
    libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libbullet-dev \
    libsdl2-dev libepoxy-dev libstb-dev libfontconfig-dev fonts-dejavu-core libopenal-dev \
    libegl-dev libgles-dev libegl1-mesa-dev libgl1-mesa-dri xvfb xauth \
    libcurl4-openssl-dev libcpp-httplib-dev
# Only for some targets: the format check (CI), the fuzz targets, the Debian package.
FORMAT_PACKAGES := clang-format
FUZZ_PACKAGES := clang
PACKAGE_PACKAGES := dpkg-dev file

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
PLAY_ARGS ?= play
# Extra cache settings for every configure, e.g. CMAKE_ARGS=-DCK_WERROR=ON (what CI sets).
CMAKE_ARGS ?=
# How long `make fuzz` runs each target, in seconds.
FUZZ_SECONDS ?= 30
# intercept_tls_get_addr=0: the runtime's __tls_get_addr hook mistakes a dynamic TLS block that happens to
# sit 16 bytes into a page for an old glibc header and reads through it, so the leak check's tracer can
# crash at exit after a test has passed (seen with Mesa's libraries loaded). Keep it in the preset too.
SANITIZER_ASAN := detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
SANITIZER_ENV := ASAN_OPTIONS=$(SANITIZER_ASAN) UBSAN_OPTIONS=print_stacktrace=1

.PHONY: all deps release debug asan play test test-plain test-asan ci bench fuzz soak soak-build format format-check \
    install package golden clean

all: release

deps:
	@missing=""; for p in $(PACKAGES) $(MORE_PACKAGES); do \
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

# The builds are CMakePresets.json's: release (build/release), test (build/debug), sanitizer
# (build/asan) and fuzz (build/fuzz).
release: deps
	cmake --preset release $(CMAKE_ARGS)
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset test $(CMAKE_ARGS)
	cmake --build --preset test -j $(JOBS)

asan: deps
	cmake --preset sanitizer $(CMAKE_ARGS)
	cmake --build --preset sanitizer -j $(JOBS)

play: release
	$(BUILD)/release/app/crowdkit $(PLAY_ARGS)

test-plain: debug
	ctest --preset test -j $(JOBS)

test-asan: asan
	ctest --preset sanitizer -j $(JOBS)

test: test-plain test-asan

# What CI runs: formatting, then the whole suite under the sanitizers with warnings as errors. One
# test build: the sanitized suite finds what the plain one would, and more. (The hardened release
# build is left out to keep a two-core run well inside its budget; `make release CMAKE_ARGS=-DCK_WERROR=ON`
# checks its optimizer-only warnings.)
ci: CMAKE_ARGS += -DCK_WERROR=ON
ci: MORE_PACKAGES = $(FORMAT_PACKAGES)
ci: deps format-check test-asan

bench: release
	@for b in $(BUILD)/release/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# Each target in fuzz/ (every fuzz/fuzz_<name>.cpp, or those FUZZ_TARGETS names) for FUZZ_SECONDS, from
# its seed corpus in fuzz/corpus/<target>; new inputs it finds are kept in build/fuzz/corpus and a failing
# input in build/fuzz/artifacts, not in the repo. An input that runs longer than FUZZ_TIMEOUT seconds
# counts as a hang.
FUZZ_TARGETS ?= $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
FUZZ_TIMEOUT ?= 20
fuzz: MORE_PACKAGES = $(FUZZ_PACKAGES)
fuzz: deps
	cmake --preset fuzz $(CMAKE_ARGS)
	cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p $(BUILD)/fuzz/artifacts; for name in $(FUZZ_TARGETS); do \
	    f=$(BUILD)/fuzz/fuzz/$$name; [ -x $$f ] || { echo "$$f was not built"; exit 1; }; \
	    work=$(BUILD)/fuzz/corpus/$$name; mkdir -p $$work; \
	    seeds=""; [ -d fuzz/corpus/$$name ] && seeds=fuzz/corpus/$$name; \
	    echo "== $$name ($(FUZZ_SECONDS) s)"; \
	    $$f -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -print_final_stats=1 \
	        -artifact_prefix=$(BUILD)/fuzz/artifacts/$$name- $$work $$seeds || exit 1; \
	done

# Installs the release build under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: release
	cmake --install $(BUILD)/release --prefix $(PREFIX)

# The Debian package of the release build: build/release/crowdkit_<version>_<arch>.deb.
package: MORE_PACKAGES = $(PACKAGE_PACKAGES)
package: release
	cd $(BUILD)/release && cpack -G DEB

# The crash test at scale, all of it sanitized: a thousand writers killed mid-save, then a thousand levels
# of the bot in each game, the two games side by side, on the game built optimized (build/soak; the
# unoptimized sanitized build plays a level several times slower). The normal suite runs the short
# version (20 kills, the golden runs' levels).
SOAK_KILLS ?= 1000
SOAK_LEVELS ?= 1000
soak-build: deps
	cmake --preset soak $(CMAKE_ARGS)
	cmake --build --preset soak -j $(JOBS) --target crowdkit

soak: asan soak-build
	CK_SAVE_CRASH_RUNS=$(SOAK_KILLS) $(SANITIZER_ENV) $(BUILD)/asan/tests/ck_tests --gtest_filter='SaveCrash.*'
	@dirs=""; for game in runner box; do dir=$$(mktemp -d); dirs="$$dirs $$dir"; ( \
	    start=$$(date +%s); \
	    ASAN_OPTIONS=$(SANITIZER_ASAN) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	        $(BUILD)/soak/app/crowdkit sim --game $$game --levels $(SOAK_LEVELS) --data-dir $$dir \
	        >$$dir/sim.log 2>$$dir/stderr; \
	    echo "$$? $$game $$(( $$(date +%s) - start ))" >$$dir/status ) & \
	done; wait; failed=0; for dir in $$dirs; do \
	    read status game seconds <$$dir/status; \
	    echo "== $$game, $(SOAK_LEVELS) levels, sanitized: exit $$status after $$seconds s"; \
	    grep -E '^level [0-9]+: (stalled|unfinished|stopped|the screens)' $$dir/sim.log; \
	    grep -E '^([0-9]+ levels? from|ads:)' $$dir/sim.log || tail -n 2 $$dir/sim.log; \
	    tail -n 20 $$dir/stderr; [ $$status -eq 0 ] || failed=1; rm -rf $$dir; \
	done; exit $$failed

# Records the golden runs anew (tests/golden): only on purpose, after a change meant to alter them.
golden: release
	tests/golden/refresh.sh $(BUILD)/release/app/crowdkit

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf $(BUILD)
