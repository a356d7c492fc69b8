# Shared by the Windows scripts (sourced): where the MinGW Qt, the Windows build
# and the Wine prefix live, and the folders the Windows DLLs come from.
korvo_repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
korvo_qt_mingw="${KORVO_QT_MINGW:-$HOME/.cache/korvo/qt-mingw}"
korvo_win_build="${KORVO_WINDOWS_BUILD:-$korvo_repo/build/windows}"
# The DLLs a program may need: Qt's, then the MinGW runtime (posix thread flavour)
# and the MinGW packages' (zlib, libgcrypt).
korvo_gcc_dll_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll 2>/dev/null || echo /nonexistent/x)")"
korvo_dll_dirs=("$korvo_qt_mingw/bin" "$korvo_gcc_dll_dir" /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin)
korvo_have_qt_mingw() { [ -f "$korvo_qt_mingw/lib/cmake/Qt6/qt.toolchain.cmake" ]; }
# Wine: Debian's wine64 puts its programs under /usr/lib/wine, off the PATH.
korvo_wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
korvo_wineserver=$(command -v wineserver || echo "$(dirname "$korvo_wine")/wineserver")
