#!/usr/bin/env bash
# Runs the command lines of the Windows package's guide (README-Windows.txt)
# as written, under Wine, from the .zip unpacked into C:\ as the guide says
# (its one folder, romkit-<version>-win64, holds everything), and checks
# what they leave: the files the first run writes, byte for
# byte against the Linux programs on the same sample, and the log that
# "chcp 932" and "type" show. Then the examples of the manual pages
# (loadconv.txt, flashpack.txt), each page's in a folder of its own where the
# .zip was unpacked afresh. CI runs it after cpack:
#   bash tests/windows_guide.sh build-windows/romkit-<version>-win64.zip
# It takes the Linux programs from build/.
#
# The guide's command lines are its runs of lines indented by four spaces
# (exactly four: a table's continued lines have more);
# the text line before each run names its shell at its end: "(cmd):" or
# "(PowerShell):". The cmd lines run in one console session of Wine's cmd,
# in the guide's order, each of them required to end with status 0. Wine
# has no PowerShell: of its lines, those that mean the same to cmd (a
# program started as .\name, or cmd /c) run in cmd too, the others are
# listed as not run.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
native=$PWD/build

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine WINEDEBUG=-all
# The guide's logs are the kit's Japanese ones: a Japanese user's Windows.
# (With no locale named, the programs speak the language of Wine's
# interface, English where Wine runs in no locale.)
export LC_MESSAGES=ja_JP.UTF-8
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
wineboot -i </dev/null >/dev/null 2>&1
# The .zip's one folder, named as the .zip is.
top=$(basename "$zip" .zip)
(cd "$WINEPREFIX/drive_c" && cmake -E tar xf "$zip")
folder=$WINEPREFIX/drive_c/$top
test -f "$folder/README-Windows.txt"

# What the first run leaves, from the Linux programs: the same files, and the
# log, in code page 932 as Windows writes a log whatever the locale, with the
# line ends a Windows program's standard output has.
mkdir "$scratch/expected"
cp examples/sample.out examples/startup.bin "$scratch/expected"
(cd "$scratch/expected" &&
  ROMKIT_CHARSET=CP932 "$native/converter/loadconv" sample.out sample.s >log.txt &&
  "$native/rombuilder/flashpack" startup.bin sample.s 0 rom.mot >/dev/null &&
  perl -pi -e 's/\n/\r\n/' log.txt &&
  iconv -f CP932 -t UTF-8 log.txt >log-utf8.txt)

# The guide's command lines, each with the shell its block is for.
cmd_lines=()
powershell_lines=()
shell=''
in_block=0
while IFS= read -r line; do
  line=${line%$'\r'}
  if [[ $line =~ ^'    '[^\ ] ]]; then
    if [ "$in_block" -eq 0 ] && [ -z "$shell" ]; then
      echo "README-Windows.txt: a block of command lines whose text line names no shell: $line"
      exit 1
    fi
    in_block=1
    case $shell in
      cmd) cmd_lines+=("${line#    }") ;;
      PowerShell) powershell_lines+=("${line#    }") ;;
    esac
  elif [ -n "$line" ]; then
    in_block=0
    case $line in
      *'(cmd):') shell=cmd ;;
      *'(PowerShell):') shell=PowerShell ;;
      *) shell='' ;;
    esac
  fi
done <"$folder/README-Windows.txt"
if [ "${#cmd_lines[@]}" -eq 0 ] || [ "${#powershell_lines[@]}" -eq 0 ]; then
  echo "README-Windows.txt: no command lines for cmd or for PowerShell found"
  exit 1
fi

failed=0

