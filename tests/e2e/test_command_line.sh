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

# What the user asked to see must reach them: a write error is a failure.
for arg in --help --version; do
  err=$("$zepo" "$arg" 2>&1 >/dev/full); rc=$?
  [ "$rc" -eq 1 ] || fail "$arg >/dev/full exit $rc"
  grep -qF "standard ut" <<<"$err" || fail "$arg >/dev/full: message '$err'"
done
err=$("$zepo" --help --version 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 2 ] || fail "--help --version exit $rc"
[ "$(head -1 <<<"$err")" = "zepo: «--version» kan ikkje stå etter «--help»" ] || fail "--help --version: '$(head -1 <<<"$err")'"

# On a terminal without TERM: a message of its own, the terminal untouched.
if command -v tmux >/dev/null; then
  sock="zepo_cmdline_$$"
  out=$(mktemp)
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 \
    "env -u TERM '$zepo' 2>'$out.err'; echo \$? >'$out'"
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.05; done
  tmux -L "$sock" kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
  [ "$(cat "$out")" = 2 ] || fail "unset TERM exit '$(cat "$out")'"
  grep -qF "TERM er ikkje sett" "$out.err" || fail "unset TERM: message '$(cat "$out.err")'"
  rm -f "$out" "$out.err"
fi

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1; then
  for f in bin/zepo share/man/man6/zepo.6 share/man/nn/man6/zepo.6; do
    [ -f "$prefix/$f" ] || fail "install lacks $f"
  done
  # Both manual pages carry the version --version prints, filled in by the build.
  for f in share/man/man6/zepo.6 share/man/nn/man6/zepo.6; do
    head -1 "$prefix/$f" | grep -qF "\"$("$zepo" --version)\"" || fail "$f: no version in '$(head -1 "$prefix/$f")'"
    ! grep -qF "@ZEPO_" "$prefix/$f" || fail "$f: a placeholder was left"
  done
  grep -qF "NAME" "$prefix/share/man/man6/zepo.6" || fail "the English page has no NAME section"
  grep -qF "NAMN" "$prefix/share/man/nn/man6/zepo.6" || fail "the Nynorsk page has no NAMN section"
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
