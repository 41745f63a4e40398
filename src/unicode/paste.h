// Pasting Unicode Kurdish into a glyph editor.
#pragma once

#include <string_view>

#include "textentry/byte_edit.h"
#include "textentry/layout.h"
#include "unicode/import.h"

namespace quvex {

// Whether a text holds Arabic-script letters: then it is Kurdish to import,
// not glyph bytes.
bool HasArabicScript(std::u16string_view text);

// Replaces the selection (or inserts at the caret) with the imported text,
// its line breaks as spaces, joined to the glyphs on either side as typing
// would join them. The caret goes to the logical end of the text, its left
// end. Returns what the import found without a glyph.
ImportReport PasteUnicode(ByteEdit& edit, std::u16string_view text, LayoutKind layout);

}  // namespace quvex