# run_session NAME LINE...: the lines as one batch file in a console of
# Wine's cmd (a pseudo-terminal of script(1), so that chcp has a console to
# switch), stopping at the first line that ends with a status other than 0.
# The console's transcript, its terminal sequences taken out, lands in
# $scratch/NAME.txt.
run_session() {
  local name=$1 line
  shift
  : >"$WINEPREFIX/drive_c/$name.cmd"
  for line in "$@"; do
    echo "$name: $line"
    printf '%s\r\n@if errorlevel 1 exit /b 1\r\n' "$line" >>"$WINEPREFIX/drive_c/$name.cmd"
  done
  local status=0
  script -qec "wine cmd /c 'C:\\$name.cmd'" /dev/null >"$scratch/$name.raw" 2>&1 </dev/null || status=$?
  sed -e 's/\x1b\[[?0-9;]*[A-Za-z]//g' -e 's/\r//g' "$scratch/$name.raw" >"$scratch/$name.txt"
  if [ "$status" -ne 0 ]; then
    echo "FAILED: a line of the $name session ended with status $status; its console:"
    tail -n 30 "$scratch/$name.txt" | sed 's/^/  | /'
    failed=$((failed + 1))
  fi
}

# check_outputs NAME: the first run's files as the Linux programs wrote them;
# removed afterwards, so that the next session writes its own.
check_outputs() {
  local name=$1 file
  for file in sample.s rom.mot log.txt; do
    if ! cmp "$scratch/expected/$file" "$folder/$file"; then
      echo "FAILED: after the $name session, $file is not what the Linux programs wrote"
      failed=$((failed + 1))
    fi
    rm -f "$folder/$file"
  done
}

run_session guide_cmd "${cmd_lines[@]}"
# The log written with ROMKIT_CHARSET=UTF-8 is the same text in UTF-8.
if ! cmp "$scratch/expected/log-utf8.txt" "$folder/log-utf8.txt"; then
  echo "FAILED: log-utf8.txt is not the log in UTF-8"
  failed=$((failed + 1))
fi
rm -f "$folder/log-utf8.txt"
check_outputs guide_cmd
# After "chcp 932", "type log.txt" shows the log as Japanese text. The
# console's own lines are UTF-8 on the pseudo-terminal.
shown=$(sed -n "/>type log\\.txt\$/,/^C:\\\\$top>/p" "$scratch/guide_cmd.txt")
case $shown in
  *$'\n 開始ｱﾄﾞﾚｽ = 0x80301000\n'*) ;;
  *)
    echo "FAILED: type log.txt after chcp 932 does not show the log's text; it showed:"
    printf '%s\n' "$shown" | sed 's/^/  | /'
    failed=$((failed + 1))
    ;;
esac

like_cmd=("@cd /d C:\\$top")
for line in "${powershell_lines[@]}"; do
  case $line in
    '.\'* | 'cmd /c '*) like_cmd+=("$line") ;;
    *) echo "not run (no PowerShell under Wine): $line" ;;
  esac
done
run_session guide_powershell "${like_cmd[@]}"
check_outputs guide_powershell

# The manual pages' examples: in their sections CHARACTER SET OF THE OUTPUT
# and EXAMPLES, the lines indented by exactly seven blanks (an example's
# indent) that run one of the programs, or are chcp, set or type of cmd.
# The programs' own lines shown there ("flashpack : ...") are output.
for page in loadconv flashpack; do
  manual_lines=()
  in_examples=0
  while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in
      'CHARACTER SET OF THE OUTPUT' | EXAMPLES) in_examples=1; continue ;;
      [A-Z]*) in_examples=0; continue ;;
    esac
    [ "$in_examples" -eq 1 ] || continue
    if [[ $line =~ ^'       '((loadconv|flashpack)' '[^:].*|chcp' '[0-9]+|set' '[A-Z_]+=.*|type' '[^\ ]+)$ ]]; then
      manual_lines+=("${BASH_REMATCH[1]}")
    fi
  done <"$folder/$page.txt"
  case " ${manual_lines[*]} " in
    *" $page "*" chcp "*) ;;
    *)
      echo "FAILED: $page.txt: no example that runs $page and uses chcp found (${#manual_lines[@]} lines)"
      failed=$((failed + 1))
      continue
      ;;
  esac
  mkdir -p "$WINEPREFIX/drive_c/manual_$page"
  (cd "$WINEPREFIX/drive_c/manual_$page" && cmake -E tar xf "$zip")
  run_session "manual_$page" "@cd /d C:\\manual_$page\\$top" "${manual_lines[@]}"
done

if [ "$failed" -ne 0 ]; then
  echo "$failed check(s) of the Windows guide failed"
  exit 1
fi
echo "the Windows guide's command lines and the manual pages' examples work as written"
