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

# With a target name, only that target and what it needs; the game alone starts much sooner
# than the game with every test and benchmark.
build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" ${1:+--target "$1"}
}

# The same code with the address and undefined-behaviour sanitizers, for the tests.
build_sanitized() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLARKSPIRE_SANITIZE=ON -DLARKSPIRE_BENCHMARKS=OFF >/dev/null
  cmake --build build-sanitize -j "$(nproc)"
}

case "${1:-}" in
  play)
    install_missing
    build larkspire
    exec ./build/larkspire
    ;;
  test)
    install_missing
    # The two builds, then the two test passes, run side by side; each writes its own log,
    # shown whole when it is done, so their lines never mix.
    logs=$(mktemp -d)
    trap 'rm -rf "$logs"' EXIT
    build >"$logs/build.txt" 2>&1 & release=$!
    build_sanitized >"$logs/build-sanitize.txt" 2>&1 & sanitized=$!
    failed=0
    wait "$release" || failed=1
    cat "$logs/build.txt"
    wait "$sanitized" || failed=1
    cat "$logs/build-sanitize.txt"
    ((failed == 0)) || exit 1
    # This sanitizer runtime guesses at Mesa's dynamic TLS blocks, and its leak checker then crashes at exit.
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
    # Co-op broadcasts on the local network and talks UDP on fixed ports, so every test runs in
    # a private network namespace with only loopback up (tests/in_private_network.sh, unshare -rn);
    # the co-op tests get one each inside it.
    # The fuzzers carry their own sanitizers, so the sanitized pass leaves them out.
    # First the two passes without the co-op tests, side by side, each on a display of its
    # own, searched from a different number so the two servers never race for one. Then the
    # co-op tests, one pass after the other: they run copies of the game in real time, and a
    # machine busy with everything else would starve their connections.
    run_tests() {
      local build=$1 display=$2 log=$3
      shift 3
      # Without -noreset the server resets whenever its last client leaves and drops the
      # connections that arrive meanwhile; SDL then falls back to drawing offscreen, and a
      # test that passed crashes at its exit.
      xvfb-run -a -n "$display" -s "-screen 0 1280x1024x24 -noreset" tests/in_private_network.sh \
        ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" >"$log" 2>&1
    }
    run_tests build 90 "$logs/test.txt" -LE network & release=$!
    run_tests build-sanitize 130 "$logs/test-sanitize.txt" -LE "fuzz|network" & sanitized=$!
    wait "$release" || failed=1
    cat "$logs/test.txt"
    wait "$sanitized" || failed=1
    cat "$logs/test-sanitize.txt"
    for build in build build-sanitize; do
      run_tests "$build" 90 "$logs/network.txt" -L network || failed=1
      cat "$logs/network.txt"
    done
    exit "$failed"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
