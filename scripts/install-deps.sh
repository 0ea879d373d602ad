#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev
  libjpeg62-turbo-dev libpng-dev libcairo2-dev libgtest-dev libcrypt-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
