#!/usr/bin/env bash
# Builds the Debian package from a build folder, has lintian check it, unpacks it into a
# scratch folder and checks what a user gets: the package's name, version and dependencies,
# the files it installs, the copyright file and changelog, the desktop entry, AppStream
# metadata and man pages, and both programs running from the unpacked tree.
#
#   check-package.sh BUILD_FOLDER CPACK VERSION WITH_WINDOW
#
# WITH_WINDOW is yes when the build has the calculator window (Quorvel), no otherwise.
# Everything happens in a folder of its own, removed at the end, so the check can run
# beside other tests.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 BUILD_FOLDER CPACK VERSION WITH_WINDOW" >&2
  exit 2
fi
build=$1 cpack=$2 version=$3 with_window=$4
app_id=org.example.Ostralin

for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli groff jq file readelf; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "error: $tool is missing; tools/install-deps installs it" >&2
    exit 1
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostralin-package.XXXXXX")
window_pid=
cleanup() {
  if [ -n "$window_pid" ]; then
    kill "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- The package -------------------------------------------------------------------------

echo "== cpack -G DEB"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
shopt -s nullglob
debs=("$scratch"/out/*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: expected one .deb from cpack, found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
dpkg-deb -I "$deb"

[ "$(dpkg-deb -f "$deb" Package)" = ostralin ] || fail "package name is not ostralin"

echo "== lintian"
# Errors fail the check; warnings are shown.
lintian --fail-on error "$deb" || fail "lintian reports errors on the package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

# The names in Depends, without versions (alternatives are not used).
mapfile -t depends < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ +//; s/[ (].*//')
needed=(libc6 'libstdc\+\+6')
if [ "$with_window" = yes ]; then
  # Debian 13 renamed the Qt libraries' packages with a t64 suffix.
  needed+=('libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' fonts-nanum qt6-qpa-plugins)
fi
for pattern in "${needed[@]}"; do
  printf '%s\n' "${depends[@]}" | grep -qxE "$pattern" || fail "Depends lacks $pattern"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# --- The files it installs ---------------------------------------------------------------

expected=(usr/bin/ostralin usr/share/man/man1/ostralin.1.gz
  usr/share/doc/ostralin/copyright usr/share/doc/ostralin/changelog.gz)
if [ "$with_window" = yes ]; then
  expected+=(usr/bin/Quorvel usr/share/man/man1/Quorvel.1.gz
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml")
  for size in 16 32 48; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  done
fi
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f | sed 's|^\./||' | sort) \
  >"$scratch/files.diff" || { cat "$scratch/files.diff" >&2; fail "the package's files differ from the expected list (< expected, > found)"; }

for program in "$root"/usr/bin/*; do
  # A search path left from the build would let the unpacked programs find libraries that a
  # user's machine does not have.
  if readelf -d "$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$(basename "$program") carries a library search path"
  fi
done

echo "== man pages"
for man_page in "$root"/usr/share/man/man1/*.1.gz; do
  gzip -dc "$man_page" | groff -man -Tutf8 -ww -z >"$scratch/groff.log" 2>&1 || true
  if [ -s "$scratch/groff.log" ]; then
    cat "$scratch/groff.log" >&2
    fail "groff warns about $(basename "$man_page")"
  fi
done

echo "== copyright and changelog"
doc=$root/usr/share/doc/ostralin
if [ -f "$doc/copyright" ]; then
  grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not give the Expat (MIT) licence"
fi
if [ -f "$doc/changelog.gz" ]; then
  newest=$(gzip -dc "$doc/changelog.gz" | sed -n '1s/^ostralin (\([^)]*\)).*/\1/p')
  [ "$newest" = "$version" ] || fail "the newest changelog entry is '$newest', not $version"
fi

if [ "$with_window" = yes ]; then
  echo "== desktop entry"
  desktop=$root/usr/share/applications/$app_id.desktop
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/usr/bin/$exec_program" ] || fail "the desktop entry runs '$exec_program', which the package does not install"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$app_id" ] || fail "the desktop entry's icon is not $app_id"
  fi

  for size in 16 32 48; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ -f "$icon" ] && ! file -b "$icon" | grep -q "PNG image data, $size x $size,"; then
      fail "the ${size}x${size} icon is $(file -b "$icon")"
    fi
  done

  echo "== AppStream metadata"
  metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
  if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
      || fail "the metadata does not launch $app_id.desktop"
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*="//; s/"$//')
    [ "$newest" = "$version" ] || fail "the newest release in the metadata is '$newest', not $version"
  fi
fi

# --- The programs, run from the unpacked tree --------------------------------------------

echo "== ostralin"
cli=$root/usr/bin/ostralin
if [ -x "$cli" ]; then
  if out=$("$cli" width --z 50 --er 4.5 --height 1.6 --json); then
    echo "$out"
    echo "$out" | jq -e '.WidthMM == 3.012 and .WidthMil == 118.58234' >/dev/null \
      || fail "ostralin width --z 50 --er 4.5 --height 1.6 --json did not give 3.012 mm and 118.58234 mil"
  else
    fail "ostralin width --z 50 --er 4.5 --height 1.6 --json exited with $?"
  fi
fi

if [ "$with_window" = yes ] && [ -x "$root/usr/bin/Quorvel" ]; then
  echo "== Quorvel"
  # The window never closes by itself: start it, wait until its platform plugin and the
  # window's face are loaded, check it is still running a moment later without having said
  # anything, then end it.
  runtime=$scratch/runtime
  mkdir -m 700 "$runtime"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    HOME="$scratch/home" "$root/usr/bin/Quorvel" >"$scratch/window.log" 2>&1 &
  window_pid=$!
  up=no
  for _ in $(seq 100); do
    if ! kill -0 "$window_pid" 2>/dev/null; then
      break
    fi
    maps=$(cat "/proc/$window_pid/maps" 2>/dev/null || true)
    if grep -q 'platforms/libqoffscreen\.so' <<<"$maps" && grep -q 'NanumMyeongjo' <<<"$maps"; then
      up=yes
      break
    fi
    sleep 0.1
  done
  [ "$up" = yes ] || fail "Quorvel did not come up with the offscreen platform and its NanumMyeongjo face"
  sleep 1
  if kill -0 "$window_pid" 2>/dev/null; then
    kill -TERM "$window_pid"
    wait "$window_pid" 2>/dev/null || true
  else
    wait "$window_pid" && status=0 || status=$?
    fail "Quorvel ended by itself with status $status"
  fi
  window_pid=
  if [ -s "$scratch/window.log" ]; then
    cat "$scratch/window.log" >&2
    fail "Quorvel printed messages (above)"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failed" >&2
  exit 1
fi
echo "package check: all passed"
