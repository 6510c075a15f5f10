#!/usr/bin/env bash
# Runs the command lines of the user's guide that the .deb installs
# (/usr/share/doc/romkit/README.md) as a user of the installed package does,
# and checks the output the guide shows. The package is unpacked into a
# scratch folder instead of being installed: its programs come first on
# PATH, and the guide's /usr/share/doc/romkit stands for the unpacked copy.
# CI runs it after cpack:
#   bash tests/deb_guide.sh build/romkit_<version>_amd64.deb
#
# The guide's code blocks are its runs of lines indented by four spaces
# after a blank line, read as the README's are (tests/code_block.sh): a
# block whose first line starts with "$ " is a session of commands and what
# each prints in a UTF-8 terminal; a usage line, a program's bare name
# followed by <arguments>, is a synopsis; every other line is a command.
# The commands run in the guide's order, each in bash with pipefail, from
# the folder where the one before it ended (so a cd holds), with HOME in
# the scratch folder; each must end with status 0. They run in an English
# user's UTF-8 locale, LANG=C.UTF-8 with no other locale or language
# setting, so that the guide's own LANG=... and ROMKIT_CHARSET=... hold.
# Then the commands of loadconv's manual page that take a VR4300 program
# from GCC to a ROM file (the examples of its section VR4300 PROGRAMS FROM
# GCC in the installed page, their escapes \- and \e read as - and \), in
# an empty folder of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/code_block.sh
deb=$(realpath "$1")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"
docs=$root/usr/share/doc/romkit
guide=$docs/README.md
test -f "$guide"
mkdir "$scratch/home"
export HOME=$scratch/home PATH=$root/usr/bin:$PATH
unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE ROMKIT_CHARSET
export LANG=C.UTF-8
synopsis='^[[:space:]]*(loadconv|flashpack) <'
folder=$HOME
ran=0
failed=0

# run COMMAND [EXPECTED_OUTPUT_FILE]
run() {
  local command=${1//\/usr\/share\/doc\/romkit/$docs} expected=${2:-} status=0
  ran=$((ran + 1))
  echo "\$ $1"
  # The command's status, and the folder where it ended ($0 names the file).
  (cd "$folder" && bash -o pipefail -c "$command"$'\n''status=$?; pwd >"$0"; exit $status' "$scratch/folder") \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED with status $status; the end of its output:"
    tail -n 20 "$scratch/out" | sed 's/^/  stdout| /'
    tail -n 20 "$scratch/err" | sed 's/^/  stderr| /'
    failed=$((failed + 1))
    return
  fi
  folder=$(cat "$scratch/folder")
  if [ -n "$expected" ] && ! diff -u --label guide --label printed "$expected" "$scratch/out"; then
    echo "FAILED: it printed something else than the guide shows (above)"
    failed=$((failed + 1))
  fi
}

# The guide's code blocks, one after the other; blank lines end a block.
block=()
run_block() {
  [ "${#block[@]}" -eq 0 ] && return
  run_code_block < <(printf '%s\n' "${block[@]}")
  block=()
}
previous_blank=1
while IFS= read -r line; do
  if [[ $line == '    '* ]] && { [ "${#block[@]}" -gt 0 ] || [ "$previous_blank" -eq 1 ]; }; then
    block+=("${line#    }")
  else
    run_block
  fi
  if [ -z "$line" ]; then previous_blank=1; else previous_blank=0; fi
done <"$guide"
run_block
guide_ran=$ran

mkdir "$scratch/manual"
folder=$scratch/manual
in_section=0
in_example=0
while IFS= read -r line; do
  case $line in
    '.SH "VR4300 PROGRAMS FROM GCC"') in_section=1; continue ;;
    .SH*) in_section=0; continue ;;
  esac
  [ "$in_section" -eq 1 ] || continue
  case $line in
    .EX) in_example=1 ;;
    .EE) in_example=0; run_block ;;
    *)
      if [ "$in_example" -eq 1 ]; then
        line=${line//\\-/-}
        line=${line//\\e/\\}
        block+=("$line")
      fi
      ;;
  esac
done < <(zcat "$root/usr/share/man/man1/loadconv.1.gz")
run_block
if [ "$((ran - guide_ran))" -lt 3 ]; then
  echo "FAILED: loadconv's manual page shows $((ran - guide_ran)) commands of the VR4300 road"
  failed=$((failed + 1))
fi

echo "the installed guide's and manual page's commands: $ran run, $failed failed"
[ "$ran" -gt 0 ] && [ "$failed" -eq 0 ]
