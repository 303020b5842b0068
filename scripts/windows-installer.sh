#!/usr/bin/env bash
# The Windows installer and the portable zip from a Windows build (made by
# scripts/windows.sh, which calls this with --installer):
#   scripts/windows-installer.sh BUILD     -> BUILD/dist/Tessarin-<version>-windows-x64-setup.exe
#                                             BUILD/dist/Tessarin-<version>-windows-x64-portable.zip
# The programs are stripped; the help file sits beside them, where the help
# window looks first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "$1" && pwd)
VERSION=$(sed -n 's/^project(Tessarin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DIST=$BUILD/dist
NAME=Tessarin-$VERSION-windows-x64
STAGE=$DIST/$NAME
rm -rf "$DIST" && mkdir -p "$STAGE"
for exe in src/app/tessarin.exe src/cli/tessarin-cli.exe; do
  x86_64-w64-mingw32-strip -o "$STAGE/$(basename "$exe")" "$BUILD/$exe"
done
cp data/TESSARIN.HLP "$STAGE/"
# Notepad of old Windows wants CR LF.
sed 's/$/\r/' LICENSE >"$STAGE/LICENSE.txt"
cp "$BUILD/windows/tessarin.ico" "$DIST/tessarin.ico"

# Portable: the same files in a zip, run from wherever it is unpacked.
(cd "$DIST" && TZ=UTC zip -q -X -r "$NAME-portable.zip" "$NAME")

SIZE_KB=$(du -sk "$STAGE" | cut -f1)
cp "$DIST/tessarin.ico" "$STAGE/tessarin.ico"
makensis -V2 -DVERSION="$VERSION" -DSTAGE="$STAGE" -DSIZE_KB="$SIZE_KB" \
  -DOUTFILE="$DIST/$NAME-setup.exe" data/windows/installer.nsi >"$DIST/makensis.log" 2>&1 ||
  { cat "$DIST/makensis.log"; exit 1; }
rm "$STAGE/tessarin.ico"
ls -l "$DIST/$NAME-setup.exe" "$DIST/$NAME-portable.zip" | awk '{print $5, $9}'
