#!/bin/sh
# Starts a Wine of its own for the tests, once, so that each test's program
# starts at once instead of waiting for Wine's background processes.
set -e
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
