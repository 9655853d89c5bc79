# Two commands do everything on a fresh Debian machine:
#   make run   installs what is missing, builds, and starts the program on the demo scenario
#   make test  installs what is missing, builds, and runs every test
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

# qt6-declarative-dev: the speech package's CMake files need its QmlIntegration module.
# The help: qt6-tools-dev holds the Qt Help module, qt6-documentation-tools its generator
# qhelpgenerator, and the help engine reads its collection through Qt's SQLite driver.
# The dialogs speak to the X11 window manager through libxcb. The window-manager tests run the
# program under their own Xvfb and openbox, minimise with xdotool and bring up another program
# (xmessage), and a terminal (xterm) whose typed keys show whether the program's keys reached it.
# The splash's video (an MPEG-1 program stream) plays through GStreamer: the base plugins find
# and convert it, the bad ones demultiplex it, libav decodes it.
PACKAGES := build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools \
	qt6-charts-dev qt6-svg-dev qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev \
	qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite \
	qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-bad gstreamer1.0-libav \
	libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core locales \
	libxcb1-dev xvfb openbox xdotool x11-utils xterm
# The rule lexer's tests read numbers under a locale whose decimal separator is a comma.
TEST_LOCALE := de_DE.UTF-8

.PHONY: run test build deps test-locale configure clean fuzz-scripts test-sanitizers

run: build
	$(BUILD_DIR)/bin/quillmarsh

test: build test-locale
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its own build
# folder, and run; a report fails the test that made it. Slow: a few times the time of make test.
SANITIZER_BUILD_DIR ?= build-sanitizers
test-sanitizers: deps test-locale
	@[ -f $(SANITIZER_BUILD_DIR)/build.ninja ] || cmake -S . -B $(SANITIZER_BUILD_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_SANITIZE=ON
	cmake --build $(SANITIZER_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZER_BUILD_DIR) && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tools/LeakSuppressions.txt \
		ctest --output-on-failure -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
		$$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

test-locale: deps
	@locale -a 2>/dev/null | grep -qix '$(basename $(TEST_LOCALE)).utf-\?8' || { \
		echo "Generating the locale $(TEST_LOCALE)"; \
		if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
		grep -qx '$(TEST_LOCALE) UTF-8' /etc/locale.gen 2>/dev/null || \
			echo '$(TEST_LOCALE) UTF-8' | $$SUDO tee -a /etc/locale.gen >/dev/null; \
		$$SUDO locale-gen; \
	}

# Fuzzes the assistant script reader and player for FUZZ_SECONDS, seeded with its corpus and the
# shipped scripts; the inputs it finds go to build-fuzz/scripts-corpus, crashes to build-fuzz/.
# Needs clang and its runtime (libclang-rt-14-dev), which the two commands above do not install.
FUZZ_SECONDS ?= 600
fuzz-scripts:
	@[ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_FUZZERS=ON -DQM_BUILD_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target qm_fuzz_scripts
	mkdir -p build-fuzz/scripts-corpus
	build-fuzz/bin/qm_fuzz_scripts -dict=fuzz/scripts.dict -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
		-artifact_prefix=build-fuzz/ build-fuzz/scripts-corpus fuzz/corpus/scripts data/Scripts

clean:
	rm -rf $(BUILD_DIR)
