/*
 * Builds a hash map from a language's text table and looks texts up in it, returning any unlisted
 * text unchanged.
 */
#include "ui/translation.h"

namespace quvex::ui {

Translation::Translation(const Language& language) : language_(&language) {
  map_.reserve(language.texts.size());
  // emplace keeps the first translation of a duplicated English text.
  for (const TextPair& t : language.texts) map_.emplace(t.english, t.translated);
}

std::string_view Translation::operator()(std::string_view english) const {
  if (map_.empty()) return english;
  const auto it = map_.find(english);
  return it == map_.end() ? english : it->second;
}

}  // namespace quvex::ui
