#!/usr/bin/env bash
# Runs the commands that README.md and the developers' guide
# (docs/developers-guide.md) show, as written, from the top folder, in the
# order they show them (the README first), and checks the output they show
# for them. CI runs it after its builds: the commands take the programs from
# build/, the Windows programs from build-windows/ and the arm64 ones from
# build-arm64/.
#
# A guide's code blocks are its runs of lines indented by four spaces
# after a blank line, read as tests/code_block.sh says: a block whose first
# line starts with "$ " is a session of commands and what each prints on a
# UTF-8 terminal in an English user's locale (CRs at a line's end are
# dropped first, as a terminal shows none); a usage line, a program's bare
# name followed by <arguments>, is a synopsis; every other line is a
# command.
# Each command runs on its own in bash with pipefail, so a failure anywhere in
# a pipeline counts, and must end with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/code_block.sh

# Commands not run here, by the start of their line, and why.
not_run=(
  'bash tests/run.sh'                          # CI runs the test command before anything else
  'cmake --workflow --preset windows-tests'    # CI runs it just before; minutes under Wine
  'cmake --workflow --preset arm64-tests'      # CI runs it just before; a minute under qemu-user
  'cmake --workflow --preset portable'         # CI runs it just before; every test again
  'fuzz/'                                      # live fuzzing, half an hour per target
)
synopsis='^(loadconv|flashpack) <'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ran=0
failed=0
declare -A not_run_seen=()

# run COMMAND [EXPECTED_OUTPUT_FILE]
run() {
  local command=$1 expected=${2:-} skip
  for skip in "${not_run[@]}"; do
    if [[ $command == "$skip"* ]]; then
      echo "not run: $command"
      not_run_seen[$skip]=1
      return
    fi
  done
  ran=$((ran + 1))
  echo "\$ $command"
  local status=0
  if [ -n "$expected" ]; then
    # A session shows what a user sees on a UTF-8 terminal, so it runs on
    # one: a pseudo-terminal of script(1), with LANG=C.UTF-8 and no other
    # locale or language setting, so that a session's own LANG=... holds.
    env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE -u ROMKIT_CHARSET LANG=C.UTF-8 SHELL=/bin/bash \
      script -qec "set -o pipefail; $command" /dev/null >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  else
    bash -o pipefail -c "$command" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAILED with status $status; the end of its output:"
    tail -n 20 "$scratch/out" | sed 's/^/  stdout| /'
    tail -n 20 "$scratch/err" | sed 's/^/  stderr| /'
    failed=$((failed + 1))
  elif [ -n "$expected" ]; then
    # The terminal ends each line with CR LF, and a CR of the file's own
    # (an S-record line's) comes before it; a terminal shows neither.
    sed 's/\r*$//' "$scratch/out" >"$scratch/shown"
    if ! diff -u --label "$guide" --label 'printed' "$expected" "$scratch/shown"; then
      echo "FAILED: it printed something else than $guide shows (above)"
      failed=$((failed + 1))
    fi
  fi
}

# Cut a guide into its code blocks, each into a file of its own; blank
# lines inside a block belong to it, blank lines at its end do not.
for guide in README.md docs/developers-guide.md; do
  rm -f "$scratch"/block.*
  blocks=0
  previous_blank=1
  in_block=0
  while IFS= read -r line; do
    if [[ $line == '    '* ]] && { [ "$in_block" -eq 1 ] || [ "$previous_blank" -eq 1 ]; }; then
      if [ "$in_block" -eq 0 ]; then
        blocks=$((blocks + 1))
        in_block=1
        pending_blanks=0
      fi
      for ((; pending_blanks > 0; pending_blanks--)); do echo >>"$scratch/block.$blocks"; done
      printf '%s\n' "${line#    }" >>"$scratch/block.$blocks"
    elif [ -z "$line" ]; then
      [ "$in_block" -eq 1 ] && pending_blanks=$((pending_blanks + 1))
    else
      in_block=0
    fi
    if [ -z "$line" ]; then previous_blank=1; else previous_blank=0; fi
  done <"$guide"
  if [ "$blocks" -eq 0 ]; then
    echo "FAILED: $guide shows no command"
    failed=$((failed + 1))
  fi
  for ((i = 1; i <= blocks; i++)); do run_code_block <"$scratch/block.$i"; done
done

# A reason in the list above that no longer matches any command is stale.
for skip in "${not_run[@]}"; do
  if [ -z "${not_run_seen[$skip]:-}" ]; then
    echo "FAILED: the guides show no command starting with '$skip' any more; take it off the list"
    failed=$((failed + 1))
  fi
done

echo "the README's and the developers' guide's commands: $ran run, $failed failed, ${#not_run_seen[@]} kinds not run (see above)"
[ "$failed" -eq 0 ]
