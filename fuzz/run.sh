#!/usr/bin/env bash
# Fuzzes one input kind of the programs with libFuzzer, in-process, under
# AddressSanitizer and UndefinedBehaviorSanitizer, for a given time on one
# core. Run again with the same output folder to go on where it stopped.
#   fuzz/run.sh <target> <seconds> <output folder>
# Targets (fuzz/fuzz_target.cpp has their command lines):
#   object   loadconv's object file
#   user     flashpack's user program (two output files)
#   user3    the same with the SH-3 layout (/3)
#   startup  flashpack's startup module
#   address  flashpack's output address
# The output folder (outside the source tree) receives the run's new inputs
# in corpus/, its findings (crash-*, leak-*, timeout-*, ...) and a log per
# run with the figures; fuzz/minimise.sh adds what is new to fuzz/corpus.
# The fuzzer starts from the run's corpus, the kept corpus and the seeds,
# and makes no input longer than targets.sh's cap; the kept inputs longer
# than that (fuzz/replay-only) are the tests' alone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=$1 seconds=$2 out=$3

source "$top/fuzz/targets.sh"
mkdir -p "$out/corpus"
out=$(cd "$out" && pwd)
log=$out/run-$(date -u +%Y%m%dT%H%M%SZ).log

# One job on one worker: a child process that fuzzes until the time is up or
# the first finding, its output in fuzz-0.log of the working folder.
cd "$out"
started=$(date +%s)
status=0
"$binary" -jobs=1 -workers=1 -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
  -dict="$top/fuzz/dictionaries/$dictionary.dict" -artifact_prefix="$out/" \
  "$out/corpus" "$corpus" "$seeds" >/dev/null 2>&1 || status=$?
mv fuzz-0.log "$log"
wall=$(($(date +%s) - started))

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
echo "$target: ${executions:-?} executions, ${rate:-?}/s, ${wall} s, status $status, log $log"
ls "$out" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true
