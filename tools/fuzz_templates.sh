#!/usr/bin/env bash
# Fuzzes the template scanner for a bounded time: builds bench/fuzz_templates.cpp with
# clang, libFuzzer and the sanitizers in its own build directory and runs it on a few seed
# templates. Not part of the test run.
#
#     tools/fuzz_templates.sh [seconds]      (default 60)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD:-$src/build-fuzz}
seconds=${1:-60}

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DVX_SANITIZE=ON -DBUILD_TESTING=ON \
    -DVX_FUZZ=ON >/dev/null
cmake --build "$build" -j3 --target fuzz_templates

corpus=$build/fuzz_templates_corpus
mkdir -p "$corpus"
printf '%s\n' 'Report $#DATE $#T1MEDIUM $#C01MAX $#U16QW $#LASTCONF $#WTIME $#NUMBER' \
    '$@B04 010 020 030 040' '$@F----' '$@Z01 Date' '$@A01DTIME' '$@A02UTQ1' '$@A03DP' \
    '$@A04DP05' '$@C02 0,5' '$@T1' '$@U' '$@I' '$@O' '$@W' '$@R' '$@S00|x' '$@D02P' '$@E' \
    >"$corpus/seed_all"
printf '%s\n' '$@B99' '$@A24UU99' '$@A01UTX9' '$@D01T' '$#C1' '$#T' '$@' '$' '$#*' \
    >"$corpus/seed_bounds"

# The language's words, so that the fuzzer meets the keys and commands early.
dict=$build/fuzz_templates.dict
printf '"%s"\n' '$#' '$@' LASTCONF VERS DATE TIME NUMBER CONTRACT CYCL WTIME BTIME ETIME \
    MEDIUM FLOWMETER MATPL MATSU DIAPL DIASU SH CPRIT QQ QW DATA OTS MAX MIN FEAT DTIME \
    DP CH NEW OLD OP NOTES UC UT UU T1 C01 U01 B03 A01 C01 D01 D01P Z01 S00 >"$dict"

QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/bench/fuzz_templates" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
    -dict="$dict" -artifact_prefix="$build/" "$corpus"
