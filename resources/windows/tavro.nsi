; The Windows installer, made by scripts/windows.sh with makensis:
;   makensis -DVERSION=<version> -DSTAGE=<portable folder> -DOUTFILE=<setup.exe> tavro.nsi
; It installs the portable folder as an install tree under Program Files:
; bin\ holds the programs with the DLLs, plug-ins and translations beside
; them, share\tavro\ the help and the starter library. The program finds
; share\tavro from bin\ as an installed copy and keeps each user's library in
; "%APPDATA%\Tavro\Tavro.qdb", started from the starter library. Runs silently
; with /S; the uninstaller likewise.

Unicode true
!include "MUI2.nsh"

Name "Tavro ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavro"
InstallDirRegKey HKLM "Software\Tavro" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavro"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

Section "Tavro"
  SetRegView 64
  SetOutPath "$INSTDIR\bin"
  File /r /x "help" /x "Tavro.qdb" "${STAGE}\*.*"
  SetOutPath "$INSTDIR\share\tavro"
  File "${STAGE}\Tavro.qdb"
  File /r "${STAGE}\help"
  ; Help opened from the program looks in the data folder of an installed copy.
  SetOutPath "$INSTDIR\bin"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Tavro"
  CreateShortcut "$SMPROGRAMS\Tavro\Tavro.lnk" "$INSTDIR\bin\tavro.exe"
  CreateShortcut "$SMPROGRAMS\Tavro\卸载 Tavro.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Tavro" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavro ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavro"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\tavro.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there; each user's library in %APPDATA%
; stays, as a user's documents do.
Section "Uninstall"
  SetRegView 64
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tavro\Tavro.lnk"
  Delete "$SMPROGRAMS\Tavro\卸载 Tavro.lnk"
  RMDir "$SMPROGRAMS\Tavro"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Tavro"
SectionEnd
