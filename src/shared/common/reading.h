// The text as the secret finder reads it: each code point folded (`fold_width`) and the ones that
// show nothing (`is_invisible`) left out, with the way back to the offsets of the text as written.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "characters.h"

namespace kelvra::secrets {

class Reading {
 public:
  explicit Reading(Text written) : written_size_(written.size()) {
    text_.reserve(written.size());
    const bool hides = std::ranges::any_of(written, is_invisible);
    if (hides) origins_.reserve(written.size());
    for (std::size_t at = 0; at < written.size(); ++at) {
      if (hides && is_invisible(written[at])) continue;
      text_.push_back(fold_width(written[at]));
      if (hides) origins_.push_back(at);
    }
  }

  Text text() const { return text_; }  // a view of the reading, which must outlive it

  // Where the code point at `at` of the reading stands in the text as written; the end maps to
  // the end. A boundary maps to the next code point that shows, so what shows nothing right
  // before it falls to the part on its left.
  std::size_t written_at(std::size_t at) const {
    if (origins_.empty()) return at;
    return at < origins_.size() ? origins_[at] : written_size_;
  }

 private:
  std::u32string text_;
  std::vector<std::size_t> origins_;  // empty when nothing was left out
  std::size_t written_size_;
};

}  // namespace kelvra::secrets
