# Shared by ./run and ./run-tests: installs what is missing and builds. Sourced from the root.

step() { printf '\n\033[1m== %s\033[0m\n' "$*"; }
fail() { printf 'tesslo: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    command -v sudo >/dev/null || fail "packages are missing and there is no sudo; as root: $*"
    sudo "$@"
  fi
}

install_packages() {
  command -v dpkg-query >/dev/null || fail "the set-up needs Debian 12; see packages.txt"
  local missing=() package
  for package in $(sed 's/#.*//' packages.txt); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
      missing+=("$package")
  done
  # Node.js is often installed apart from the package manager; any npm will do.
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -gt 0 ] || return 0
  step "Installing ${#missing[@]} packages"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_pictures() {
  [ node_modules/.package-lock.json -nt package-lock.json ] && return 0
  step "Installing the picture set"
  npm ci --ignore-scripts --no-audit --no-fund
}

set_up() {
  install_packages
  install_pictures
}

# build PRESET
build() {
  step "Building ($1)"
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1"
  cmake --build --preset "$1"
}
