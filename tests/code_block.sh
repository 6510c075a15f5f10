# The lines of one code block of a guide, as the guide tests read them
# (tests/readme_commands.sh, tests/deb_guide.sh). Sourced; the sourcing
# script defines run COMMAND [EXPECTED_OUTPUT_FILE], $synopsis, $scratch and
# $failed.
#   - in a block whose first line starts with "$ ", each "$ " line is a
#     command and the lines up to the next one are what it prints, exactly;
#   - a usage line (one that $synopsis matches) is a synopsis, a line of
#     only a comment or blank is a note: neither is a command;
#   - every other line is a command; one that ends in a backslash goes on
#     in the next line, as in the shell.

# run_code_block: the block's lines on standard input, indentation taken off.
run_code_block() {
  local line command='' continued='' in_session=0 first=1
  while IFS= read -r line; do
    if [ "$first" -eq 1 ]; then
      [[ $line == '$ '* ]] && in_session=1
      first=0
    fi
    if [ "$in_session" -eq 1 ]; then
      if [[ $line == '$ '* ]]; then
        if [ -n "$command" ]; then run "$command" "$scratch/expected"; fi
        command=${line#'$ '}
        : >"$scratch/expected"
      else
        printf '%s\n' "$line" >>"$scratch/expected"
      fi
    elif [ -z "$continued" ] && [[ $line =~ $synopsis || $line =~ ^[[:space:]]*(#|$) ]]; then
      continue
    elif [[ $line == *'\' ]]; then
      continued+=$line$'\n'
    else
      run "$continued$line"
      continued=''
    fi
  done
  if [ -n "$command" ]; then run "$command" "$scratch/expected"; fi
  if [ -n "$continued" ]; then
    echo "FAILED: a command at the end of a block goes on with a backslash: $continued"
    failed=$((failed + 1))
  fi
}
