# SPDX-FileCopyrightText: 2026 The Zuvar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# make run    installs what is missing, builds and starts Zuvar
# make test   installs what is missing, builds and runs every test
# make test-stress  the same suite three times with every core busy, three times on one core
# make cross-test  the model built for arm64, armhf, i386 and s390x, run under qemu, its bits compared
# make bench  builds and runs the benchmarks
# make profile  where a pass of a run goes: callgrind over PROFILE_PASSES passes
# make lint   checks that every file states its licence (REUSE)
# make a11y-check  reads the window through the accessibility bus
# make fresh-test  runs make test of the committed HEAD in a clean Debian 12 chroot, then 13 (root)
# make package      builds the Debian package zuvar_<version>_amd64.deb in build-package
# make package-check  validates its desktop entry and metainfo, runs lintian on it
# make package-test installs it into a clean Debian 12 chroot, then 13, starts it, removes it (root)
# make fuzz-long  the number-input fuzzer on long texts for FUZZ_LONG_RUNS inputs
# make windows      the Windows program: Zuvar.exe, a portable zip, an installer (build-windows/dist)
# make windows-test the whole suite built for Windows, run under Wine
# make windows-bench the same run's passes per second under Wine against Linux, also on one processor
# make web          the program for the browser: a folder of static files (build-web/dist)
# make web-test     the model's tests under node, the page in headless Chromium, Firefox ESR and WebKitGTK
# make web-bench    the page's pass rate against Linux, its weight, and each engine's frames and start
# make web-serve    make web, then serves the page on http://127.0.0.1:8080/ (WEB_PORT)

BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PACKAGE_DIR ?= build-package

# The Debian releases of the clean-machine tests, in the order they run.
DEBIAN_RELEASES ?= bookworm trixie

PROFILE_PASSES ?= 3000

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_LONG_RUNS ?= 20000000

.PHONY: all deps build run test test-stress cross-test bench profile test-sanitize fuzz fuzz-long lint a11y-check fresh-test package package-check \
        package-test windows windows-test windows-bench web web-test web-bench web-serve format clean

all: build

deps:
	@scripts/install-deps.sh build

build: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/zuvar

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

cross-test:
	@scripts/install-deps.sh build cross
	scripts/cross-test.sh

test-stress: build
	@scripts/install-deps.sh stress
	scripts/test-stress.sh $(BUILD_DIR)

bench:
	@scripts/install-deps.sh build bench
	cmake -S . -B $(BUILD_DIR) -DZUVAR_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --build $(BUILD_DIR) --target bench

profile:
	@scripts/install-deps.sh build bench profile
	cmake -S . -B $(BUILD_DIR) -DZUVAR_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target run_passes
	scripts/profile-split.sh $(BUILD_DIR) $(PROFILE_PASSES)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DZUVAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Runs the number-input fuzzer for FUZZ_SECONDS; new inputs go to a work
# folder, the committed seeds stay as they are.
fuzz:
	@scripts/install-deps.sh build fuzz
	cmake -S . -B $(FUZZ_DIR) -DZUVAR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/fuzz/number_input_fuzz $(FUZZ_DIR)/corpus fuzz/corpus \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=128 -print_final_stats=1

# The same oracle on long texts (up to 60,000 bytes, built from short
# recipes) for FUZZ_LONG_RUNS inputs, of which more than half come out
# longer than 128 bytes; it prints both counts at the end.
fuzz-long:
	@scripts/install-deps.sh build fuzz
	cmake -S . -B $(FUZZ_DIR) -DZUVAR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/corpus-long
	$(FUZZ_DIR)/fuzz/number_input_long_fuzz $(FUZZ_DIR)/corpus-long fuzz/corpus-long \
	  -dict=fuzz/long-input.dict -max_len=512 -runs=$(FUZZ_LONG_RUNS) -print_final_stats=1

# make test of the committed HEAD on a clean Debian 12, then on a clean
# Debian 13 (DEBIAN_RELEASES; debootstrap, chroot); needs root, caches in
# ZUVAR_FRESH_CACHE, see the script's header.
fresh-test:
	@scripts/install-deps.sh fresh
	@scripts/each-release.sh "$(DEBIAN_RELEASES)" scripts/fresh-test.sh

# The Debian package, built with the compiler and linker flags that Debian
# builds its own packages with (hardened); the tests are not part of it.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	@scripts/install-deps.sh package
	rm -f $(PACKAGE_DIR)/zuvar_*.deb
	cmake -S . -B $(PACKAGE_DIR) -DZUVAR_PACKAGE=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack

# Checks the package that make package built: desktop entry, metainfo, icons,
# lintian.
package-check:
	@scripts/install-deps.sh package
	@scripts/package-check.sh $(PACKAGE_DIR)

# Installs that package, built here, into a clean Debian 12, then into a
# clean Debian 13 (DEBIAN_RELEASES, the cache of fresh-test), starts it under
# Xvfb, removes it; needs root, see the script's header.
package-test:
	@scripts/install-deps.sh fresh package
	@scripts/each-release.sh "$(DEBIAN_RELEASES)" scripts/package-install-test.sh $(PACKAGE_DIR)

# Cross-built with Debian's MinGW-w64 against GMP, MPFR, GoogleTest and Qt
# built from Debian's sources once and kept outside the clone
# (ZUVAR_WINDOWS_CACHE, default /var/cache/zuvar-windows); see windows/.
windows:
	@scripts/install-deps.sh build windows
	windows/build.sh program

windows-test:
	@scripts/install-deps.sh build windows
	windows/build.sh test

windows-bench:
	@scripts/install-deps.sh build bench windows
	windows/build.sh bench

# Built with Debian's emscripten against GMP, MPFR, GoogleTest and Qt built
# from Debian's sources once and kept outside the clone (ZUVAR_WEB_CACHE,
# default /var/cache/zuvar-web); see web/.
web:
	@scripts/install-deps.sh build web
	web/build.sh program

web-test:
	@scripts/install-deps.sh build web
	web/build.sh test

# As any static server would serve the folder; Ctrl+C ends it.
WEB_PORT ?= 8080
web-serve: web
	python3 -m http.server --bind 127.0.0.1 --directory build-web/dist $(WEB_PORT)

web-bench:
	@scripts/install-deps.sh build bench web
	web/build.sh bench

# The window read through AT-SPI under Xvfb, as a screen reader reads it.
a11y-check: build
	@scripts/install-deps.sh a11y
	scripts/atspi-check.sh $(BUILD_DIR)/zuvar

lint:
	@scripts/install-deps.sh lint
	reuse lint

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(PACKAGE_DIR) build-windows build-web
