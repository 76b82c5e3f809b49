# Shared steps of scripts/test, scripts/run and the benchmarks.

# wine32:i386 runs the 32-bit programs that ship; wine64 the x86_64 copies of the test tree.
packages=(cmake make g++ clang libclang-rt-14-dev g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64
          wine32:i386 xvfb xauth googletest zlib1g-dev libz-mingw-w64-dev zip sox)
wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64
# Every wine run gets a UTF-8 locale: without one wine cannot name a file outside ASCII.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Commands run when the script ends, however it ends.
cleanups=()
on_exit() {
    cleanups+=("$1")
    trap 'for c in "${cleanups[@]}"; do eval "$c"; done' EXIT
    # A signal ends the script through its exit, so that the cleanups run then too.
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # The 32-bit wine comes from the i386 architecture, which apt must know before its update.
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ||
        { echo "cannot add the i386 architecture" >&2; exit 1; }
    apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >/dev/null || { echo "package install failed" >&2; exit 1; }
}

# The CMake options of each tree, the same whichever script builds it.
tree_options() {
    local -n tree_opts=$2
    case $1 in
        native) tree_opts=(-DZEMBLY_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
        win64) tree_opts=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
        win32) tree_opts=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    esac
}

# build_tree NAME [TARGET...]: configures build/NAME (again, so that new folders and targets are
# known), then builds the targets named, or all.
build_tree() {
    local name=$1 dir="$root/build/$1" options=() targets=()
    shift
    for t in "$@"; do targets+=(--target "$t"); done
    tree_options "$name" options
    echo "== building $name${*:+ ($*)}"
    mkdir -p "$root/build"
    [ -f "$dir/CMakeCache.txt" ] && options=()
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug "${options[@]}" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; echo "configure of $name failed" >&2; return 1; }
    cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >"$dir.build.log" 2>&1 ||
        { grep -E -B2 -A8 'error|Error' "$dir.build.log" | head -150; echo "build of $name failed" >&2; return 1; }
}

# wine_of TREE: the wine loader of a Windows tree's width (win32 or win64).
wine_of() { if [ "$1" = win32 ]; then echo "$wine32"; else echo "$wine64"; fi; }

# prepare_wine DIR TREE [managed]: a wine prefix of the tree's width and a home inside DIR,
# started once with its output redirected so that the wineserver it leaves running holds no pipe
# of ours open. "managed" lets the desktop's window manager frame the windows (a user's display);
# without it there is none. Sets `wine` to the loader to run programs with.
prepare_wine() {
    local dir=$1 managed=N
    wine=$(wine_of "$2")
    [ "${3:-}" = managed ] && managed=Y
    export WINEPREFIX="$dir/wineprefix" HOME="$dir/home" WINEDEBUG=-all
    export WINEARCH=$([ "$2" = win32 ] && echo win32 || echo win64)
    # A prefix of the other width (an earlier build's) cannot run these programs: it is remade.
    if [ -f "$WINEPREFIX/system.reg" ] && ! grep -qx "#arch=$WINEARCH" "$WINEPREFIX/system.reg"; then
        rm -rf "$WINEPREFIX"
    fi
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
    # A home with a recycle bin, as a desktop user's has: wine deletes to it only when it exists.
    mkdir -p "$HOME/.local/share/Trash/files" "$HOME/.local/share/Trash/info"
    # One server for the whole run, started apart from ctest so that it holds none of its pipes.
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    "$wine" wineboot </dev/null >/dev/null 2>&1
    # With no window manager on the test display, managed windows make wine wait for one on
    # every hide and destroy.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d $managed /f </dev/null >/dev/null 2>&1
    on_exit "WINEPREFIX='$WINEPREFIX' /usr/lib/wine/wineserver -k >/dev/null 2>&1"
}

xvfb_pid=
# A virtual display of our own: Xvfb picks a number that no other display (of this machine or of
# a root beside it, whose lock files we cannot see) is using.
start_xvfb() {
    local number_file n=
    number_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$number_file" 2>/dev/null &
    xvfb_pid=$!
    on_exit stop_xvfb
    for _ in $(seq 100); do
        n=$(head -1 "$number_file")
        [ -n "$n" ] && break
        sleep 0.1
    done
    rm -f "$number_file"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
}
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; }

# A host path as wine programs name it (the host's root is drive Z:).
wine_path() { local p=${1//\//\\}; echo "Z:$p"; }

# summary LOG... : one closing line over every ctest run.
summary() {
    local passed=0 failed=0 line total bad
    for log in "$@"; do
        line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
        [ -z "$line" ] && { echo "no ctest summary in $log" >&2; failed=$((failed + 1)); continue; }
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    done
    [ $((passed + failed)) -eq 0 ] && failed=1
    echo "$passed passed, $failed failed"
}
