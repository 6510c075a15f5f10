#!/usr/bin/env bash
# Adds what a fuzzing run found to the corpus kept in the repository: the
# inputs of the run's corpus and findings (once fixed) that reach code the
# kept corpus does not, by libFuzzer's merge. The kept inputs all stay, since
# the user programs' corpus serves two targets.
#   fuzz/minimise.sh <target> <output folder of fuzz/run.sh>
# The merge works under the fuzzing cap of targets.sh, as the fuzzer does:
# an input longer than the cap is judged, and kept, by its first max_len
# bytes. A finding longer than the cap is kept whole besides, in
# fuzz/replay-only/<kind>, so that the tests replay what actually failed.
# What it adds is judged by coverage alone, not by what its runs cost: an
# input that makes the program allocate a large table on every run belongs
# in fuzz/replay-only, with a cheap twin in the corpus (see the README).
# The tests replay fuzz/corpus/<kind> and fuzz/replay-only/<kind> as
# processes and in-process.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=$1 found=$(cd "$2" && pwd)
source "$top/fuzz/targets.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/merged" "$scratch/findings" "$corpus" "$found/corpus"
cp "$corpus"/. "$scratch/merged/" -r
find "$found" -maxdepth 1 -type f -regex '.*/\(crash\|leak\|timeout\|oom\|slow-unit\)-.*' \
  -exec cp {} "$scratch/findings/" \;
(cd "$scratch" && "$binary" -merge=1 -max_len="$max_len" -timeout=10 \
  "$scratch/merged" "$found/corpus" "$scratch/findings" >"$scratch/merge.log" 2>&1) ||
  { tail -20 "$scratch/merge.log"; exit 1; }
# The merge names a new file by the SHA-1 of its content; the kept corpus by
# the first 16 digits of it.
keep() {
  local name
  name=$(sha1sum "$1" | cut -c1-16)
  if [ ! -e "$2/$name" ]; then mkdir -p "$2"; cp "$1" "$2/$name"; added=$((added + 1)); fi
}
added=0
for file in "$scratch/merged"/*; do keep "$file" "$corpus"; done
for file in "$scratch/findings"/*; do
  if [ -f "$file" ] && [ "$(stat -c %s "$file")" -gt "$max_len" ]; then keep "$file" "$replay_only"; fi
done
echo "$target: $added added, $(ls "$corpus" | wc -l) files in fuzz/corpus/$kind," \
  "$(ls "$replay_only" 2>/dev/null | wc -l) in fuzz/replay-only/$kind"
