#!/usr/bin/env bash
# Set-up, build, play and test in one place.
#   ./dev.sh play   installs what is missing, builds and starts the game
#   ./dev.sh test   installs what is missing, builds and runs every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libfreetype-dev libenet-dev ttf-bitstream-vera
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri clang libclang-rt-14-dev iproute2)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

# The same code with the address and undefined-behaviour sanitizers, for the tests.
build_sanitized() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_BENCHMARKS=OFF >/dev/null
  cmake --build build-sanitize -j "$(nproc)"
}

case "${1:-}" in
  play)
    install_missing
    build
    exec ./build/larkspire
    ;;
  test)
    install_missing
    build
    build_sanitized
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    # Co-op broadcasts on the local network and talks UDP on fixed ports, so every test runs in
    # a private network namespace with only loopback up; the co-op tests get one each inside it.
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/in_private_network.sh \
      ctest --test-dir build --output-on-failure -j "$(nproc)"
    # The fuzzers carry their own sanitizers; run them once.
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/in_private_network.sh \
      ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE fuzz
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
