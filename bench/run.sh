#!/usr/bin/env bash
# Times loadconv and flashpack against the tools a user would pick instead
# (objcopy, srec_cat) and against the I/O floor (cat of the output file, cp of
# the input file), and prints the medians, the ratios ours/peer and
# ours/floor and the peak resident memory of each run.
#   bench/run.sh [runs]       (at least 5 runs per command after one warm-up)
# A command runs [runs] times, or as often as fits in three seconds when that
# is more, and ours and the floor take turns at that: a run of a few
# milliseconds is swayed by everything else on the machine, and hundreds of
# them, taken in turns, give a median that holds from one run of the
# benchmark to the next.
# Needs: hyperfine, binutils-multiarch, srecord, time, python3.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}

cmake --preset default >/dev/null
cmake --build --preset default --target loadconv flashpack >/dev/null
loadconv=$top/build/converter/loadconv
flashpack=$top/build/rombuilder/flashpack

# The kit's own code page 932 bytes, whatever the locale: the figures are
# those of the conversion, not of a character set's converter, and compare
# from one machine to the next.
export ROMKIT_CHARSET=CP932

work=$(mktemp -d "${TMPDIR:-/tmp}/romkit-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$top/bench/make_inputs.py" "$work"

# The image: the startup module padded to 0x400 bytes with FF, then the user
# program, which starts at 0x80301000, moved to image offset 0x400.
image="'(' startup.bin -binary -fill 0xFF 0 0x400 user.s -offset -0x80300C00 ')'"
srec_out="-address-length=4 -obs=32 -execution-start-address 0"

# name | ours | peer | peer's name | floor | floor's name
# The floor is the I/O alone: copying the file that the case reads (flashpack's
# user program), writes (loadconv's output) or copies (the bytes of the
# binary image's one section), which no converter can beat.
cases=(
  "S-record, 64 MiB section|$loadconv big.elf big.s|objcopy -O srec --srec-forceS3 --srec-len=32 big.elf ref.s|objcopy|cat big.s > copy.s|cat out"
  "binary, 64 MiB section|$loadconv big.elf nul big.bin|objcopy -O binary --gap-fill=0xff big.elf ref.bin|objcopy|cp big.section copy.bin|cp section"
  "binary, 256 MiB fill|$loadconv gap.elf nul gap.bin|objcopy -O binary --gap-fill=0xff gap.elf refgap.bin|objcopy|cat gap.bin > copy.bin|cat out"
  "ROM image, single|$flashpack startup.bin user.s 0 rom.s|srec_cat $image -o ref_rom.s $srec_out|srec_cat|cp user.s copy.s|cp in"
  "ROM image, pair|$flashpack startup.bin user.s 0 rom0.s rom1.s|srec_cat $image -split 2 0 -o ref0.s $srec_out && srec_cat $image -split 2 1 -o ref1.s $srec_out|srec_cat|cp user.s copy.s|cp in"
)

# Adds the time of each run of a command, in seconds, to a file, a line each.
add_times() {  # command file
  hyperfine --style none --warmup 1 --min-runs "$runs" --export-json "$work/t.json" "$1" >/dev/null 2>&1
  python3 -c 'import json,sys; print("\n".join(map(str, json.load(open(sys.argv[1]))["results"][0]["times"])))' \
    "$work/t.json" >>"$2"
}

median_ms() {  # the median of the times in a file, in milliseconds
  python3 -c 'import statistics,sys; print("%.1f" % (statistics.median(map(float, open(sys.argv[1]))) * 1000))' "$1"
}

# Ours and its floor take turns, four times each, so that whatever else the
# machine does meanwhile weighs on both alike; the peer, ten times slower or
# more, runs once.
rounds=4

ratio() {
  python3 -c 'import sys; a,b=map(float,sys.argv[1:]); print("%.2f" % (a/b if b else float("inf")))' "$1" "$2"
}

peak_kib() {  # peak resident memory of one run, in KiB
  /usr/bin/time -v sh -c "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

printf '%-26s %8s %8s %9s %10s %9s %8s %11s %9s %9s\n' \
  "case" "ours ms" "peer ms" "peer" "ours/peer" "floor ms" "floor" "ours/floor" "ours KiB" "peer KiB"
for row in "${cases[@]}"; do
  IFS='|' read -r name ours peer peer_name floor floor_name <<<"$row"
  : >"$work/ours.times"
  : >"$work/floor.times"
  : >"$work/peer.times"
  for ((round = 0; round < rounds; round++)); do
    add_times "$ours" "$work/ours.times"
    add_times "$floor" "$work/floor.times"
  done
  add_times "$peer" "$work/peer.times"
  ours_ms=$(median_ms "$work/ours.times")
  peer_ms=$(median_ms "$work/peer.times")
  floor_ms=$(median_ms "$work/floor.times")
  printf '%-26s %8s %8s %9s %10s %9s %8s %11s %9s %9s\n' "$name" "$ours_ms" "$peer_ms" "$peer_name" \
    "$(ratio "$ours_ms" "$peer_ms")" "$floor_ms" "$floor_name" "$(ratio "$ours_ms" "$floor_ms")" \
    "$(peak_kib "$ours")" "$(peak_kib "$peer")"
done

# The figures compare like with like only if the files agree.
echo
echo "same content as the peer's:"
agree() {
  if "$@" >/dev/null 2>&1; then echo "  yes  $*"; else echo "  NO   $*"; fi
}
agree srec_cmp big.s ref.s
agree cmp big.bin ref.bin
agree cmp big.bin big.section
agree cmp gap.bin refgap.bin
agree srec_cmp rom.s ref_rom.s
agree srec_cmp rom0.s ref0.s
agree srec_cmp rom1.s ref1.s
