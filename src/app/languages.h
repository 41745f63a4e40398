// The languages of the interface. To add one: a table of its texts beside
// the others in app/texts (every English text, translated), and a line in
// InterfaceLanguages().
#pragma once

#include <span>
#include <string_view>

#include "ui/translation.h"

namespace quvex {

// English first: the language the program is written in, and the default.
std::span<const ui::Language> InterfaceLanguages();
// The language kept under that code; English for a missing or unknown one.
const ui::Language& LanguageByCode(std::string_view code);

// Every text the interface shows, as the program writes it: what each
// language's table translates.
std::span<const std::string_view> EnglishTexts();

// The tables, one per language.
std::span<const ui::TextPair> SoraniTexts();
std::span<const ui::TextPair> KurmanjiTexts();

}  // namespace quvex
