#!/usr/bin/env bash
# Builds the whole game but its entry once with clang's fuzzer instrumentation and
# sanitizers, one object per source on every core, into an archive the fuzz targets link.
#   build_fuzz_game.sh SOURCE_DIR WORK_DIR FONT_SOURCE
# Exits 77 (a skip for CTest) when clang is not installed.
set -euo pipefail
src=$1 work=$2 font=$3

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "clang++ not found: the fuzz targets are skipped"
  exit 77
fi

objects=$work/game_objects
rm -rf "$objects" "$work/libgame_fuzz.a"
mkdir -p "$objects"
mapfile -t sources < <(find "$src"/runtime "$src"/world "$src"/app "$src"/view "$src"/coop -name '*.cpp' \
                         ! -path "$src/app/main.cpp" | sort)
sources+=("$font")

export compiler objects src
export flags="$(cat "$src/tests/fuzz/clang_flags") $(pkg-config --cflags sdl2 freetype2 libenet x11)"
compile() {
  # shellcheck disable=SC2086
  "$compiler" $flags -I"$src" -c "$1" -o "$objects/${1//\//_}.o"
}
export -f compile
# A failed compile fails xargs, and so the build.
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} bash -c 'compile "$1"' _ {}
ar qc "$work/libgame_fuzz.a" "$objects"/*.o
