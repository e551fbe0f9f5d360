# The two commands of the project: `make run` and `make test`.
# Both install what is missing (scripts/setup), configure with CMake + Ninja
# and build; `make test` builds with the sanitizers, runs every test headless
# through CTest, then the fuzzers and the ThreadSanitizer thread tests.

JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test

.PHONY: run test setup build-run build-test bench fuzz tsan clean clipart

setup:
	@bash scripts/setup

# The program and its drawn content library (shapes, masks, galleries,
# templates), redrawn only when the generator changed.
build-run: setup
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) --target tessaline content -j $(JOBS)

run: build-run clipart
	@$(RUN_DIR)/bin/tessaline

# The shipped clip-art library of a build-tree run, made from Debian's
# public-domain clip art; built again only when the package's version or
# the script changed (the stamp).
CLIPART_OUT := $(RUN_DIR)/share/tessaline/content
clipart: setup
	@python3 scripts/build-clipart --output $(CLIPART_OUT) --jobs $(JOBS) \
		--stamp "$$(dpkg-query -W -f='$${Version}' openclipart-svg) $$(sha256sum scripts/build-clipart | cut -d' ' -f1)"

build-test: setup
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON -DTL_BUILD_BENCH=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	@cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz
	@$(MAKE) --no-print-directory tsan

bench: setup
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*; do [ -x "$$b" ] && "$$b"; done

# The libFuzzer targets of the stored-data readers, built with clang in
# their own project, each run over its seed corpus with a fixed seed for
# FUZZ_RUNS inputs (at most FUZZ_SECONDS), so a run repeats what was checked.
FUZZ_SECONDS ?= 30
FUZZ_RUNS ?= 20000
FUZZ_SEED ?= 1
FUZZ_DIR := build/fuzz
FUZZ_TARGETS := fuzz_archive_plist fuzz_keyed_color fuzz_keyed_font fuzz_keyed_text fuzz_keyed_image fuzz_rtfd fuzz_rtf fuzz_components fuzz_hemera fuzz_audio_tags fuzz_image_search_page fuzz_category_index

fuzz: setup
	@cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=/usr/bin/clang -DCMAKE_CXX_COMPILER=/usr/bin/clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/crashes/$$t && \
		echo "fuzzing $$t: $(FUZZ_RUNS) inputs, at most $(FUZZ_SECONDS) s" && \
		QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp $(FUZZ_DIR)/$$t -seed=$(FUZZ_SEED) -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 -print_final_stats=0 \
			-artifact_prefix=$(FUZZ_DIR)/crashes/$$t/ $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t 2>$(FUZZ_DIR)/$$t.log \
			|| { tail -n 60 $(FUZZ_DIR)/$$t.log; exit 1; }; \
	done

# The disc-labelling thread tests again, built with ThreadSanitizer in a
# tree of their own (build/tsan); any report fails the run.
tsan: setup
	@JOBS=$(JOBS) bash scripts/tsan-print-tests

clean:
	@rm -rf build
