#!/usr/bin/env bash
# Turns what a fuzzing run found into the corpus kept in the repository: the
# smallest set of the run's queue (and its crashes and hangs, once fixed) that
# reaches every path the whole queue reaches, merged with the corpus there.
#   fuzz/minimise.sh <target> <output folder of fuzz/run.sh>
# The tests replay fuzz/corpus/<target> under the sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=$1 found=$(cd "$2" && pwd)
source "$top/fuzz/targets.sh"

# Scratch folders in the build tree: afl-cmin will not work under /tmp.
scratch=$(mktemp -d "$build/minimise-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pool" "$scratch/minimised" "$scratch/work"

corpus=$top/fuzz/corpus/$kind
mkdir -p "$corpus"
# A corpus that another target shares keeps what it has; the run's own
# minimised finds are added to it.
[ "$kind" = "$target" ] && pool_from_corpus=$corpus || pool_from_corpus=
for folder in "$found"/*/queue "$found"/*/crashes "$found"/*/hangs $pool_from_corpus; do
  [ -d "$folder" ] && find "$folder" -maxdepth 1 -type f ! -name 'README.txt' -exec cp {} "$scratch/pool/" \;
done
export AFL_SKIP_CPUFREQ=1 ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
(cd "$scratch/work" && afl-cmin -i "$scratch/pool" -o "$scratch/minimised" -t 5000 -- "${command[@]}" >/dev/null)
# Names that say nothing but stay put from one minimisation to the next.
[ "$kind" = "$target" ] && rm -f "$corpus"/*
for file in "$scratch/minimised"/*; do
  cp "$file" "$corpus/$(sha1sum "$file" | cut -c1-16)"
done
echo "$target: $(ls "$corpus" | wc -l) files in fuzz/corpus/$kind"
