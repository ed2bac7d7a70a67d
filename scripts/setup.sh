#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumivane need.
# Only missing packages are installed; an up-to-date machine is left alone.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
    libpugixml-dev libzip-dev libdeflate-dev zlib1g-dev
    googletest libgtest-dev libbenchmark-dev
    openjdk-17-jdk-headless
    aapt zipalign apksigner libapksig-java adb android-framework-res libsmali-java dexdump
    enjarify libkxml2-java
    xvfb xauth imagemagick zip libx11-dev
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
