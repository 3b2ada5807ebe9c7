#include "phrases.h"

#include "../text.h"
#include "components.h"
#include "consumed.h"
#include "reverse_lookup.h"

namespace kelvra::corvane {
namespace {

struct FieldWord {
  const char* term;  // lower case
  const char* label_zh;
};

// Words that name a field before its value, besides the labels of the components: the department's
// own, the SKU that may be a company or a channel SKU, the ASIN, and fields that no component
// holds.
constexpr FieldWord FIELD_WORDS[] = {
    {"部门", "部门"}, {"sku", "SKU"},       {"asin", "ASIN"}, {"店铺名", "店铺"},
    {"店铺", "店铺"}, {"负责人", "负责人"}, {"运营", "运营"}, {"仓库", "仓库"},
};

// What may follow a copula without being a value: a question word (「店铺是否盈利」), the unit of a
// grouping, a ranking (「ASIN Top 10」), or every value (「店铺为所有」). In lower case.
constexpr const char* NO_VALUE_STARTS[] = {"哪", "什么", "多少", "几",   "谁",   "怎",
                                           "否", "不",   "维度", "单位", "粒度", "口径",
                                           "准", "主",   "top",  "全部", "所有"};

// A value spelled with the intent rules' words alone (「店铺为TikTok」, 「各店铺 Amazon」) is the
// platform's, or a word of the question's subject, which the plan reads elsewhere.
bool is_value(const py::Str& value) {
  const py::Str folded = value.casefold();
  return !folded.empty() && std::ranges::none_of(NO_VALUE_STARTS, [&](const char* start) {
    return folded.starts_with(start);
  }) && !is_slot_wording(value);
}

struct Word {
  py::Str term;
  py::Str label;
};

std::vector<Word> field_words() {
  std::vector<Word> words;
  for (const FieldWord& word : FIELD_WORDS) words.push_back({word.term, word.label_zh});
  for (const ComponentSpec& spec : enum_component_specs()) {
    for (const char* term : spec.label_terms) words.push_back({term, spec.label_zh});
  }
  std::ranges::stable_sort(words, std::greater<>(),
                           [](const Word& word) { return word.term.size(); });
  return words;
}

}  // namespace

std::vector<FilterPhrase> filter_phrases(const py::Str& query) {
  const py::Str text = query.nfkc();
  std::vector<std::pair<std::size_t, FilterPhrase>> found;
  for (const Word& word : field_words()) {
    for (const PhraseValue& phrase : filter_phrase_values(text, word.term)) {
      const bool named = std::ranges::any_of(
          found, [&](const auto& earlier) { return earlier.first == phrase.start; });
      if (!named && is_value(phrase.read.value))
        found.push_back({phrase.start, {word.label, phrase.read.value}});
    }
  }
  std::ranges::stable_sort(found, {}, [](const auto& item) { return item.first; });
  std::vector<FilterPhrase> phrases;
  for (auto& [start, phrase] : found) phrases.push_back(std::move(phrase));
  return phrases;
}

bool introduces(const std::vector<FilterPhrase>& phrases, const py::Str& value) {
  const py::Str normalized = normalize_component_value(value);
  return std::ranges::any_of(phrases, [&](const FilterPhrase& phrase) {
    return normalize_component_value(phrase.value) == normalized;
  });
}

std::optional<FilterPhrase> unfiltered_phrase(const std::vector<FilterPhrase>& phrases,
                                              const py::Str& query, const py::Dict& execution) {
  // What the filters took: the texts they were asked for, their values, and the stems of those
  // values, which is all that 「店铺为远川」 writes of 远川-美国.
  Consumed filtered(query);
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!record.is<py::Dict>()) continue;
    filtered.add(record.get("requested_value").text());
    const py::Object resolved = record.get("resolved_value");
    for (const py::Object& item :
         resolved.is<py::List>() ? resolved.as<py::List>() : py::List{resolved}) {
      filtered.add(item.text());
      filtered.add(stem_of(item.text()));
    }
  }
  for (const FilterPhrase& phrase : phrases) {
    if (!filtered.covers(phrase.value)) return phrase;
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane
