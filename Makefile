# Trovix: the two everyday commands are `make run` and `make test`.
BUILD     ?= build
SAN_BUILD ?= build-sanitize
JOBS      ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Warnings are errors where continuous integration builds (it sets CI=true).
WERROR    ?= $(if $(CI),ON,OFF)

# Debian packages the build, the tests and the program need.
DEPS := cmake g++ ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev nettle-dev \
        libsodium-dev libzxcvbn-dev libbenchmark-dev xvfb xauth time fontconfig fonts-dejavu-core \
        clang-format qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n \
        groff-base zsh appstream dbus-daemon
FUZZ_DEPS := clang libclang-rt-14-dev
# What `make package` needs besides: dpkg-shlibdeps, and file, with which CPack finds the programs.
PACKAGE_DEPS := dpkg-dev file

.PHONY: all deps configure build test run sanitize format-check bench fuzz install package clean

all: build

deps:
	@./tools/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTROVIX_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/src/gui/trovix

# The whole test suite, window tests included, under AddressSanitizer + UndefinedBehaviorSanitizer.
# Leaks that the desktop libraries keep until exit (fonts, the platform plugin) are listed in
# tools/lsan.supp; ours are reported.
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTROVIX_SANITIZE=ON \
	    -DTROVIX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp QT_QPA_PLATFORM=offscreen \
	    ctest --output-on-failure -j $(JOBS)

# Every C++ file of the project is as clang-format lays it out.
format-check: deps
	@./tools/check-format

bench: deps
	@cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTROVIX_BUILD_BENCH=ON \
	    -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@./tools/run-benchmarks build-bench

fuzz: deps
	@./tools/install-deps $(FUZZ_DEPS)
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTROVIX_BUILD_FUZZ=ON -DTROVIX_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of a release build installed under /usr: build-package/trovix_*.deb.
# Install it with `apt-get install ./build-package/trovix_*.deb`.
package: deps
	@./tools/install-deps $(PACKAGE_DEPS)
	@cmake -S . -B build-package $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr -DTROVIX_WERROR=$(WERROR) >/dev/null
	@cmake --build build-package -j $(JOBS)
	@cd build-package && cpack -G DEB

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) build-bench build-fuzz build-package
