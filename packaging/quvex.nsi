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

; Per user: the fonts folder and key Windows 10 (1809) and later read for
; one user. For all users: the Windows fonts folder and the machine's key.
!macro InstallFont FILE NAME
  SetOutPath "$FontFolder"
  File "${STAGE}\${FILE}"
  ${If} $AllUsers == 1
    WriteRegStr HKLM "${FONTS_KEY}" "${NAME}" "${FILE}"
  ${Else}
    WriteRegStr HKCU "${FONTS_KEY}" "${NAME}" "$FontFolder\${FILE}"
  ${EndIf}
  System::Call 'gdi32::AddFontResourceW(w "$FontFolder\${FILE}") i'
!macroend

!macro RemoveFont FILE NAME
  System::Call 'gdi32::RemoveFontResourceW(w "$FontFolder\${FILE}") i'
  ${If} $AllUsers == 1
    DeleteRegValue HKLM "${FONTS_KEY}" "${NAME}"
  ${Else}
    DeleteRegValue HKCU "${FONTS_KEY}" "${NAME}"
  ${EndIf}
  Delete /REBOOTOK "$FontFolder\${FILE}"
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

!macro RefuseWhileRunning
  FindWindow $0 "${MAIN_WINDOW_CLASS}"
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "Quvex is running. Exit it (File > Exit) and try again." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend


Section "Quvex and its fonts" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\quvex.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\LICENSE-fonts.txt"
  ; Beside the program too: it loads them from there when it starts.
  File "${STAGE}\Quvex*.ttf"

  CreateDirectory "$FontFolder"
  !insertmacro InstallFonts
  SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=2000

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
  !insertmacro RefuseWhileRunning
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "The program, and its fonts for every program you use."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecRun} "Start Quvex when you sign in to Windows."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
  Call un.ChooseUsers
  !insertmacro RefuseWhileRunning
FunctionEnd

Section "Uninstall"
  !insertmacro UninstallFonts
  SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=2000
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
