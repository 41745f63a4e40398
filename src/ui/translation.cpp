#include "ui/translation.h"

namespace quvex::ui {

Translation::Translation(const Language& language) : language_(&language) {
  map_.reserve(language.texts.size());
  for (const TextPair& t : language.texts) map_.emplace(t.english, t.translated);
}

std::string_view Translation::operator()(std::string_view english) const {
  if (map_.empty()) return english;
  const auto it = map_.find(english);
  return it == map_.end() ? english : it->second;
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  const std::string_view* arg = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace quvex::ui
