# make demo  - set up, build, and load the plug-in into the simulated server
# make test  - set up, build, and run every test
# make test T=REGEX - the same, but only the tests whose names match REGEX (ctest -R syntax)
# make test EACH=1  - every test in a Wine process of its own (slow under an x86 emulator)
# make list-tests   - set up, build, and list the test names that T matches against
# make bench - set up, build, and run the benchmark
# make bench ONLY=tick - the same, without the full server (minutes under an x86 emulator)
# make bench ONLY=trail - the combat trail's figures alone (its line, its busy hour)
# make bench ONLY=messages - the combat messages' figures alone (a page, the busy hour)
# make bench ONLY=vehicles - the busy hour with CombatFromVehicles off and on alone
# make dist  - set up, build the DLL, and pack the release zip for server admins
# make dist-check - make dist, then build the release again from the commit in a fresh clone
#                   elsewhere and check that the two zips are the same byte for byte
# make test-clang  - the same build and every test with clang, in build-clang/
# make bench-clang - the benchmark of the clang build (or: make bench BUILD=build-clang)
# make lint  - the include check (no circle, no include up the layers), then clang-tidy on
#              the product code (every folder that goes into the DLL)
# WERROR=1 with any of them (CI): every compiler or linker warning fails the build
BUILD := build
CLANG_BUILD := build-clang
# The clang build is the one in build-clang/; any target runs on it with BUILD=build-clang.
PRESET := $(if $(filter $(CLANG_BUILD),$(BUILD)),clang,default)
export WINEPREFIX := $(CURDIR)/$(BUILD)/wineprefix
export WINEDEBUG := -all
# No browser or runtime installers in a fresh Wine prefix, and no debugger on a crash.
export WINEDLLOVERRIDES := mscoree,mshtml,winedbg.exe=
export DISPLAY :=

WERROR :=

.PHONY: all setup setup-clang configure build demo test list-tests bench dist dist-check clean test-clang bench-clang lint

all: build

setup:
	@tools/setup.sh

setup-clang: setup
	@tools/setup-clang.sh

configure: setup $(if $(filter clang,$(PRESET)),setup-clang)
	@cmake --preset $(PRESET) -DBW_WARNINGS_AS_ERRORS=$(if $(WERROR),ON,OFF) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# The demo builds only what it runs: its program, the DLL and the extension library it loads.
demo: configure
	@cmake --build --preset $(PRESET) --target demo
	@tools/with-wine.sh wine $(BUILD)/demo.exe

# A regular expression on test names (make list-tests); empty runs every test. A CTest
# entry runs many GoogleTest tests in one process, so T reaches them through the
# environment, and tests/test_processes.cmake selects single tests by it (see "Tests" in
# docs/tests.md); it goes there as written, so a $ anchors the end of a name. EACH=1: one
# process per test.
T :=
EACH :=

test: build
	@BW_TEST_REGEX='$(value T)' BW_EACH_TEST_ALONE='$(EACH)' tools/with-wine.sh ctest --preset $(PRESET) -j2

list-tests: build
	@BW_TEST_REGEX='$(value T)' BW_EACH_TEST_ALONE=1 tools/with-wine.sh ctest --preset $(PRESET) -N

ONLY :=

bench: build
	@tools/with-wine.sh bench/run.sh $(BUILD) $(ONLY)

# The release needs only the DLL.
dist: configure
	@cmake --build --preset $(PRESET) --target brakewater
	@tools/dist.sh $(BUILD)

dist-check: dist
	@tools/dist_check.sh $(BUILD)

test-clang:
	@$(MAKE) --no-print-directory test BUILD=$(CLANG_BUILD)

bench-clang:
	@$(MAKE) --no-print-directory bench BUILD=$(CLANG_BUILD)

# The include check needs no build; clang-tidy only the clang build's compile database.
lint:
	@tools/include_check.py
	@$(MAKE) --no-print-directory configure BUILD=$(CLANG_BUILD)
	@tools/lint.py $(CLANG_BUILD)

clean:
	rm -rf $(BUILD)
