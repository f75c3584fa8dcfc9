#!/bin/sh
# Builds the libFuzzer targets with clang in their own build folder, writes their seed
# corpora with the program's own writers and runs each target for a bounded time.
#
#   tools/fuzz.sh [seconds per target, default 120] [jobs for the build, default 3]
#
# Crashes land in build-fuzz/crashes/<target>/; keep one that shows a fault as a test
# fixture. The corpora grow in build-fuzz/corpus/<target>/ from run to run.
set -eu

seconds=${1:-120}
jobs=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVX_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_configfile fuzz_inifile fuzz_modbus fuzz_templates fuzz_seeds

# The toolkit keeps allocations alive until the process ends; leaks are not looked for.
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0:malloc_limit_mb=2048"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tools/fuzz/fuzz_seeds" "$seeds"
cp "$root"/tests/fixtures/*.vn3 "$seeds/configfile/"
# The typed-value check reads the same files.
cp -r "$seeds/configfile" "$seeds/inifile"
# Templates that use every placeholder and command, and the language's words.
mkdir -p "$seeds/templates"
printf '%s\n' 'Report $#DATE $#T1MEDIUM $#C01MAX $#U16QW $#LASTCONF $#WTIME $#NUMBER' \
    '$@B04 010 020 030 040' '$@F----' '$@Z01 Date' '$@A01DTIME' '$@A02UTQ1' '$@A03DP' \
    '$@A04DP05' '$@C02 0,5' '$@T1' '$@U' '$@I' '$@O' '$@W' '$@R' '$@S00|x' '$@D02P' '$@E' \
    >"$seeds/templates/all"
printf '%s\n' '$@B99' '$@A24UU99' '$@A01UTX9' '$@D01T' '$#C1' '$#T' '$@' '$' '$#*' \
    >"$seeds/templates/bounds"
printf '"%s"\n' '$#' '$@' LASTCONF VERS DATE TIME NUMBER CONTRACT CYCL WTIME BTIME ETIME \
    MEDIUM FLOWMETER MATPL MATSU DIAPL DIASU SH CPRIT QQ QW DATA OTS MAX MIN FEAT DTIME \
    DP CH NEW OLD OP NOTES UC UT UU T1 C01 U01 B03 A01 D01 D01P Z01 S00 \
    >"$build/templates.dict"

status=0
for target in configfile inifile modbus templates; do
    corpus="$build/corpus/$target"
    crashes="$build/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    case $target in
    configfile | inifile) maxlen=16384 dict= ;;
    templates) maxlen=4096 dict="-dict=$build/templates.dict" ;;
    *) maxlen=1024 dict= ;;
    esac
    echo "== fuzz_$target for $seconds s"
    if ! "$build/tools/fuzz/fuzz_$target" "$corpus" "$seeds/$target" \
        -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$crashes/" -print_final_stats=1 $dict; then
        echo "fuzz_$target found a fault: see $crashes" >&2
        status=1
    fi
done
exit $status
