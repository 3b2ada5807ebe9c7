// The longest word of a table that stands at a place of the text.
#pragma once

#include <string_view>

#include "../../common/text.h"

namespace kelvra::corvane {

template <std::size_t N>
std::u32string_view longest_word_at(const std::u32string_view (&words)[N], planner::TextView text,
                                    std::size_t at) {
  std::u32string_view found;
  for (std::u32string_view word : words) {
    if (word.size() > found.size() && text.substr(at, word.size()) == word) found = word;
  }
  return found;
}

}  // namespace kelvra::corvane
