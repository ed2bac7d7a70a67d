#!/usr/bin/env bash
# Regenerates the application template (resources/Resources/LiveWallpaper/) from the sources in
# this folder. Needs Debian's aapt, android-framework-res, smali and python3; the program's build
# does not run this: the generated folder is checked in.
#
# Usage: template/generate.sh [OUTPUT_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(dirname "$here")/resources/Resources/LiveWallpaper}

# The 11-byte template key; src/publish/uAppResource.cpp holds the same bytes.
key=4c762174336d506c406b39

# String indices and the version code's byte offset that the publisher relies on.
manifest_layout=(
    --pin manifest/package=13
    --pin manifest/android:versionName=14
    --pin application/android:label=19
    --pin service/android:label=21
    --int-at manifest/android:versionCode=1204
)

framework=$(dpkg -L android-framework-res | grep '/framework-res\.apk$' | head -n 1)
[[ -f "$framework" ]] || { echo "android-framework-res is not installed" >&2; exit 1; }
for tool in aapt smali python3 unzip zip; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/app"

echo "Compiling resources"
aapt package -f -M "$here/AndroidManifest.xml" -S "$here/res" -I "$framework" -F "$work/res.apk"
(cd "$work/app" && unzip -q ../res.apk)
python3 "$here/fix_resource_paths.py" "$work/app"

echo "Compiling the manifest"
{ aapt dump resources "$framework"; aapt dump resources "$work/res.apk"; } >"$work/ids.txt"
python3 "$here/compile_manifest.py" "$here/AndroidManifest.xml" "$work/app/AndroidManifest.xml" \
    --ids "$work/ids.txt" "${manifest_layout[@]}"

echo "Assembling the code"
smali assemble --api 15 -o "$work/classes.dex" "$here/smali"
digest=$(python3 "$here/rc4.py" "$key" "$work/classes.dex" "$work/app/classes_reg.dex")

mkdir -p "$work/app/assets"
cp -R "$here/assets/." "$work/app/assets/"

echo "Checking the result as a package"
cp -R "$work/app" "$work/check"
rm "$work/check/classes_reg.dex"
cp "$work/classes.dex" "$work/check/classes.dex"
(cd "$work/check" && zip -qr ../check.apk .)
aapt dump badging "$work/check.apk" | grep -E "^(package|application-label|provides-component)"
if command -v dexdump >/dev/null; then
    dexdump "$work/check/classes.dex" | grep "Class descriptor"
fi

rm -rf "$out"
mkdir -p "$out"
cp -R "$work/app/." "$out/"
echo "Template written to $out"
echo "MD5 of classes_reg.dex: $digest"
if ! grep -q "$digest" "$here/../src/publish/uAppResource.cpp" 2>/dev/null; then
    echo "warning: src/publish/uAppResource.cpp does not hold this digest yet" >&2
fi
