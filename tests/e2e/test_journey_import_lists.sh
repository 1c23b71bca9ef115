#!/usr/bin/env bash
# A teacher moves three lists into ZEPO from the shell: a spreadsheet's CSV in
# Windows-1252 with a header row, a spreadsheet's "Unicode text" (UTF-16 with
# a mark, tab, CR LF) and a flashcard export with # lines, HTML and a tags
# column. Each import says what it read; each list is then loaded with F3 (its
# name set with F4 in the save window, after the demo list) and its words
# stand in the edit window.
# A file with an escape sequence in a word is refused without clearing the
# screen, and a spreadsheet's own file is refused in one line.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

cd "$E2E_WORK" || exit 1
printf 'Norsk;Tysk\r\nbåt;Boot\r\nsjø;See\r\n"god dag";"guten Tag"\r\n' | iconv -f UTF-8 -t WINDOWS-1252 >veke1.csv
{ printf '\xFF\xFE'; printf 'Ord\tOmsetjing\r\nærleg\thonest\r\nkafé\tcafé\r\n' | iconv -f UTF-8 -t UTF-16LE; } >veke2.txt
printf '#separator:tab\n#html:true\n#tags column:3\nb&aring;t\t<b>boat</b>\tkap1\nit’s\tit&#39;s\t\n' >kort.txt
printf 'hus\thouse\nvond\t\x1b[2J\x1b]0;tittel\x07\n' >farleg.txt
# A spreadsheet's own file is a zip archive of XML parts.
python3 -c '
import zipfile
with zipfile.ZipFile("veke3.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>")
    z.writestr("xl/sharedStrings.xml", "<sst><si><t>båt</t></si><si><t>boat</t></si></sst>")
'

# What the shell shows, long lines joined again.
_said() { e2e_tmux capture-pane -p -J -t s | grep -qF -- "$1"; }
wait_said() { _poll "$E2E_WAIT" _said "$1" || fail "the shell never said '$1'"; }

e2e_shell
send_text '"$E2E_ZEPO" --import veke1.csv'; send_keys Enter
wait_said "veke1.csv: 3 gloser skrivne til veke1.ZPS og veke1.ZPD (Windows-1252, semikolon"
wait_said "hoppa over: overskriftsrada; språket «Tysk» frå overskrifta)"
send_keys C-l
send_text '"$E2E_ZEPO" --import veke2.txt'; send_keys Enter
wait_said "veke2.txt: 2 gloser skrivne til veke2.ZPS og veke2.ZPD (UTF-16 LE med BOM, tabulator"
send_keys C-l
send_text '"$E2E_ZEPO" --import kort.txt'; send_keys Enter
wait_said "kort.txt: 2 gloser skrivne til kort.ZPS og kort.ZPD (UTF-8, tabulator mellom orda;"
wait_said "HTML-kodar fjerna; 1 typografisk teikn bytte ut)"
send_keys C-l
send_text '"$E2E_ZEPO" --import farleg.txt; echo "status $?"'; send_keys Enter
wait_for "status 1"
check _said "farleg.txt:2: styreteiknet U+001B kan ikkje stå i eit ord" "the escape is named, not sent"
check grep -qF '"$E2E_ZEPO" --import farleg.txt' <(screen_text) "the screen was not cleared"
check [ "$(pane_info '#{pane_title}')" != tittel ] "the window title was not set"
check [ ! -e farleg.ZPS ] "nothing was written for the refused file"
send_keys C-l
send_text '"$E2E_ZEPO" --import veke3.xlsx; echo "status $?"'; send_keys Enter
wait_for "status 1"
check _said "veke3.xlsx: er eit zip-arkiv (slik er .xlsx, .ods, .docx og .odt), ikkje ei tekstliste; lagre arket som CSV eller tekst" \
  "a spreadsheet's file is refused in one line with the hint"
send_keys C-l

send_text 'TERM=tmux-256color "$E2E_ZEPO"; echo "ended $?"'; send_keys Enter
wait_for "Hovedmeny"
# The save window (and so F4) opens only with words in memory: the demo list first.
send_keys F3
wait_for "DEMOFIL henta frå disk!"

# Load NAME with F3, its name set with F4 in the save window (Esc writes nothing).
load_list() {
  send_keys F2
  wait_for "Skrive gloser til disk"
  send_keys F4
  wait_for "Filnamn: 1-8 teikn"
  send_text "$1"; send_keys Enter
  wait_row 9 "$1"
  send_keys Escape
  wait_for "Hovedmeny"
  send_keys F3
  wait_for "$1 henta frå disk!"
  send_keys F6
  wait_for "Editere gloser i minnet"
}
leave_edit() {
  send_keys Escape
  wait_for "Hovedmeny"
}

load_list veke1
wait_word 7 31 "båt"
wait_word 7 52 "Boot"
wait_word 8 31 "sjø"
wait_word 9 31 "god dag"
wait_word 9 52 "guten Tag"
leave_edit
check grep -qF "Tysk" <(screen_text) "the header row's language is the list's"

load_list veke2
wait_word 7 31 "ærleg"
wait_word 7 52 "honest"
wait_word 8 31 "kafé"
wait_word 8 52 "café"
leave_edit

load_list kort
wait_word 7 31 "båt"
wait_word 7 52 "boat"
wait_word 8 31 "it's"
wait_word 8 52 "it's"
check_soon _lacks_text "kap1" "the tags column stays out"
leave_edit

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys J
wait_said "ended 0"
e2e_done
