#!/usr/bin/env bash
# The Debian package as a clerk's machine gets it: made by CPack from this build, unpacked
# with dpkg-deb into a temporary root, its files in their places, its orvanel-cli run from
# there on the sample case (templates from share/orvanel-increments, DATA.xlsx made in the
# documents folder of a fresh home) and on an older .xls record file (through the .xls
# reader the package carries), and lintian reporting no errors.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/made" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
debs=("$work"/made/orvanel-increments_*_amd64.deb)
[[ -f ${debs[0]} ]] || fail "no orvanel-increments_<version>_amd64.deb was made"
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root"
root=$work/root

for file in usr/bin/orvanel usr/bin/orvanel-cli usr/bin/orvanel-xls-read \
    usr/share/orvanel-increments/OrvanelWS.xlsx usr/share/orvanel-increments/paybill.xlsx \
    usr/share/orvanel-increments/DATA.xlsx \
    usr/share/applications/org.orvanel.Increments.desktop \
    usr/share/metainfo/org.orvanel.Increments.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.orvanel.Increments.svg \
    usr/share/icons/hicolor/48x48/apps/org.orvanel.Increments.png \
    usr/share/orvanel-increments/guide/index.html usr/share/orvanel-increments/guide/images/case.png \
    usr/share/man/man1/orvanel-cli.1.gz usr/share/man/man1/orvanel-xls-read.1.gz \
    usr/share/doc/orvanel-increments/copyright; do
    [[ -f $root/$file ]] || fail "$file is not in the package"
done
# orvanel-cli's modules, in the package's own folder of libraries (the case call and the
# store listing below load them from there).
for module in orvanel-cli-painting.so orvanel-cli-folders.so; do
    [[ -n $(find "$root/usr/lib" -path "*/orvanel-increments/$module" 2>/dev/null) ]] ||
        fail "orvanel-cli's $module is not in usr/lib/.../orvanel-increments"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libxlsxwriter libfreexl fonts-lohit-telu fonts-liberation2; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

# A fresh home: the installed program keeps its data in the documents folder.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config
unset XDG_DOCUMENTS_DIR
mkdir -p "$HOME"
cli=$root/usr/bin/orvanel-cli
"$cli" compute "$source/samples/case.json" >"$work/compute.json" ||
    fail "the unpacked orvanel-cli compute failed"
"$build/orvanel-cli" compute "$source/samples/case.json" >"$work/compute-build.json"
cmp -s "$work/compute.json" "$work/compute-build.json" ||
    fail "the unpacked orvanel-cli computes otherwise than the build's"
"$cli" case "$source/samples/case.json" --out "$work/papers" >"$work/case.json" ||
    fail "the unpacked orvanel-cli case failed"
grep -q '"record"' "$work/case.json" || fail "case printed no record"
ls "$work"/papers/*.pdf "$work"/papers/*.xlsx >/dev/null || fail "case wrote no papers"
[[ -f "$HOME/Documents/Orvanel Increments/DATA.xlsx" ]] ||
    fail "the case was not stored in ~/Documents/Orvanel Increments/DATA.xlsx"
[[ ! -e $root/usr/bin/DATA.xlsx ]] || fail "the installed program wrote into its own folder"
"$cli" store list >"$work/list.json" || fail "the unpacked orvanel-cli store list failed"
grep -q '"EMPNAME"' "$work/list.json" || fail "store list did not find the stored case"

# An earlier DATA.xls brought in, as the first start offers: the package's own .xls reader.
mkdir -p "$work/old"
"$cli" store import "$source/tests/data/legacy-dates-formulas.xls" --data-dir "$work/old" \
    >"$work/import.json" 2>"$work/import.err" ||
    fail "the unpacked orvanel-cli could not import an .xls: $(cat "$work/import.err")"
grep -q '"imported": 2' "$work/import.json" ||
    fail "the import brought in otherwise than 2 records: $(cat "$work/import.json")"

if command -v lintian >/dev/null; then
    # Run as root here: lintian refuses that unless told.
    lintian --allow-root --fail-on error "$deb" || fail "lintian reports errors"
else
    echo "lintian is not installed: the package was not checked by it"
fi
echo "package ok: $(basename "$deb")"
