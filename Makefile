# make demo  - set up, build, and load the plug-in into the simulated server
# make test  - set up, build, and run every test
# make test T=REGEX - the same, but only the tests whose names match REGEX (ctest -R)
# make list-tests   - set up, build, and list the test names that T matches against
# make bench - set up, build, and run the benchmark
# make dist  - set up, build, and pack the release zip for server admins
BUILD := build
export WINEPREFIX := $(CURDIR)/$(BUILD)/wineprefix
export WINEDEBUG := -all
# No browser or runtime installers in a fresh Wine prefix, and no debugger on a crash.
export WINEDLLOVERRIDES := mscoree,mshtml,winedbg.exe=
export DISPLAY :=

.PHONY: all setup configure build demo test list-tests bench dist clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

demo: build
	@tools/with-wine.sh wine $(BUILD)/demo.exe

# A regular expression on test names (make list-tests); empty runs every test.
T :=

test: build
	@tools/with-wine.sh ctest --preset default -j2 $(if $(T),-R '$(T)')

list-tests: build
	@tools/with-wine.sh ctest --preset default -N

bench: build
	@tools/with-wine.sh bench/run.sh $(BUILD)

dist: build
	@tools/dist.sh $(BUILD)

clean:
	rm -rf $(BUILD)
