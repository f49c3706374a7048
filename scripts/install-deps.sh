#!/usr/bin/env bash
# Installs, from Debian's packages, every library and tool citybus builds, runs and tests with.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config make
  # the .deb (make package): dpkg-shlibdeps finds the runtime packages, CPack needs file
  dpkg-dev file
  # window, input, sound, text, images
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  # OpenGL loading and maths
  libepoxy-dev libglm-dev libgl1-mesa-dri
  # physics, saved store, HTTP, JSON
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  # tests, benchmarks, loopback servers, fuzzing (clang's libFuzzer)
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev clang libclang-rt-14-dev
  # the format check (scripts/check-format.sh)
  clang-format
  # screenshots and display-less runs of the window
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
