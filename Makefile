# Two entry points: `make run` and `make test`. Both install missing packages first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

ASAN_DIR ?= build-asan
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run test bench clean asan-configure test-asan fuzz

deps:
	@scripts/setup.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/lumivane

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300

bench: configure
	@cmake --build $(BUILD_DIR) --target benchmarks
	@for b in $(BUILD_DIR)/bench_*; do "$$b"; done
	@xvfb-run -a $(BUILD_DIR)/startup_time $(BUILD_DIR)/lumivane 5

# Checked build with clang: AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer coverage,
# in its own build folder. `make test-asan` runs the whole suite there, then each fuzzing
# program for FUZZ_SECONDS; `make fuzz` only builds the fuzzing programs.
asan-configure: deps
	@CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DLUMIVANE_SANITIZE=ON -DLUMIVANE_FUZZ=ON >/dev/null

fuzz: asan-configure
	@nice cmake --build $(ASAN_DIR) --target fuzzers

test-asan: asan-configure
	@nice cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		nice ctest --output-on-failure -j2 --timeout 900
	scripts/fuzz.sh $(ASAN_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
