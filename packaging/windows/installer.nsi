; The installer of Vt2 Save Mixer for Windows (makensis; packaging/windows/CMakeLists.txt passes
; VERSION, VERSION4, STAGE, UNINSTALL_LIST, ICON and OUTFILE).
; For the current user only, without administrator rights: the program goes to
; %LOCALAPPDATA%\Programs\Vt2 Save Mixer, its entries to HKEY_CURRENT_USER. A Start menu entry,
; an entry in "Apps and features" with the uninstaller, and "Open with" for .reg and .bin files,
; never their default program: a double click on a .reg file stays Windows' own merge.
; Silent: setup.exe /S [/D=<folder>], uninstall.exe /S.
; A 64-bit installer for a 64-bit program (it also runs where Wine has no 32-bit part).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
; Fast to make (the test command makes it each run); lzma would be a quarter smaller.
SetCompressor zlib

!define PRODUCT "Vt2 Save Mixer"
!define EXE "vt2-save-mixer.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vt2SaveMixer"
!define APP_KEY "Software\Classes\Applications\${EXE}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "Vt2 Save Mixer developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 the Vt2 Save Mixer developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Vt2 Save Mixer"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; "Apps and features"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vt2 Save Mixer developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; "Open with": the program as an application that opens .reg and .bin files, listed in each
  ; type's "Open with" list. The types' own default (the unnamed value of .reg and .bin) is
  ; never written.
  WriteRegStr HKCU "${APP_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "${APP_KEY}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${APP_KEY}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr HKCU "${APP_KEY}\SupportedTypes" ".reg" ""
  WriteRegStr HKCU "${APP_KEY}\SupportedTypes" ".bin" ""
  WriteRegStr HKCU "Software\Classes\.reg\OpenWithList\${EXE}" "" ""
  WriteRegStr HKCU "Software\Classes\.bin\OpenWithList\${EXE}" "" ""
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Exactly the files the installer put there; the folders only when nothing else is left in
  ; them. The player's own files (backups in %APPDATA%, settings) are not touched.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The per-user programs folder too, when the installer made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${APP_KEY}"
  DeleteRegKey HKCU "Software\Classes\.reg\OpenWithList\${EXE}"
  DeleteRegKey HKCU "Software\Classes\.bin\OpenWithList\${EXE}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.reg\OpenWithList"
  DeleteRegKey /ifempty HKCU "Software\Classes\.bin\OpenWithList"
  DeleteRegKey /ifempty HKCU "Software\Classes\.reg"
  DeleteRegKey /ifempty HKCU "Software\Classes\.bin"
SectionEnd
