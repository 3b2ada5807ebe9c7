/*
 * Starts from the field's own written labels and appends the extra words only where its normalised
 * label is exactly 国家 or 渠道.
 */
#include "which_words.h"

#include "../text.h"
#include "rank_groups.h"

namespace kelvra::corvane {

std::vector<py::Str> words_after_which(const py::Dict& dimension) {
  std::vector<py::Str> words = labels_written(dimension);
  const py::Str label = normalize(dimension.get("label_zh"));
  if (label == py::Str("国家")) {
    words.emplace_back("市场");
    words.emplace_back("站");
  }
  if (label == py::Str("渠道")) words.emplace_back("店");
  return words;
}

}  // namespace kelvra::corvane
