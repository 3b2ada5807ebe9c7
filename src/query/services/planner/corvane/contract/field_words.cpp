#include "field_words.h"

#include <algorithm>

namespace kelvra::corvane {

std::vector<planner::Text> field_words() {
  std::vector<planner::Text> words;
  for (const FieldWord& word : FIELD_WORDS) words.emplace_back(word.word);
  return words;
}

// A label that is the word's own name is its field, though a longer label holds it as well:
// channel is 渠道, not 渠道SKU. Another field that the word may mean is still named: 产品 may be
// an ASIN or a SKU.
NamedLabels labels_named_by(const FieldWord& word, const std::vector<planner::Text>& labels) {
  NamedLabels named;
  named.asin_too = word.word != U"asin" &&
                   std::ranges::find(word.label_words, U"asin") != word.label_words.end();
  std::vector<std::size_t> exact;
  for (std::size_t at = 0; at < labels.size(); ++at) {
    if (std::ranges::any_of(word.label_words, [&](std::u32string_view part) {
          return labels[at].find(part) != planner::Text::npos;
        })) {
      named.at.push_back(at);
    }
    if (labels[at] == *word.label_words.begin()) exact.push_back(at);
  }
  if (named.at.size() > 1 && exact.size() == 1) named.at = exact;
  if (named.at.empty() && !word.stand_in.empty() &&
      std::ranges::none_of(labels,
                           [](const planner::Text& label) { return may_be_the_shop(label); })) {
    for (std::size_t at = 0; at < labels.size(); ++at) {
      if (labels[at] == word.stand_in) named.at.push_back(at);
    }
    named.stood_in = !named.at.empty();
  }
  return named;
}

bool begins_longer_field_word(std::u32string_view text, std::size_t start, std::size_t end) {
  const std::u32string_view rest = text.substr(start);
  return std::ranges::any_of(FIELD_WORDS, [&](const FieldWord& word) {
    return word.word.size() > end - start && rest.starts_with(word.word);
  });
}

NamedLabels labels_named_by(std::u32string_view word, const std::vector<planner::Text>& labels) {
  for (const FieldWord& known : FIELD_WORDS) {
    if (known.word == word) return labels_named_by(known, labels);
  }
  return {};
}

}  // namespace kelvra::corvane
