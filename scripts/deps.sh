#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev libicu-dev pkg-config
          python3 python3-fonttools unicode-data libfribidi-dev libfribidi-bin libharfbuzz-bin fonts-noto-core
          g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool xclip imagemagick nsis
          ttfautohint fonts-dejavu-core fonts-sil-scheherazade fonts-sil-lateef fonts-sil-harmattan)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
