#!/usr/bin/env bash
# The installer under Wine, in a new prefix of its own: a silent install puts
# the programs, the help and the licence into Program Files with Start-menu
# entries and the Uninstall key; the installed tessarin-cli.exe computes; a
# silent uninstall removes all of it again.
#   installer_check.sh SETUP_EXE PREFIX_FOLDER
set -euo pipefail
SETUP=$1
rm -rf "$2" && mkdir -p "$2"
export WINEPREFIX=$(cd "$2" && pwd) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1
wineserver -w
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarin'
DIR="$WINEPREFIX/drive_c/Program Files/Tessarin"
MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessarin"
fail() { echo "installer check: $*"; wineserver -k 2>/dev/null || true; exit 1; }

wine "$SETUP" /S
wineserver -w
for f in tessarin.exe tessarin-cli.exe TESSARIN.HLP LICENSE.txt Uninstall.exe; do
  [ -f "$DIR/$f" ] || fail "no $f in Program Files\\Tessarin after the install"
done
for l in Tessarin.lnk "Uninstall Tessarin.lnk"; do
  [ -f "$MENU/$l" ] || fail "no Start-menu entry $l"
done
wine reg query "$KEY" /v UninstallString 2>/dev/null | grep -q 'Uninstall.exe' ||
  fail "no Uninstall key"
got=$(printf '4 7\n2 6\n' | wine 'C:\Program Files\Tessarin\tessarin-cli.exe' det)
[ "$got" = 10 ] || fail "the installed tessarin-cli.exe gave det = '$got', not 10"
echo "installer check: silent install into Program Files, Start menu and Uninstall key: passed"

wine 'C:\Program Files\Tessarin\Uninstall.exe' /S
wineserver -w
[ ! -e "$DIR" ] || fail "Program Files\\Tessarin still there after the uninstall: $(ls "$DIR")"
[ ! -e "$MENU" ] || fail "the Start-menu folder is still there after the uninstall"
if wine reg query "$KEY" >/dev/null 2>&1; then fail "the Uninstall key is still there"; fi
echo "installer check: silent uninstall removed the files, the Start menu and the key: passed"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
