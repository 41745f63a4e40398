// Typing into an editor as a user on a US keyboard would: each character after
// the key-down of its key, and named keys such as "backspace" or "shift+space".
#pragma once

#include <string_view>

#include "textentry/byte_edit.h"

namespace quvex {

// Presses the named key (its key-down, then its character where it types one).
// Returns false for an unknown name.
bool PressNamedKey(ByteEdit& edit, std::string_view name);

// Types each byte: the key-down of its US key where it has one, then the
// character.
void TypeText(ByteEdit& edit, std::string_view text);

}  // namespace quvex
