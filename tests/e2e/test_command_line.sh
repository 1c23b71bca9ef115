#!/usr/bin/env bash
# The command line as a shell user meets it: --version, --help, a wrong argument,
# no terminal, and what `cmake --install` puts where.
# Arguments: path of the zepo binary, path of the data folder.
set -u
zepo=$1
build=$(dirname "$zepo")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$zepo" --version); rc=$?
[ "$rc" -eq 0 ] || fail "--version exit $rc"
[ "$out" = "zepo 1.3e" ] || fail "--version printed '$out'"

out=$("$zepo" --help); rc=$?
[ "$rc" -eq 0 ] || fail "--help exit $rc"
for want in "Bruk: zepo" "mappa du startar det i" "ZEPO_SOUND" "wav:FIL"; do
  grep -qF "$want" <<<"$out" || fail "--help lacks '$want'"
done

err=$("$zepo" --frobnicate 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 2 ] || fail "unknown argument exit $rc"
grep -qF "Bruk: zepo" <<<"$err" || fail "unknown argument: no usage on stderr"
[ -z "$("$zepo" --frobnicate 2>/dev/null)" ] || fail "unknown argument wrote to stdout"

err=$("$zepo" </dev/null 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 2 ] || fail "no terminal exit $rc"
grep -qF "terminal" <<<"$err" || fail "no terminal: message '$err'"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1; then
  for f in bin/zepo share/man/man6/zepo.6; do
    [ -f "$prefix/$f" ] || fail "install lacks $f"
  done
  for f in ZEPO.DOC trall.MUS DEMOFIL.ZPS DEMOFIL.ZPD; do
    if [ -f "$2/$f" ] && ! cmp -s "$2/$f" "$prefix/share/zepo/$f"; then
      fail "install: share/zepo/$f differs from data/$f"
    fi
  done
else
  fail "cmake --install failed"
fi

[ "$failures" -eq 0 ] && echo "command line: all good"
exit $((failures > 0))
