# Two entry points: `make run` and `make test`. Both install missing packages first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

.PHONY: deps configure build run test bench clean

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

clean:
	rm -rf $(BUILD_DIR)
