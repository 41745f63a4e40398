// The interface's languages. The program is written in English; a language
// is a table from each English text to its translation, looked up where a
// text is shown, so that a change of language relabels every window.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/text_pattern.h"

namespace quvex::ui {

struct TextPair {
  std::string_view english;
  std::string_view translated;
};

struct Language {
  std::string_view code;  // kept in the settings: "en", "ckb", "ku"
  std::string_view name;  // in the language itself: "English", "کوردی", "Kurdî"
  bool rightToLeft = false;
  std::span<const TextPair> texts;  // empty for English
};

// The language the program is written in.
inline constexpr Language kEnglish{"en", "English", false, {}};

class Translation {
 public:
  explicit Translation(const Language& language);
  const Language& Lang() const { return *language_; }
  // The text in this language; a text the table lacks (a name, a number,
  // glyph bytes) as it is.
  std::string_view operator()(std::string_view english) const;

 private:
  const Language* language_;
  std::unordered_map<std::string_view, std::string_view> map_;
};

}  // namespace quvex::ui
