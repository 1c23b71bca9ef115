#!/usr/bin/env bash
# --import and --export as a teacher uses them from the shell: the demo list and
# a list of 65 535 pairs go out as text and back in as byte-identical word
# files; a spreadsheet's CSV comes in; a file with errors writes nothing.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8
zepo=$(realpath "$1")
data=$(realpath "$2")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZEPO_DATA="$work/no-data"
mkdir "$work/demo" "$work/back" "$work/big" "$work/bigback" "$work/csv"

# The demo list: exported to a file named after its comment, imported under
# its own name and language, the same bytes as shipped.
cp "$data"/DEMOFIL.* "$work/demo/"
cd "$work/demo" || exit 1
comment=$(python3 -c 'import sys; b=open("DEMOFIL.ZPD","rb").read(); print(b[1:1+b[0]].decode("cp865"))')
language=$(python3 -c 'import sys; b=open("DEMOFIL.ZPD","rb").read(); print(b[39:39+b[38]].decode("cp865"))')
"$zepo" --export DEMOFIL >"$work/back/$comment.txt" || fail "--export DEMOFIL exit $?"
[ "$(wc -l <"$work/back/$comment.txt")" = 32 ] || fail "the demo export has not 32 lines"
head -1 "$work/back/$comment.txt" | grep -qP '^hus\thouse$' || fail "first line: $(head -1 "$work/back/$comment.txt")"
cd "$work/back" || exit 1
"$zepo" --import "$comment.txt" DEMOFIL --language "$language" --quiet >"$work/said" || fail "--import of the demo export exit $?"
[ ! -s "$work/said" ] || fail "--quiet printed: $(cat "$work/said")"
cmp -s DEMOFIL.ZPS "$data/DEMOFIL.ZPS" || fail "DEMOFIL.ZPS differs after the round trip"
cmp -s DEMOFIL.ZPD "$data/DEMOFIL.ZPD" || fail "DEMOFIL.ZPD differs after the round trip"
# The same again is refused, nothing changed; --force replaces.
err=$("$zepo" --import "$comment.txt" DEMOFIL 2>&1); rc=$?
[ "$rc" = 1 ] || fail "an existing DEMOFIL.ZPS: exit $rc"
grep -qF -- "--force" <<<"$err" || fail "an existing DEMOFIL.ZPS: '$err'"
cmp -s DEMOFIL.ZPD "$data/DEMOFIL.ZPD" || fail "a refused import changed DEMOFIL.ZPD"
"$zepo" --import "$comment.txt" DEMOFIL --force --quiet || fail "--force exit $?"

# 65 535 pairs, every one different, out and back in: the files are the same.
cd "$work/big" || exit 1
python3 -c '
for i in range(65535):
    print(f"ord{i}\tværd{i % 977}")' >stor.txt
"$zepo" --import stor.txt --quiet || fail "--import of 65 535 pairs exit $?"
[ "$(stat -c %s stor.ZPS 2>/dev/null)" = $((65535 * 32)) ] || fail "stor.ZPS is not 65 535 records"
"$zepo" --export stor >"$work/bigback/stor.txt" || fail "--export stor exit $?"
cmp -s stor.txt "$work/bigback/stor.txt" || fail "the export of 65 535 pairs is not the text imported"
cd "$work/bigback" || exit 1
"$zepo" --import stor.txt --quiet || fail "--import of the big export exit $?"
cmp -s stor.ZPS "$work/big/stor.ZPS" || fail "stor.ZPS differs after the round trip"
cmp -s stor.ZPD "$work/big/stor.ZPD" || fail "stor.ZPD differs after the round trip"
# Down a pipe, whose size nobody can tell before the end, the same list.
cat stor.txt | "$zepo" --import /dev/stdin PIPE --quiet || fail "--import from a pipe exit $?"
cmp -s PIPE.ZPS "$work/big/stor.ZPS" || fail "PIPE.ZPS from a pipe differs from stor.ZPS"
"$zepo" --export stor >/dev/full 2>/dev/null; rc=$?
[ "$rc" = 1 ] || fail "--export >/dev/full exit $rc"

# A spreadsheet's CSV in code page 865 with CR LF, and a file with errors.
cd "$work/csv" || exit 1
printf 'Norsk;Engelsk\r\n"god dag";"good day"\r\nbåt;"boat; ship"\r\n' | iconv -f UTF-8 -t CP865 >veke3.csv
said=$("$zepo" --import veke3.csv) || fail "--import of a CSV exit $?"
[ "$said" = "veke3.csv: 2 gloser skrivne til veke3.ZPS og veke3.ZPD (kodeside 865, semikolon mellom orda; hoppa over: overskriftsrada; språket «Engelsk» frå overskrifta)" ] ||
  fail "the success line: $said"
out=$("$zepo" --export veke3)
[ "$out" = $'god dag\tgood day\nbåt\tboat; ship' ] || fail "the CSV read as: $out"
printf 'hus,house\nberre\nжук,bug\n' >feil.txt
err=$("$zepo" --import feil.txt 2>&1); rc=$?
[ "$rc" = 1 ] || fail "a file with errors: exit $rc"
[ "$err" = $'feil.txt:2: berre eitt ord, men ei glose er to\nfeil.txt:3: teiknet «ж» finst ikkje i kodesida 865' ] ||
  fail "errors reported as: $err"
[ ! -e feil.ZPS ] && [ ! -e feil.ZPD ] || fail "a file with errors wrote a list"
# A file without end is read no further than the bound.
err=$(timeout 10 "$zepo" --import /dev/zero NULL 2>&1); rc=$?
[ "$rc" = 1 ] && [ "$err" = "/dev/zero: er større enn 64 MB; ei gloseliste er aldri så stor" ] ||
  fail "--import /dev/zero: $rc '$err'"
err=$("$zepo" --export NOSUCH 2>&1); rc=$?
[ "$rc" = 1 ] && [ "$err" = "zepo: NOSUCH ikkje funne!" ] || fail "--export of a missing list: $rc '$err'"

[ "$failures" -eq 0 ] && echo "import and export: all good"
exit $((failures > 0))
