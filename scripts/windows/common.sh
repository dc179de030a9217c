# Shared by the scripts of scripts/windows (sourced, not run): where the Windows build keeps
# what it makes outside the checkout, the Debian packages it needs, Debian source packages
# fetched without touching the machine's APT configuration, and wine set up for our programs.

windows_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_root=$(cd "$windows_scripts/../.." && pwd)

# Sources, the cross-built libraries, the unpacked Qt and wine's own folder: built once per
# machine and shared by every checkout, never inside the repository.
windows_cache=${ORVANEL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanel-windows}
# The Qt for Windows: kept beside the checkout (see its README), else the one
# scripts/windows/build-qt made on this machine.
if [[ -n ${ORVANEL_WINDOWS_QT_ARCHIVE:-} ]]; then
    windows_qt_archive_folder=$ORVANEL_WINDOWS_QT_ARCHIVE
elif [[ -f $source_root/../shared/windows/SHA256SUMS ]]; then
    windows_qt_archive_folder=$(cd "$source_root/../shared/windows" && pwd)
else
    windows_qt_archive_folder=$windows_cache/qt-archive
fi
windows_qt_archive_name=qt6-base-6.4.2-mingw-w64-x86_64.tar.xz

mingw_host=x86_64-w64-mingw32
mingw_root=/usr/$mingw_host
mingw_gcc_lib=/usr/lib/gcc/$mingw_host/12-posix

# python3-openpyxl and poppler-utils: the checks of what the Windows programs write
# (same-results, installer-test) read the workbooks with openpyxl and the PDFs with
# pdftotext.
windows_pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
              wine64 nsis cmake ninja-build pkgconf make dpkg-dev
              qt6-base-dev qt6-base-dev-tools xz-utils patch icoutils
              fonts-lohit-telu fonts-crosextra-carlito fonts-liberation2 fonts-comic-neue
              python3-openpyxl poppler-utils)

# Installs the Debian packages given, only those that are missing (as scripts/install-deps).
windows_install() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# The Debian build whose answers the Windows programs are compared with (build-ci, as CI
# makes it): its orvanel-cli and .xls reader are built when missing (a Release build, as
# CI's), so the comparisons also run on a checkout that has only the Windows build. Prints
# the build folder.
windows_debian_build() {
    local build=$1
    if [[ ! -x $build/orvanel-cli || ! -x $build/orvanel-xls-read ]]; then
        echo "Building the Debian orvanel-cli in $build to compare with" >&2
        "$source_root/scripts/install-deps" >&2
        if [[ ! -f $build/CMakeCache.txt ]]; then
            cmake -S "$source_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
        fi
        cmake --build "$build" -j "${ORVANEL_JOBS:-2}" --target orvanel_cli orvanel_xls_read >&2
    fi
    realpath "$build"
}

# Fetches and unpacks Debian 12's source package NAME (Debian's patches applied) into
# DEST/NAME-VERSION and prints that folder. A private APT configuration in the cache names
# the archive's deb-src lines; the machine's own /etc/apt is left as it is.
debian_source() {
    local name=$1 dest=$2
    local apt=$windows_cache/apt
    if [[ ! -f $apt/apt.conf ]]; then
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
        local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
        cat >"$apt/apt.conf.new" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "/dev/null";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
EOF
        apt-get -c "$apt/apt.conf.new" -qq update >&2
        mv "$apt/apt.conf.new" "$apt/apt.conf"
    fi
    mkdir -p "$dest"
    local found
    found=$(find "$dest" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)
    if [[ -z $found ]]; then
        (cd "$dest" && apt-get -c "$apt/apt.conf" -qq source "$name" >"$name.log" 2>&1) ||
            { cat "$dest/$name.log" >&2; return 1; }
        found=$(find "$dest" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)
    fi
    [[ -n $found ]] || { echo "The Debian source of $name could not be had" >&2; return 1; }
    echo "$found"
}

# Checks the Qt archive against its checksum and unpacks it once into the cache; prints the
# Qt prefix, or nothing (and returns 1) when the archive is not there.
windows_qt_prefix() {
    local archive=$windows_qt_archive_folder/$windows_qt_archive_name
    [[ -f $archive ]] || return 1
    local sum
    sum=$(cd "$windows_qt_archive_folder" && grep " $windows_qt_archive_name\$" SHA256SUMS |
          cut -d' ' -f1)
    local unpacked=$windows_cache/qt-${sum:0:12}
    if [[ ! -f $unpacked/qt6-mingw/lib/cmake/Qt6/Qt6Config.cmake ]]; then
        (cd "$windows_qt_archive_folder" && sha256sum --quiet -c SHA256SUMS) >&2 ||
            { echo "$archive does not match its SHA256SUMS" >&2; return 1; }
        rm -rf "$unpacked"
        mkdir -p "$unpacked"
        tar -xJf "$archive" -C "$unpacked"
    fi
    echo "$unpacked/qt6-mingw"
}

# The prefix of the cross-built libraries (scripts/windows/build-deps), named after the
# script and its patches so that a change of either builds them anew.
windows_deps_prefix() {
    local key
    key=$(cat "$windows_scripts/build-deps" "$windows_scripts"/deps/* \
              "$source_root/cmake/windows/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)
    echo "$windows_cache/deps-$key"
}

# wine as our programs need it: its own prefix in the cache, no debug chatter, no display
# unless one is given, and the folders of the DLLs the programs load on its search path.
windows_wine_env() {
    export WINEPREFIX=${WINEPREFIX:-$windows_cache/wine}
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    local qt
    qt=$(windows_qt_prefix) || qt=
    local dirs=("$mingw_gcc_lib" "$mingw_root/lib")
    [[ -n $qt ]] && dirs=("$qt/bin" "${dirs[@]}")
    local path="" dir
    for dir in "${dirs[@]}"; do
        path+="${path:+;}Z:${dir//\//\\}"
    done
    export WINEPATH=$path
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        mkdir -p "$WINEPREFIX"
        /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver64 -w 2>/dev/null || true
    fi
    # wine links the user's Documents and other folders to the Linux home; here they are
    # folders of the prefix, so a test's data folder stays inside it.
    local link
    for link in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
        if [[ -L $link ]]; then
            rm "$link"
            mkdir -p "$link"
        fi
    done
}

# A persistent wineserver for our prefix, so that each program starts in a fraction of a
# second and wine's own background processes, started here with their output sent nowhere,
# never hold the output pipe of a caller (ctest waits for that pipe to close). Returns 0
# when this call started the server, 1 when one was running already.
windows_wine_server_start() {
    windows_wine_env
    if /usr/lib/wine/wineserver64 -k0 2>/dev/null; then
        return 1
    fi
    /usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
    return 0
}

# Ends the wineserver of our prefix with every program of it.
windows_wine_server_stop() {
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
}
