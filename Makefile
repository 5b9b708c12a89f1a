BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps

run: build
	$(BUILD)/bin/plorin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps
