#!/usr/bin/env bash
# Compiles manifest.xml into the two fixtures: utf16/AndroidManifest.xml as aapt compiles a
# manifest (UTF-16 string pool) and utf8/AndroidManifest.xml as aapt2 compiles an XML resource
# (UTF-8 string pool). Run from this folder; the results are committed.
set -euo pipefail
framework=/usr/share/android-framework-res/framework-res.apk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p utf16 utf8 "$work/res/xml" "$work/flat" "$work/utf16"
cp manifest.xml "$work/utf16/AndroidManifest.xml"
aapt package -f -M "$work/utf16/AndroidManifest.xml" -I "$framework" -F "$work/utf16.apk"
unzip -p "$work/utf16.apk" AndroidManifest.xml > utf16/AndroidManifest.xml

cp manifest.xml "$work/res/xml/manifest.xml"
printf '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="x.y"/>' \
    > "$work/AndroidManifest.xml"
aapt2 compile -o "$work/flat" "$work/res/xml/manifest.xml"
aapt2 link --manifest "$work/AndroidManifest.xml" -I "$framework" -o "$work/utf8.apk" \
    "$work"/flat/*.flat
# The newest version of the file holds every attribute.
unzip -p "$work/utf8.apk" res/xml-v4/manifest.xml > utf8/AndroidManifest.xml
