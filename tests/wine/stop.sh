#!/bin/sh
# Stops the tests' Wine.
wineserver -k </dev/null >/dev/null 2>&1 || true
