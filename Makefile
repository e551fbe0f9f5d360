# The two commands of the project: `make run` and `make test`.
# Both install what is missing (scripts/setup), configure with CMake + Ninja
# and build; `make test` builds with the sanitizers and runs every test
# headless through CTest.

JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test

.PHONY: run test setup build-run build-test bench clean

setup:
	@bash scripts/setup

build-run: setup
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) --target tessaline -j $(JOBS)

run: build-run
	@$(RUN_DIR)/bin/tessaline

build-test: setup
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON -DTL_BUILD_BENCH=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	@cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf build
