# The two commands a player or a developer needs:
#   make run    builds the game and starts it in your game folder
#   make test   builds everything and runs every test
# Both install missing Debian packages first (or say how).
#   make install [PREFIX=/usr/local] [DESTDIR=]   the game alone, installed
#   make uninstall [DESTDIR=]                   removes what make install put, and the
#                                               folders it made, once empty
#   make package                                a Debian package in build-package/package/
.PHONY: run test build game deps bench asan fuzz preview clean web serve-web web-test bench-web screens-update \
        release install uninstall package

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@scripts/deps.sh build

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# `make run N` or `make run ARGS="--window 1280x960 N"`: the words after
# `run` go to the game, not to make.
ifeq (run,$(firstword $(MAKECMDGOALS)))
  RUN_WORDS := $(wordlist 2,$(words $(MAKECMDGOALS)),$(MAKECMDGOALS))
  $(eval $(RUN_WORDS):;@:)
endif

# The game alone: its program and the data beside it, from the game's own
# packages (no test or benchmark libraries).
game:
	@scripts/deps.sh game
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target zantor zantor_libraries word_data

run: game
	@scripts/run-game.sh $(RUN_WORDS) $(ARGS)

# The tests run as many at once as the build's jobs (one a core by default).
test: build
	@ctest --preset default --no-tests=error -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# The benchmarks are not in the default build (make test does not run them).
bench: build
	@cmake --build --preset default -j $(JOBS) --target benchmarks
	@scripts/bench.sh

# PNGs of every picture, sprite and screen debug view in build/preview.
preview: build
	@cmake --build --preset default --target preview

# The browser build in build-web/site (Emscripten; the data comes from the
# native build, and the browser tests compare with the native program), and
# a local server for it on http://127.0.0.1:8080/, which builds only what
# the page needs and says nothing but where to open it.
web:
	@JOBS=$(JOBS) scripts/build-web.sh zantor zantor_libraries word_data walk_scripts

serve-web:
	@JOBS=$(JOBS) scripts/build-web.sh --quiet zantor_libraries word_data
	@echo "Open http://127.0.0.1:8080/ in a browser (Ctrl+C stops the server)"
	@python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site

# The browser tests: the page in headless Chromium, then what it really
# shows after every step of long sessions (about a minute).
web-test: web
	@tests/web/browser_test.py build-web/site build/zantor
	@tests/web/presented_test.py build-web/site build/tests/walk_scripts tests/screens

# The browser build's transfer size, load time and idle CPU.
bench-web: web
	@bench/web_bench.py build-web/site

# Takes the screens the last failing test run wrote to build/screens/ as the
# new references in tests/screens/ (look at them first; tests/README.md).
screens-update:
	@scripts/screens-update.sh

PREFIX ?= /usr/local

# The game alone (no tests, no benchmarks), built for installing.
release: deps
	@cmake --preset release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@cmake --build --preset release -j $(JOBS)

install: release
	@DESTDIR="$(DESTDIR)" scripts/install.sh build-release

uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh build-release/install_manifest.txt build-release/install_folders.txt

package:
	@scripts/deps.sh package
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cd build-package && cpack >/dev/null
	@ls build-package/package/*.deb

clean:
	@rm -rf build build-asan build-fuzz build-web build-release build-package
