#!/usr/bin/env bash
# Runs the fuzzing programs of a checked build for a while each, one after the other:
#   scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Targets: gif project language config import manifest (default: all). Each starts from the
# checked-in seeds and regression inputs plus what earlier runs in BUILD_DIR/fuzz-corpus/ found,
# and stops at its first finding (saved into BUILD_DIR/fuzz-findings/). Runs niced: the machine
# is shared.
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(gif project language config import manifest)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fuzz="$source_dir/fuzz"
findings="$build/fuzz-findings"
mkdir -p "$findings"

declare -A dictionary=([gif]=gif [project]=xml [language]=lng [config]=xml [import]=zip)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

status=0
for target in "${targets[@]}"; do
    if [[ $target == manifest ]]; then
        nice -n "${FUZZ_NICE:-10}" java -cp "$build/ManifestFuzz.jar" lumivane.tools.ManifestFuzz \
            "$seconds" "$findings" "$source_dir/tests/publish/data/utf8" \
            "$source_dir/tests/publish/data/utf16" "$fuzz/regressions/manifest" || status=1
        continue
    fi
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    # Seed folders that hold no file are not in a clone; libFuzzer refuses a missing folder.
    inputs=("$corpus")
    for folder in "$fuzz/corpus/$target" "$fuzz/regressions/$target"; do
        [[ -d $folder ]] && inputs+=("$folder")
    done
    log="$build/fuzz-$target.log"
    echo "== fuzz_$target for $seconds s (log: $log)"
    if ! nice -n "${FUZZ_NICE:-10}" "$build/fuzz_$target" -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=3072 -max_len=65536 -print_final_stats=1 \
        -dict="$fuzz/dict/${dictionary[$target]}.dict" -artifact_prefix="$findings/$target-" \
        "${inputs[@]}" >"$log" 2>&1; then
        status=1
        echo "   FINDING: see $log"
    fi
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+ +DONE" "$log" | tail -3 \
        | sed 's/^/   /' || true
done
exit $status
