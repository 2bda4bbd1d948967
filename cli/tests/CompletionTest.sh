#!/usr/bin/env bash
# The bash completion offers what a user types next: the commands, a command's options, the
# delimiters, and CSV files for batch.
#   CompletionTest.sh COMPLETION_SCRIPT
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
cd "$(mktemp -d)"
touch nets.csv notes.txt

failures=0
expect() { # expect "WORDS TYPED" "OFFERED..."
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _ostralin
    local got="${COMPREPLY[*]}"
    if [[ $got != "$2" ]]; then
        echo "FAIL: '$1' offers '$got', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}

expect "ostralin wi" "width"
expect "ostralin " "width impedance batch --help --version"
expect "ostralin width --h" "--height --help"
expect "ostralin impedance --width-m" "--width-mm --width-mil"
expect "ostralin width --z " ""
expect "ostralin batch --delimiter " "; , tab"
expect "ostralin batch " "nets.csv"
expect "ostralin batch -" "--delimiter --details --refine --thickness --help"
rm -f nets.csv notes.txt
exit $((failures > 0))
