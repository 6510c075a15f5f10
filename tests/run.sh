#!/usr/bin/env bash
# Builds the programs and the tests and runs every test (the "test"
# workflow), after installing through apt-get whatever of it is missing:
# the build's own tools and the tools the tests compare the programs with,
# objcopy for the kit's object formats (binutils-multiarch) and srec_cat and
# srec_cmp (srecord).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-missing.sh \
  cmake ninja-build g++ libgtest-dev \
  binutils-multiarch srecord
cmake --workflow --preset test
