# The two commands a player or a developer needs:
#   make run    builds the game and starts it in your game folder
#   make test   builds everything and runs every test
# Both install missing Debian packages first (or say how).
.PHONY: run test build deps bench asan fuzz preview clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@scripts/deps.sh build

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-game.sh

test: build
	@ctest --preset default

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

bench: build
	@scripts/bench.sh

# PNGs of every picture, sprite and screen debug view in build/preview.
preview: build
	@cmake --build --preset default --target preview

clean:
	@rm -rf build build-asan build-fuzz
