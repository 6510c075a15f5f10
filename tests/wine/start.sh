#!/bin/sh
# Starts a Wine of its own for the tests, once, so that each test's program
# starts at once instead of waiting for Wine's background processes. A server
# left running on the same prefix by an earlier run is simply kept.
set -e
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot -i </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
