#!/usr/bin/env bash
# Fuzzes one input of the programs with AFL++ (Debian's afl++), the programs
# built with afl-clang-fast++ under AddressSanitizer and
# UndefinedBehaviorSanitizer, for a given time, on one or more cores.
#   fuzz/run.sh <target> <seconds> <output folder> [instances]
# Targets:
#   object   loadconv's object file          loadconv @@ out.s nul
#   user     flashpack's user program        flashpack startup.bin @@ 0 nul nul
#   user3    the same with the SH-3 layout   flashpack startup.bin @@ 0 nul /3
#   startup  flashpack's startup module      flashpack @@ sample.s 0 nul
#   address  flashpack's output address      (a harness passes the file's text)
# The output folder (outside the source tree) receives AFL++'s findings; the
# queue of the main instance is what fuzz/minimise.sh turns into the corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=$1 seconds=$2 out=$3 instances=${4:-1}

source "$top/fuzz/targets.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)

export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1
fuzz() {  # role name; each instance writes its output files in a folder of its own
  mkdir -p "$out/work-$2"
  (cd "$out/work-$2" && afl-fuzz "$1" "$2" -i "$inputs" -o "$out" -x "$top/fuzz/dictionaries/$dictionary.dict" \
    -t 5000 -V "$seconds" -- "${command[@]}" >"$out/$2.log" 2>&1)
}
fuzz -M main &
for ((i = 1; i < instances; ++i)); do fuzz -S "secondary$i" & done
wait
for stats in "$out"/*/fuzzer_stats; do
  echo "== $stats"
  grep -E '^(run_time|execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs|bitmap_cvg)' "$stats"
done
