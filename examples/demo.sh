#!/usr/bin/env bash
# The whole road on the bundled samples: builds both programs, converts the
# VR4300 sample to an S-record file and a binary image, builds its ROM files
# in the single and the even/odd pair layouts, then converts the SH-3 sample
# and builds its single-ROM ("/3") file behind the SH-3 startup module.
# Console output is shown in UTF-8 (the programs convert their own text when
# ROMKIT_CHARSET asks for it); the files land in build/demo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

cmake --preset default >/dev/null
cmake --build --preset default --target loadconv flashpack >/dev/null
loadconv=$top/build/converter/loadconv
flashpack=$top/build/rombuilder/flashpack

demo=$top/build/demo
rm -rf "$demo"
mkdir -p "$demo"
cd "$demo"
cp "$top/examples/sample.out" "$top/examples/sample_sh3.out" "$top/examples/startup.bin" \
  "$top/examples/startup_sh3.bin" .

run() {  # shows a command and its console output; stops the demo on a failure
  echo
  echo "\$ $*"
  local name=$1
  shift
  local status=0
  ROMKIT_CHARSET=UTF-8 "${!name}" "$@" || status=$?
  if [ "$status" -ne 0 ]; then echo "(exit status $status)"; exit 1; fi
}

run loadconv sample.out sample.s sample.bin
run flashpack startup.bin sample.s 0 rom.mot
run flashpack startup.bin sample.s 0 rom_even.mot rom_odd.mot
run loadconv sample_sh3.out sample_sh3.s
run flashpack startup_sh3.bin sample_sh3.s 0 rom_sh3.mot /3

echo
echo "Files written in $demo:"
ls -l
