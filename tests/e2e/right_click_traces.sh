#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A right-click run of the real `vanexa -vnxa` on its own Xvfb over a picture and a PDF whose
# thumbnails Debian's own thumbnailers made, and which GTK itself lists as recent, everything on a
# loop image: afterwards their thumbnails and list entries are gone, the other thumbnail and the
# other entries are untouched, GTK still reads its list, and no byte of the thumbnails or of the
# old list is left on the image. Exit 77: no loop image can be mounted here.
set -u
vanexa=$1
recent=$2
[ "$(id -u)" -eq 0 ] || { echo "SKIP: mounting a loop image needs root"; exit 77; }
for tool in gdk-pixbuf-thumbnailer evince-thumbnailer rawtoppm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/deps.sh installs it)"; exit 1; }
done
source "$(dirname "$0")/xsession.sh"
xsession_start
trap 'umount "$work/mnt" 2>/dev/null; cleanup' EXIT
failures=0
problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

truncate -s 24M "$work/image" && mkfs.ext4 -q -F -E nodiscard "$work/image" && mkdir "$work/mnt" &&
    mount -o loop "$work/image" "$work/mnt" || { echo "SKIP: cannot mount a loop image here"; exit 77; }
m=$work/mnt
mkdir -p "$m/home" "$m/config/vanexa" "$m/install" "$m/files" "$m/data" "$m/cache/thumbnails/normal" \
    "$m/cache/thumbnails/large" "$m/cache/thumbnails/fail/gnome-thumbnail-factory"
export HOME=$m/home XDG_CONFIG_HOME=$m/config XDG_CACHE_HOME=$m/cache XDG_DATA_HOME=$m/data
# Only this image's trash may be looked at, never the machine's.
export VANEXA_TRASH_VOLUMES=$m
printf '%s' "$m/install" >"$m/config/vanexa/VanexaTracker"
# Nobody answers here: the question before shredding is switched off as a script would; the
# traces setting is left at its default.
confirm_setting false

picture="$m/files/holiday photo.png"
pdf="$m/files/scan #1;x.pdf"
kept="$m/files/kept.png"
# Noise, so that no run of a thumbnail's bytes can appear on the image by chance.
head -c 14400 /dev/urandom | rawtoppm 80 60 | pnmtopng >"$picture"
head -c 14400 /dev/urandom | rawtoppm 80 60 | pnmtopng >"$kept"
printf '%%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R>>endobj\n4 0 obj<</Length 35>>stream\n0 1 0 rg 20 20 160 160 re f\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' >"$pdf"
others=("$m/files/a.txt" "$m/files/b c.txt" "$m/files/d&e.txt")
for f in "${others[@]}"; do echo "$f" >"$f"; done

# The thumbnail's path as GLib names it: the MD5 of the file's URI, in the size folder given.
thumb() {
    /usr/bin/python3 -c 'import sys; from gi.repository import GLib
print(sys.argv[1] + "/" + GLib.compute_checksum_for_string(GLib.ChecksumType.MD5, GLib.filename_to_uri(sys.argv[2]), -1) + ".png", end="")' \
        "$m/cache/thumbnails/$1" "$2"
}
gone=("$(thumb normal "$picture")" "$(thumb large "$picture")" "$(thumb large "$pdf")"
    "$(thumb fail/gnome-thumbnail-factory "$pdf")")
other=$(thumb normal "$kept")
gdk-pixbuf-thumbnailer -s 128 "$picture" "${gone[0]}" && gdk-pixbuf-thumbnailer -s 256 "$picture" "${gone[1]}" &&
    evince-thumbnailer -s 256 "$pdf" "${gone[2]}" && cp "${gone[2]}" "${gone[3]}" &&
    gdk-pixbuf-thumbnailer -s 128 "$kept" "$other" || { echo "FAIL: the thumbnailers did not run"; exit 1; }
for t in "${gone[@]}" "$other"; do
    [ "$(head -c 8 "$t" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "FAIL: $t is no PNG"; exit 1; }
done
cp "$other" "$work/other.png"
# 64 bytes from the middle of each thumbnail, as hex, to look for on the image afterwards.
samples=()
for t in "${gone[@]}"; do
    size=$(stat -c %s "$t")
    samples+=("$(tail -c +$((size / 2)) "$t" | head -c 64 | od -An -tx1 | tr -d ' \n')")
done
/usr/bin/python3 "$recent" add "${others[0]}" "$picture" "${others[1]}" "$pdf" "${others[2]}" 2>"$work/gtk.log" ||
    { cat "$work/gtk.log"; problem "GTK did not write its recent list"; }
list=$m/data/recently-used.xbel
header_before=$(sed -n '1,/<bookmark /p' "$list" | head -n -1)
grep -q 'holiday%20photo.png' "$list" || problem "the list does not name the picture"
grep -q 'scan%20%231%3Bx.pdf' "$list" || problem "the list does not name the PDF"

(
    cd "$m/install" || exit 99
    timeout -k 5 90 "$vanexa" -vnxa "$picture" -vnxa "$pdf"
) >"$work/output" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { problem "vanexa exited with $rc (124: it did not end by itself)"; cat "$work/output"; }
for f in "$picture" "$pdf" "${gone[@]}"; do
    [ -e "$f" ] && problem "$f is still there"
done
cmp -s "$other" "$work/other.png" || problem "another file's thumbnail changed"
for f in "$kept" "${others[@]}"; do [ -e "$f" ] || problem "$f is gone"; done
grep -q 'holiday%20photo.png\|scan%20' "$list" && problem "the list still names a shredded file"
[ "$(sed -n '1,/<bookmark /p' "$list" | head -n -1)" = "$header_before" ] || problem "the list's header changed"
listed=$(/usr/bin/python3 "$recent" list 2>/dev/null | sort)
expected=$(printf '%s\n' "${others[@]}" | sort)
[ "$listed" = "$expected" ] || problem "GTK reads back: $listed"
[ "$(ls -A "$m/data")" = "recently-used.xbel" ] || problem "left in the data folder: $(ls -A "$m/data")"

umount "$m" || problem "cannot unmount the image"
on_image() {
    /usr/bin/python3 -c 'import sys
sys.exit(0 if bytes.fromhex(sys.argv[2]) in open(sys.argv[1], "rb").read() else 1)' "$work/image" "$1"
}
for i in "${!samples[@]}"; do
    on_image "${samples[$i]}" && problem "bytes of ${gone[$i]} are still on the image"
done
grep -q 'holiday%20photo' "$work/image" && problem "the old list's entry is still on the image"
echo "traces: rc=$rc, ${#gone[@]} thumbnails, failures=$failures"
[ "$failures" -eq 0 ]
