// The Windows headers the backend uses, in the order they need: windows.h
// first, as the others use its types.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
// clang-format on
