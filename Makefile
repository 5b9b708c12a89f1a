BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps

run: build
	$(BUILD)/bin/plorin

# The tests and benches are not part of the default build: modelo_tests
# builds them.
test: build
	cmake --build $(BUILD) -j $(JOBS) --target modelo_tests
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps
