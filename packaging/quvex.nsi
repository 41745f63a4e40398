; The Quvex installer. Built by the `dist` target of the Windows build, which
; passes VERSION, STAGE (the folder with the program, fonts and licences),
; ICON, FONT_LIST (fonts.nsh: one line per font) and OUTFILE.
;
; Installs for the current user without administrator rights: the program in
; %LOCALAPPDATA%\Programs\Quvex, the fonts in the user's fonts folder and key,
; so that every program of the user sees them. /ALLUSERS installs for every
; user instead (administrator): Program Files, the Windows fonts folder, HKLM.
; /S runs without questions; /STARTWITHWINDOWS adds the per-user Run entry.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"
!include "Sections.nsh"

!define PRODUCT "Quvex"
!define PUBLISHER "ORVIMATIC Corp."
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quvex"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"
!define SETTINGS_KEY "Software\ORVIMATIC\Quvex"
; The main window's class: a running copy holds the program file open.
!define MAIN_WINDOW_CLASS "QuvexMainWindow"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quvex"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}"

Var AllUsers
Var FontFolder

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quvex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Quvex"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A file of a font's name in the fonts folder that Quvex did not put there is
; the user's own: installing leaves it, and its value, as they are; removing
; takes only a file that is byte for byte the copy beside the program (or,
; when that copy is gone, a Quvex font of any version).
Var Foreign

; Reads 4 bytes at the file's position as a big-endian number into OUT.
!macro ReadBE32 HANDLE OUT
  StrCpy ${OUT} 0
  !insertmacro ReadBE32Byte ${HANDLE} ${OUT}
  !insertmacro ReadBE32Byte ${HANDLE} ${OUT}
  !insertmacro ReadBE32Byte ${HANDLE} ${OUT}
  !insertmacro ReadBE32Byte ${HANDLE} ${OUT}
!macroend
!macro ReadBE32Byte HANDLE OUT
  FileReadByte ${HANDLE} $R9
  IntOp ${OUT} ${OUT} << 8
  IntOp ${OUT} ${OUT} | $R9
!macroend

!macro FontFileFunctions UN
; $R0: a font file. $R2 = 1 when its OS/2 table names Quvex as the vendor.
Function ${UN}IsQuvexFont
  StrCpy $R2 0
  ClearErrors
  FileOpen $R3 "$R0" r
  ${If} ${Errors}
    Return
  ${EndIf}
  FileSeek $R3 4 SET
  FileReadByte $R3 $R4
  FileReadByte $R3 $R5
  IntOp $R4 $R4 << 8
  IntOp $R4 $R4 | $R5  ; the number of tables
  ${If} $R4 > 64
    StrCpy $R4 64
  ${EndIf}
  StrCpy $R5 0
  ${DoWhile} $R5 < $R4
    IntOp $R6 $R5 * 16
    IntOp $R6 $R6 + 12
    FileSeek $R3 $R6 SET
    !insertmacro ReadBE32 $R3 $R7
    ${If} $R7 = 0x4F532F32  ; "OS/2"
      FileSeek $R3 4 CUR
      !insertmacro ReadBE32 $R3 $R7
      IntOp $R7 $R7 + 58  ; achVendID
      FileSeek $R3 $R7 SET
      !insertmacro ReadBE32 $R3 $R7
      ${If} $R7 = 0x51555658  ; "QUVX"
        StrCpy $R2 1
      ${EndIf}
      ${Break}
    ${EndIf}
    IntOp $R5 $R5 + 1
  ${Loop}
  FileClose $R3
FunctionEnd

; $R0, $R1: two files. $R2 = 1 when both are read whole and hold the same bytes.
Function ${UN}SameFile
  StrCpy $R2 0
  ClearErrors
  FileOpen $R3 "$R0" r
  ${If} ${Errors}
    Return
  ${EndIf}
  FileOpen $R4 "$R1" r
  ${If} ${Errors}
    FileClose $R3
    Return
  ${EndIf}
  FileSeek $R3 0 END $R5
  FileSeek $R4 0 END $R6
  FileSeek $R3 0 SET
  FileSeek $R4 0 SET
  ${If} $R5 = $R6
  ${AndIf} $R5 > 0
    System::Alloc $R5
    Pop $R7
    System::Alloc $R5
    Pop $R8
    System::Call 'kernel32::ReadFile(p $R3, p $R7, i $R5, *i .R6, p 0)'
    System::Call 'kernel32::ReadFile(p $R4, p $R8, i $R5, *i .R9, p 0)'
    ${If} $R6 = $R5
    ${AndIf} $R9 = $R5
      System::Call 'msvcrt::memcmp(p $R7, p $R8, p $R5) i .R9'
      ${If} $R9 = 0
        StrCpy $R2 1
      ${EndIf}
    ${EndIf}
    System::Free $R7
    System::Free $R8
  ${EndIf}
  FileClose $R3
  FileClose $R4
FunctionEnd
!macroend
!insertmacro FontFileFunctions ""
!insertmacro FontFileFunctions "un."

; Per user: the fonts folder and key Windows 10 (1809) and later read for
; one user. For all users: the Windows fonts folder and the machine's key.
!macro InstallFont FILE NAME
  StrCpy $R0 "$FontFolder\${FILE}"
  StrCpy $R2 1
  ${If} ${FileExists} "$R0"
    Call IsQuvexFont
  ${EndIf}
  ${If} $R2 == 1
    SetOutPath "$FontFolder"
    File "${STAGE}\${FILE}"
    ${If} $AllUsers == 1
      WriteRegStr HKLM "${FONTS_KEY}" "${NAME}" "${FILE}"
    ${Else}
      WriteRegStr HKCU "${FONTS_KEY}" "${NAME}" "$FontFolder\${FILE}"
    ${EndIf}
    System::Call 'gdi32::AddFontResourceW(w "$FontFolder\${FILE}") i'
  ${Else}
    DetailPrint "Left as it is (not Quvex's): $R0"
    IntOp $Foreign $Foreign + 1
  ${EndIf}
!macroend

!macro RemoveFont FILE NAME
  StrCpy $R0 "$FontFolder\${FILE}"
  StrCpy $R1 "$INSTDIR\${FILE}"
  StrCpy $R2 1
  ${If} ${FileExists} "$R0"
    ${If} ${FileExists} "$R1"
      Call un.SameFile
    ${Else}
      Call un.IsQuvexFont
    ${EndIf}
  ${EndIf}
  ${If} $R2 == 1
    System::Call 'gdi32::RemoveFontResourceW(w "$FontFolder\${FILE}") i'
    ${If} $AllUsers == 1
      DeleteRegValue HKLM "${FONTS_KEY}" "${NAME}"
    ${Else}
      DeleteRegValue HKCU "${FONTS_KEY}" "${NAME}"
    ${EndIf}
    Delete /REBOOTOK "$FontFolder\${FILE}"
  ${Else}
    DetailPrint "Left as it is (not Quvex's): $R0"
    IntOp $Foreign $Foreign + 1
  ${EndIf}
!macroend

!macro SayForeign
  ${If} $Foreign == 1
    MessageBox MB_OK|MB_ICONINFORMATION "1 file of the same name as a Quvex font that Quvex did not put there was left as it is in $FontFolder." /SD IDOK
  ${ElseIf} $Foreign > 1
    MessageBox MB_OK|MB_ICONINFORMATION "$Foreign files of the same names as Quvex fonts that Quvex did not put there were left as they are in $FontFolder." /SD IDOK
  ${EndIf}
!macroend

; InstallFonts and UninstallFonts, one line per font.
!include "${FONT_LIST}"

!macro ChooseUsers UN
Function ${UN}ChooseUsers
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${If} ${Errors}
    StrCpy $AllUsers 0
    SetShellVarContext current
    StrCpy $FontFolder "$LOCALAPPDATA\Microsoft\Windows\Fonts"
  ${Else}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "Installing Quvex for all users needs administrator rights. Run this program as an administrator, or without /ALLUSERS to install for yourself only." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
    StrCpy $FontFolder "$FONTS"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ChooseUsers ""
