#!/usr/bin/env bash
# Builds the firmware example (examples/firmware) as its users do: with
# Ninja from an empty folder, through its toolchain file for Debian's SH-4
# cross compiler, with the loadconv and flashpack of build/. Then checks:
# - its ROM pair holds the bytes that srec_cat puts in an even/odd pair of
#   the same startup module and of objcopy's S-records of the same program
#   (objcopy writes .data where the program stores it, in ROM), by srec_cmp;
# - a second build with nothing changed runs nothing;
# - a changed source makes new ROM files;
# - a new loadconv makes the S-records and the ROM files again.
# The example is copied alone into an empty folder, as a user starts their
# own from it, and the two programs beside it, so the source and build trees
# are never touched. Its own startup module is the SH-4 one of the examples,
# and a copy of the folder without one takes the module beside it. CI runs
# it after the test command:
#   bash tests/firmware_example.sh
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmp examples/startup_sh4.bin examples/firmware/startup_sh4.bin
mkdir "$scratch/user"
cp -r examples/firmware "$scratch/user/firmware"
mkdir "$scratch/bin"
cp "$top/build/converter/loadconv" "$top/build/rombuilder/flashpack" "$scratch/bin/"
build=$scratch/build
cmake -G Ninja -S "$scratch/user/firmware" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$scratch/user/firmware/sh4-linux-gnu.cmake" \
  -DLOADCONV="$scratch/bin/loadconv" -DFLASHPACK="$scratch/bin/flashpack" >"$scratch/configure.log" ||
  { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build"

# The reference pair: the image is the startup module padded with 0xFF to
# its 1024 bytes, then the program moved so that its first address, the
# SH-4 program address 0x08F01000, lands at offset 0x400; its even bytes
# and its odd bytes each from ROM address 0. flashpack's S7 records carry
# the ROM address.
(
  cd "$build"
  sh4-linux-gnu-objcopy -O srec --srec-forceS3 firmware.elf objcopy.s
  image="( $scratch/user/firmware/startup_sh4.bin -binary -fill 0xFF 0 0x400 objcopy.s -offset -0x08F00C00 )"
  for half in 0:even 1:odd; do
    # shellcheck disable=SC2086  # the image is words on purpose
    srec_cat $image -split 2 "${half%%:*}" -offset 0 -execution-start-address 0 -o "reference_${half#*:}.s"
    if ! srec_cmp "firmware_${half#*:}.mot" "reference_${half#*:}.s" -v >"compare_${half#*:}.log" 2>&1; then
      echo "FAILED: firmware_${half#*:}.mot differs from srec_cat's:"
      cat "compare_${half#*:}.log"
      exit 1
    fi
  done
)

second=$(cmake --build "$build")
if [ "$second" != "ninja: no work to do." ]; then
  echo "FAILED: a build with nothing changed ran:"
  echo "$second"
  exit 1
fi

cp "$build/firmware_even.mot" "$build/firmware_odd.mot" "$scratch/"
sed -i 's/delay_loops = 50000;/delay_loops = 40000;/' "$scratch/user/firmware/main.c"
grep -q 'delay_loops = 40000;' "$scratch/user/firmware/main.c"
cmake --build "$build" >/dev/null
if cmp -s "$build/firmware_even.mot" "$scratch/firmware_even.mot" &&
   cmp -s "$build/firmware_odd.mot" "$scratch/firmware_odd.mot"; then
  echo "FAILED: a changed main.c left the ROM files as they were"
  exit 1
fi

touch "$scratch/bin/loadconv"
after_new_loadconv=$(cmake --build "$build")
case $after_new_loadconv in
  *'Writing the S-records'*'Building the ROM pair'*) ;;
  *)
    echo "FAILED: a new loadconv did not make the S-records and the ROM pair again:"
    echo "$after_new_loadconv"
    exit 1
    ;;
esac
# An older copy: the folder without its own startup module, the module
# beside it. It configures, and takes that one.
mkdir "$scratch/older"
cp -r examples/firmware "$scratch/older/firmware"
rm "$scratch/older/firmware/startup_sh4.bin"
cp examples/startup_sh4.bin "$scratch/older/"
cmake -G Ninja -S "$scratch/older/firmware" -B "$scratch/older/build" \
  -DCMAKE_TOOLCHAIN_FILE="$scratch/older/firmware/sh4-linux-gnu.cmake" \
  -DLOADCONV="$scratch/bin/loadconv" -DFLASHPACK="$scratch/bin/flashpack" >"$scratch/older.log" ||
  { cat "$scratch/older.log"; exit 1; }
taken=$(sed -n 's/^STARTUP_MODULE:FILEPATH=//p' "$scratch/older/build/CMakeCache.txt")
if [ "$(realpath "$taken")" != "$(realpath "$scratch/older/startup_sh4.bin")" ]; then
  echo "FAILED: a copy without its own startup module took '$taken', not the one beside it"
  exit 1
fi
echo "the firmware example builds with Ninja from a copy of its folder alone, its ROM pair equals srec_cat's and follows its sources"
