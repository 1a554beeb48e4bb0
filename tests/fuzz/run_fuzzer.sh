#!/usr/bin/env bash
# Builds one fuzz target against the game archive of build_fuzz_game.sh, then runs it for a
# bounded time on a copy of its seed corpus, so the source tree is never written.
#   run_fuzzer.sh NAME SOURCE_DIR WORK_DIR SECONDS
# Exits 77 (a skip for CTest) when clang is not installed.
set -euo pipefail
name=$1 src=$2 work=$3 seconds=$4

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "clang++ not found: fuzz_$name skipped"
  exit 77
fi

seeds=("$src/tests/fuzz/corpus/$name")
# The packets of the peer parser's corpus are the co-op handlers' too.
if [ "$name" = coop_packet ]; then seeds+=("$src/tests/fuzz/corpus/peer_text"); fi

mkdir -p "$work/artifacts"
binary=$work/fuzz_$name
read -r -a flags <"$src/tests/fuzz/clang_flags"
read -r -a libraries <<<"$(pkg-config --cflags --libs sdl2 freetype2 libenet x11)"
"$compiler" "${flags[@]}" -fsanitize=fuzzer -I"$src" "$src/tests/fuzz/fuzz_$name.cpp" "$work/libgame_fuzz.a" \
  "${libraries[@]}" -o "$binary"

corpus=$work/corpus_$name
rm -rf "$corpus"
mkdir -p "$corpus"
for seed in "${seeds[@]}"; do cp "$seed"/* "$corpus"/; done

# Inputs up to 16 KB; any one input taking 20 s counts as a hang (the slowest takes well
# under a second, even on a busy two-core machine), any allocation over 64 MB or a resident
# size over 1 GB (address sanitizer included) as runaway memory.
exec "$binary" "$corpus" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
  -rss_limit_mb=1024 -malloc_limit_mb=64 -dict="$src/tests/fuzz/table_text.dict" \
  -artifact_prefix="$work/artifacts/${name}_" -print_final_stats=1
