/*
 * Keeps the three interface languages, English first, in one table built on first use; a lookup by
 * code falls back to English.
 */
#include "app/languages.h"

#include <array>

namespace quvex {

std::span<const ui::Language> InterfaceLanguages() {
  static const std::array<ui::Language, 3> languages{
      ui::kEnglish,
      ui::Language{"ckb", "کوردی", true, SoraniTexts()},
      ui::Language{"ku", "Kurdî", false, KurmanjiTexts()},
  };
  return languages;
}

const ui::Language& LanguageByCode(std::string_view code) {
  for (const ui::Language& l : InterfaceLanguages()) {
    if (l.code == code) return l;
  }
  return InterfaceLanguages().front();
}

}  // namespace quvex
