#!/usr/bin/env bash
# Checks tools/check-display, the question ./run asks before it opens the calculator window:
# without a display it must end with status 1 and one line naming what to do instead; with a
# platform of the toolkit's own that needs none it must let the window start.
#
#   check-display.sh CHECK_DISPLAY
set -uo pipefail

check=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostralin-display.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# An X display number with no server behind it.
silent=99
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do
  silent=$((silent + 1))
done

failures=0
# expect NAME STATUS [VAR=VALUE...]: runs the check with no display but the given variables
# (and a locale that is always there, so the shell itself has nothing to say).
expect() {
  local name=$1 status=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C XDG_RUNTIME_DIR="$scratch" "$@" \
    "$check" >"$scratch/out" 2>"$scratch/err"
  local got=$?
  local problem=
  if [ "$got" -ne "$status" ]; then
    problem="ended with $got, not $status"
  elif [ -s "$scratch/out" ]; then
    problem="wrote to standard output"
  elif [ "$status" -eq 0 ] && [ -s "$scratch/err" ]; then
    problem="said something although the window can open"
  elif [ "$status" -ne 0 ]; then
    if [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
      problem="said $(wc -l <"$scratch/err") lines, not one"
    fi
    for named in 'build/cli/ostralin --help' 'xvfb-run ./run' 'ssh -X'; do
      grep -qF -- "$named" "$scratch/err" || problem="does not name $named"
    done
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name $(cat "$scratch/err")"
  fi
}

expect no_display_at_all 1
expect wayland_display_without_its_socket 1 WAYLAND_DISPLAY=ostralin-none
expect offscreen_platform_needs_none 0 QT_QPA_PLATFORM=offscreen
if command -v xset >/dev/null 2>&1; then
  expect x_display_that_does_not_answer 1 DISPLAY=":$silent"
else
  echo "FAIL x_display_that_does_not_answer: xset is missing; tools/install-deps installs it" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "display check: $failures failed" >&2; exit 1; }
echo "display check: all passed"
