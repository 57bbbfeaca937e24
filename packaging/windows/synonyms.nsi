; The Windows installer: per user, no administrator. The game goes into the
; user's own programs folder, its data into the folder `data` beside it; a
; Start-menu entry (and, if chosen, a desktop shortcut) starts it, and so may
; the last page. The pages speak Russian, English where Windows does. The
; uninstaller removes what was installed and leaves the player's results
; (%APPDATA%\Synonyms) alone; while the game runs it removes nothing. /S
; installs and uninstalls silently (with the desktop shortcut).
;
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DOUTFILE=setup.exe -DLISTS=lists.nsh synonyms.nsi
;
; LISTS names the files of the staged folder `lists` (the library of word
; lists): a macro InstallLists of File lines and a macro UninstallLists of
; Delete lines (scripts/windows_package.sh writes it).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Синонимы"
!define PUBLISHER "The Synonyms developers"
!include "${LISTS}"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Synonyms"

Name "${NAME}"
BrandingText "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Synonyms"
InstallDirRegKey HKCU "Software\Synonyms" "InstallDir"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Synonyms"
VIAddVersionKey /LANG=1049 "FileDescription" "Synonyms: a word game for learning German synonyms"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${STAGE}/synonyms.ico"
!define MUI_UNICON "${STAGE}/synonyms.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartGame)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for every Windows that speaks neither.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString StartGame ${LANG_RUSSIAN} "Запустить игру"
LangString StartGame ${LANG_ENGLISH} "Start the game"
LangString GameSection ${LANG_RUSSIAN} "Игра"
LangString GameSection ${LANG_ENGLISH} "The game"
LangString DesktopSection ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString DesktopSection ${LANG_ENGLISH} "A shortcut on the desktop"
LangString GameRunning ${LANG_RUSSIAN} "Игра «${NAME}» запущена. Закройте её (F10) и нажмите «Повтор»."
LangString GameRunning ${LANG_ENGLISH} "The game ${NAME} is running. End it (F10), then choose Retry."
LangString GameStillRunning ${LANG_RUSSIAN} "Игра запущена: ничего не изменено."
LangString GameStillRunning ${LANG_ENGLISH} "The game is running: nothing was changed."

; Waits until the installed game is not running, asking the player to end
; it: a running program cannot be opened for writing. Gives up (and, silent,
; at once) with nothing changed.
!macro WaitForGameToEnd
  ${If} ${FileExists} "$INSTDIR\synonyms.exe"
    ${Do}
      ClearErrors
      FileOpen $0 "$INSTDIR\synonyms.exe" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY +2
      Abort "$(GameStillRunning)"
    ${Loop}
  ${EndIf}
!macroend

Function StartGame
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\synonyms.exe"'
FunctionEnd

Section "$(GameSection)" GameSection
  SectionIn RO
  SetShellVarContext current
  !insertmacro WaitForGameToEnd
  SetOutPath "$INSTDIR"
  File "${STAGE}/synonyms.exe"
  File "${STAGE}/synonyms-replay.exe"
  File "${STAGE}/synonyms-wordlist.exe"
  File "${STAGE}/synonyms.ico"
  File "${STAGE}/LICENSE.txt"
  File "${STAGE}/README-Windows.txt"
  File "${STAGE}/PLAYING.txt"
  File "${STAGE}/THIRD-PARTY-NOTICES.txt"
  SetOutPath "$INSTDIR\data"
  File "${STAGE}/SYN_N_R.LET"
  File "${STAGE}/*.Pic"
  SetOutPath "$INSTDIR\data\lists"
  !insertmacro InstallLists
  ; The Start menu's entry starts the game in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\synonyms.exe" "" "$INSTDIR\synonyms.ico"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\Synonyms" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\synonyms.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the installed folder takes, in KiB, as Settings shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "$(DesktopSection)" DesktopSection
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\synonyms.exe" "" "$INSTDIR\synonyms.ico"
SectionEnd

; Only the installed files go: the player's results in %APPDATA%\Synonyms
; and the window's settings in %LOCALAPPDATA%\Synonyms stay. Nothing goes
; while the game runs (the running program could not be removed).
Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitForGameToEnd
  ClearErrors
  Delete "$INSTDIR\synonyms.exe"
  ${If} ${Errors}
    Abort "$(GameStillRunning)"
  ${EndIf}
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  Delete "$INSTDIR\data\SYN_N_R.LET"
  Delete "$INSTDIR\data\*.Pic"
  !insertmacro UninstallLists
  RMDir "$INSTDIR\data\lists"
  RMDir "$INSTDIR\data"
  Delete "$INSTDIR\synonyms-replay.exe"
  Delete "$INSTDIR\synonyms-wordlist.exe"
  Delete "$INSTDIR\synonyms.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README-Windows.txt"
  Delete "$INSTDIR\PLAYING.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  ; What earlier versions installed.
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Synonyms"
SectionEnd
