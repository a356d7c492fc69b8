; The Windows installer of Korvo Driver, made by scripts/windows/build.sh with
; NSIS (makensis) from the folder a user runs the program from:
;
;   makensis -DVERSION=1.0 -DFILES=<files.nsh> -DICON=<korvo.ico> -DLICENSE=<LICENSE.txt>
;            -DPROMPT=<korvo-prompt.cmd> -DOUTFILE=<korvo-1.0-setup.exe> korvo.nsi
;
; FILES (made by build.sh) holds two macros: KorvoInstallFiles, one File line
; per file of the folder, and KorvoRemoveFiles, one Delete per file and one
; RMDir per folder, deepest first. The uninstaller thus removes what the
; installer put there and nothing else: a file the user saved into the
; program's folder keeps the folder. The user's own data (the save copies
; and known-cartridge lists under %LOCALAPPDATA%\korvo) is never touched.
;
; For the current user, without administrator rights: the program goes to
; %LOCALAPPDATA%\Programs\Korvo Driver, the shortcuts to the user's Start menu,
; the uninstall entry to HKCU. /S installs or uninstalls silently; /D=<folder>
; (last on the command line) installs elsewhere.

; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Korvo Driver"
!define PUBLISHER "Korvo Driver developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_KEY "Software\${PRODUCT}"
!define DATA_FOLDER "$LOCALAPPDATA\korvo"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${PRODUCT_KEY}" "InstallDir"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}. Licence: GPL-3.0-or-later."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_LICENSEPAGE_TEXT_TOP "Korvo Driver is free software under the GNU General Public License, version 3 or later."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You need not accept this licence to use the program; it says what you may do when you pass it on."
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed from the folder below. Your save copies and known-cartridge lists in ${DATA_FOLDER} are yours and stay where they are."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Korvo Driver" SecProgram
  SectionIn RO
  !insertmacro KorvoInstallFiles
  SetOutPath "$INSTDIR"
  File "${PROMPT}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcuts start in the user's Documents: the file dialogs open in the
  ; folder the program was started in, and a dump belongs with the user's
  ; files, not among the program's.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\korvo.exe" "" "$INSTDIR\korvo.exe" 0 \
    SW_SHOWNORMAL "" "Dump WonderSwan cartridges and back up or restore their saves"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} command prompt.lnk" "$SYSDIR\cmd.exe" \
    '/k "$INSTDIR\korvo-prompt.cmd"' "$INSTDIR\korvo-cli.exe" 0 SW_SHOWNORMAL "" \
    "A command prompt with korvo-cli on its PATH"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} command prompt.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  !insertmacro KorvoRemoveFiles
  Delete "$INSTDIR\korvo-prompt.cmd"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 +2
    DetailPrint "Kept $INSTDIR: it holds files that ${PRODUCT} did not install."

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${PRODUCT_KEY}"
  DetailPrint "Your save copies and known-cartridge lists in ${DATA_FOLDER} are kept."
SectionEnd
