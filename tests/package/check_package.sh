#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it as an operator would meet it:
# its control fields, its contents, the unpacked program's --version, --help and a first
# batch run that makes the operator's installation, the desktop entry, the AppStream
# metadata, the manual page and lintian.
#   check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "ÉCHEC: $*" >&2
  failures=$((failures + 1))
}

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb="$work/out/nuvek919_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out" >&2; echo "ÉCHEC: pas de $deb" >&2; exit 1; }

# Control fields: the libraries come from the binary, the description is in both languages.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nuvek919 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
for dep in libqt6widgets6 libqt6network6 libqt6printsupport6 liberfa1 libstdc++6 \
           fonts-dejavu-core fonts-liberation qt6-qpa-plugins; do
  field Depends | grep -q "\b$dep\b" || fail "Depends sans $dep: $(field Depends)"
done
field Recommends | grep -q libhamlib-utils || fail "Recommends: $(field Recommends)"
field Description | grep -q "satellite tracking for radio amateurs" || fail "description anglaise"
field Description | grep -q "suivi de satellites" || fail "description française"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/nuvek919 \
            usr/share/nuvek919/nuvek/nuvek939rt601.cfg \
            usr/share/nuvek919/nuvek/data/station91.dat \
            usr/share/nuvek919/nuvek/elements/satnom1.DAT \
            usr/share/nuvek919/nuvek/elements/transpon1.dat \
            usr/share/nuvek919/nuvek/cartes/cartgra0 \
            usr/share/applications/org.nuvek919.nuvek919.desktop \
            usr/share/metainfo/org.nuvek919.nuvek919.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/nuvek919.svg \
            usr/share/man/man1/nuvek919.1.gz \
            usr/share/doc/nuvek919/copyright \
            usr/share/doc/nuvek919/changelog.gz \
            usr/share/doc/nuvek919/nuvek041.txt \
            usr/share/doc/nuvek919/nuvek043.txt; do
  [ -f "$root/$file" ] || fail "fichier absent: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/nuvek919.png"
  [ -f "$png" ] || { fail "icône absente: $size"; continue; }
  # PNG width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || fail "icône $size de $dims"
done
[ -x "$root/usr/bin/nuvek919" ] || fail "programme non exécutable"
! readelf -S "$root/usr/bin/nuvek919" | grep -q debug_info || fail "programme non dépouillé"

program="$root/usr/bin/nuvek919"
[ "$("$program" --version)" = "nuvek919 $version" ] || fail "--version: $("$program" --version)"
help=$("$program" --help) || fail "--help: code de sortie $?"
for option in --root --batch --mode --dir --picture --phases --moon --update --source; do
  grep -q -- "$option" <<< "$help" || fail "--help sans $option"
done

# First start of the unpacked program: it makes the installation from its own share/.
export NUVEK_HOME="$work/home"
out=$(TZ=Asia/Kolkata HOME=/nonexistent "$program" --batch --mode 5 --start "2026-08-20 06:00") ||
  fail "--batch --mode 5: code de sortie $?"
grep -q "^ Iss      Apparition 20/08/26 06h07m47" <<< "$out" || fail "--batch --mode 5: $out"
[ -f "$NUVEK_HOME/nuvek/nuvek939rt601.cfg" ] || fail "installation non faite"
[ -d "$NUVEK_HOME/nuvek/reserve" ] || fail "répertoire RESERVE non fait"
head -n 1 "$NUVEK_HOME/nuvek/data/station91.dat" | grep -q ',"-5.5",' ||
  fail "décalage horaire: $(head -n 1 "$NUVEK_HOME/nuvek/data/station91.dat")"
# A later start never overwrites the operator's files.
echo "liste de l'opérateur" > "$NUVEK_HOME/nuvek/data/satlist1A.dat"
"$program" --batch --mode 5 --start "2026-08-20 06:00" > /dev/null || true
[ "$(cat "$NUVEK_HOME/nuvek/data/satlist1A.dat")" = "liste de l'opérateur" ] ||
  fail "installation de l'opérateur écrasée"

desktop="$root/usr/share/applications/org.nuvek919.nuvek919.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=nuvek919" "$desktop" || fail "Exec du fichier desktop"
grep -qx "Icon=nuvek919" "$desktop" || fail "Icon du fichier desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.nuvek919.nuvek919.metainfo.xml" ||
  fail "appstreamcli validate"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$root/usr/share/man/man1/nuvek919.1.gz" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "page de manuel: $warnings"

errors=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep "^E:" || true)
[ -z "$errors" ] || fail "lintian: $errors"

[ $failures = 0 ] || exit 1
echo "paquet $(basename "$deb") vérifié"
