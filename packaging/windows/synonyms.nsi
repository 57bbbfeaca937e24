; The Windows installer: per user, no administrator. The game goes into the
; user's own programs folder, its data into the folder `data` beside it; a
; Start-menu entry starts it. The uninstaller removes what was installed and
; leaves the player's results (%APPDATA%\Synonyms) alone.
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
!include "${LISTS}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Synonyms"

Name "${NAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Synonyms"
InstallDirRegKey HKCU "Software\Synonyms" "InstallDir"
Icon "${STAGE}/synonyms.ico"
UninstallIcon "${STAGE}/synonyms.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Synonyms"
VIAddVersionKey /LANG=1049 "FileDescription" "Synonyms: a word game for learning German synonyms"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Copyright (c) 2026 The Synonyms developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Synonyms"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}/synonyms.exe"
  File "${STAGE}/synonyms-replay.exe"
  File "${STAGE}/synonyms-wordlist.exe"
  File "${STAGE}/synonyms.ico"
  File "${STAGE}/LICENSE.txt"
  File "${STAGE}/README.txt"
  File "${STAGE}/PLAYING.txt"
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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the installed files go: the player's results in %APPDATA%\Synonyms
; and the window's settings in %LOCALAPPDATA%\Synonyms stay.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\data\SYN_N_R.LET"
  Delete "$INSTDIR\data\*.Pic"
  !insertmacro UninstallLists
  RMDir "$INSTDIR\data\lists"
  RMDir "$INSTDIR\data"
  Delete "$INSTDIR\synonyms.exe"
  Delete "$INSTDIR\synonyms-replay.exe"
  Delete "$INSTDIR\synonyms-wordlist.exe"
  Delete "$INSTDIR\synonyms.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\PLAYING.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Synonyms"
SectionEnd
