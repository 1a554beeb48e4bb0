#!/usr/bin/env bash
# Builds one table text fuzz target with clang's libFuzzer and sanitizers, then runs it
# for a bounded time on a copy of its seed corpus, so the source tree is never written.
#   run_fuzzer.sh NAME SOURCE_DIR WORK_DIR SECONDS FONT_SOURCE
# Exits 77 (a skip for CTest) when clang is not installed.
set -euo pipefail
name=$1 src=$2 work=$3 seconds=$4 font=$5

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "clang++ not found: fuzz_$name skipped"
  exit 77
fi

sources=("$src"/runtime/value/*.cpp)
libraries=()
if [ "$name" = save_load ]; then
  # Loading reaches the record tables, the world's rules with their messages, sounds and
  # co-op sends, and the file layer; the walk after a load reaches the per-frame update
  # and the camera. That is most of the game, so the whole game but its entry is built.
  mapfile -t sources < <(find "$src"/runtime "$src"/world "$src"/app "$src"/view "$src"/coop -name '*.cpp' \
                           ! -path "$src/app/main.cpp" | sort)
  sources+=("$font")
  read -r -a libraries <<<"$(pkg-config --cflags --libs sdl2 freetype2 libenet)"
fi

mkdir -p "$work/artifacts"
objects=$work/objects_$name
rm -rf "$objects"
mkdir -p "$objects"
binary=$work/fuzz_$name
# One object per source, compiled on every core; a failed compile fails the test.
export compiler objects src
export flags="-std=c++20 -O1 -g -Wall -Wextra -fno-omit-frame-pointer -fno-sanitize-recover=all
  -fsanitize=fuzzer-no-link,address,undefined $(pkg-config --cflags sdl2 freetype2 libenet)"
compile() {
  # shellcheck disable=SC2086
  "$compiler" $flags -I"$src" -c "$1" -o "$objects/${1//\//_}.o"
}
export -f compile
printf '%s\n' "${sources[@]}" "$src/tests/fuzz/fuzz_$name.cpp" | xargs -P "$(nproc)" -I{} bash -c 'compile "$1"' _ {}
"$compiler" -fsanitize=fuzzer,address,undefined "$objects"/*.o "${libraries[@]}" -o "$binary"

corpus=$work/corpus_$name
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$src/tests/fuzz/corpus/$name"/* "$corpus"/

# Inputs up to 16 KB; any one input taking 5 s counts as a hang, any allocation over
# 64 MB or a resident size over 1 GB (address sanitizer included) as runaway memory.
exec "$binary" "$corpus" -max_total_time="$seconds" -max_len=16384 -timeout=5 \
  -rss_limit_mb=1024 -malloc_limit_mb=64 -dict="$src/tests/fuzz/table_text.dict" \
  -artifact_prefix="$work/artifacts/${name}_" -print_final_stats=1