!insertmacro ChooseUsers "un."

; A running copy holds the program file open. Asked at the start and again
; right before anything is copied or removed (it may have been started while
; the pages were shown): close it as File > Exit does, and wait until its file
; is free; or stop, with nothing changed.
!macro CloseRunningFunction UN
Function ${UN}CloseRunning
  FindWindow $0 "${MAIN_WINDOW_CLASS}"
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Quvex is running. Choose OK to close it and go on, or Cancel to stop; nothing has been changed." /SD IDCANCEL IDOK close
  SetErrorLevel 2
  Quit
close:
  System::Call 'user32::RegisterWindowMessageW(w "Quvex.Exit") i .r1'
  StrCpy $2 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 != 0
      System::Call 'user32::PostMessageW(p r0, i r1, p 0, p 0)'
    ${ElseIfNot} ${FileExists} "$INSTDIR\quvex.exe"
      Return
    ${Else}
      ClearErrors
      FileOpen $3 "$INSTDIR\quvex.exe" a
      ${IfNot} ${Errors}
        FileClose $3
        Return
      ${EndIf}
    ${EndIf}
    Sleep 200
    IntOp $2 $2 + 1
  ${LoopUntil} $2 >= 50
  MessageBox MB_OK|MB_ICONSTOP "Quvex could not be closed. Exit it (File > Exit) and run this again; nothing has been changed." /SD IDOK
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro CloseRunningFunction ""
!insertmacro CloseRunningFunction "un."


Section "Quvex and its fonts" SecMain
  SectionIn RO
  Call CloseRunning
  ; A file that cannot be written stops the install (Retry or Cancel, no
  ; Ignore), and the program goes first: a stop leaves the old files whole.
  AllowSkipFiles off
  SetOutPath "$INSTDIR"
  File "${STAGE}\quvex.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\LICENSE-fonts.txt"
  ; Beside the program too: it loads them from there when it starts.
  File "${STAGE}\Quvex*.ttf"

  CreateDirectory "$FontFolder"
  StrCpy $Foreign 0
  !insertmacro InstallFonts
  SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=2000
  !insertmacro SayForeign

  ; The shortcut starts in the output folder: the program's, not the fonts'.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Quvex.lnk" "$INSTDIR\quvex.exe" "" "$INSTDIR\quvex.exe" 0

  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} $AllUsers == 1
    StrCpy $1 " /ALLUSERS"
  ${Else}
    StrCpy $1 ""
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quvex.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"$1'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe"$1 /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Start with Windows" SecRun
  ; Per user even for an all-users install: starting is each user's choice.
  WriteRegStr HKCU "${RUN_KEY}" "Quvex" '"$INSTDIR\quvex.exe"'
SectionEnd

Function .onInit
  Call ChooseUsers
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\Quvex"
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/STARTWITHWINDOWS" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecRun} ${SF_SELECTED}
  ${EndIf}
  Call CloseRunning
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "The program, and its fonts for every program you use."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecRun} "Start Quvex when you sign in to Windows."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
  Call un.ChooseUsers
  Call un.CloseRunning
FunctionEnd

Section "Uninstall"
  Call un.CloseRunning
  StrCpy $Foreign 0
  !insertmacro UninstallFonts
  SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=2000
  !insertmacro SayForeign
  ${If} $AllUsers == 0
    RMDir "$FontFolder"  ; only when nothing else is in it
  ${EndIf}

  Delete "$SMPROGRAMS\Quvex.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Quvex"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The program's own settings (the layout), and the maker's key once empty.
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\ORVIMATIC"
  ; The program also keeps the layout for the machine when it may; that copy
  ; goes with the last install (it stays while an all-users install does).
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayName"
  ${If} $AllUsers == 1
  ${OrIf} $0 == ""
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\ORVIMATIC"
  ${EndIf}

  Delete "$INSTDIR\quvex.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LICENSE-fonts.txt"
  Delete "$INSTDIR\Quvex*.ttf"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
