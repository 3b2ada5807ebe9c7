#include "phrases.h"

#include "../text.h"
#include "components.h"
#include "consumed.h"
#include "lists.h"
#include "negation.h"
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

// After a field's name, a copula that refuses the value: 「负责人不是张三」, 「负责人!=张三」. A
// word of degree, or 空, after it refuses nothing: 「负责人不是很确定」, 「渠道非空」.
constexpr const char* REFUSING_COPULA =
    R"(\s*(?:就|都|也)?\s*(?:不是|不等于|不为|不属于|不含|不包括|不包含|非(?!常)|!=|≠|<>)\s*)"
    R"((?!很|太|特别|非常|十分|那么|这么|完全|一定|清楚|确定|空))";
// A value that a passage refuses ends where the word that refuses it begins: 「负责人张三不算」,
// 「除了负责人张三以外」, 「除负责人张三外」, 「排除负责人张三以后」. A field's name right before
// that word is the kind of the value before it, and no name of its own: 「日本站点除外」.
constexpr const char* REFUSED_VALUE =
    R"re(\s*(?:为|是|=|:|等于)?\s*(?!(?:以外|之外|除外|不算|不计|不要|不含|不看|排除|剔除|去掉)))re"
    R"re((?P<value>[\u4e00-\u9fffA-Za-z0-9_\-\.]{2,40}?))re"
    R"re((?=(?:的话|[的就先都也])?\s*(?:以外|之外|除外|外|以后|之后|后(?!勤|台|续|面|期|端)|不算|不计|不要|不含|不看|排除|剔除|去掉|)re"
    R"re(去除|扣除|扣掉|不包括|不包含|不统计|不考虑)|的|地|，|,|。|；|;|、|/|\s|和|与|或|及|跟|下|里|中|$))re";

bool is_value(const py::Str& value, const py::Set& generic) {
  return !value.empty() && !is_no_value(value, generic);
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

bool names_field(const py::Str& text) {
  const py::Str folded = text.casefold();
  return std::ranges::any_of(field_words(),
                             [&](const Word& word) { return folded.starts_with(word.term); });
}

std::vector<FilterPhrase> filter_phrases(const py::Str& query, const planner::Spans& periods) {
  const py::Str text = query.nfkc();
  // The spans stand in the question as written; its NFKC form keeps them where it keeps its size.
  const planner::Spans timed = text.size() == query.size() ? periods : planner::Spans();
  const py::Set generic = generic_slot_terms();
  std::vector<std::pair<std::size_t, FilterPhrase>> found;
  std::unordered_set<std::size_t> starts;
  for (const Word& word : field_words()) {
    for (const PhraseValue& phrase : filter_phrase_values(text, word.term, timed)) {
      if (!starts.contains(phrase.start) && is_value(phrase.read.value, generic)) {
        starts.insert(phrase.start);
        found.push_back(
            {phrase.start, {word.label, phrase.read.value, phrase.end, phrase.read.list}});
      }
    }
  }
  std::ranges::stable_sort(found, {}, [](const auto& item) { return item.first; });
  std::vector<FilterPhrase> phrases;
  for (auto& [start, phrase] : found) phrases.push_back(std::move(phrase));
  return phrases;
}

std::vector<FieldWordPlace> field_word_places(const py::Str& query) {
  const py::Str text = query.nfkc();
  const py::Set generic = generic_slot_terms();
  std::vector<FieldWordPlace> places;
  std::unordered_set<std::size_t> starts;
  for (const Word& word : field_words()) {
    for (const PhraseValue& phrase : filter_phrase_values(text, word.term)) {
      if (phrase.read.value.empty() || !starts.insert(phrase.start).second) continue;
      places.push_back({{phrase.label_start, phrase.start},
                        is_value(phrase.read.value, generic)
                            ? std::optional<planner::Span>({phrase.start, phrase.end})
                            : std::nullopt});
    }
  }
  return places;
}

bool introduces(const std::vector<FilterPhrase>& phrases, const py::Str& value) {
  const py::Str normalized = normalize_component_value(value);
  return std::ranges::any_of(phrases, [&](const FilterPhrase& phrase) {
    return normalize_component_value(phrase.value) == normalized;
  });
}

std::optional<FilterPhrase> unfiltered_phrase(const std::vector<FilterPhrase>& phrases,
                                              const py::Str& query, const py::Dict& execution,
                                              const planner::Spans& periods) {
  // What the filters took: the texts they were asked for, their values, and the stems of those
  // values, which is all that 「店铺为远川」 writes of 远川-美国.
  Consumed filtered(query);
  std::vector<py::Str> taken;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!record.is<py::Dict>()) continue;
    filtered.add(record.get("requested_value").text());
    const py::Object resolved = record.get("resolved_value");
    for (const py::Object& item :
         resolved.is<py::List>() ? resolved.as<py::List>() : py::List{resolved}) {
      taken.push_back(item.text());
      filtered.add(item.text());
      filtered.add(stem_of(item.text()));
    }
  }
  const py::Str text = query.nfkc();
  const planner::Spans timed = text.size() == query.size() ? periods : planner::Spans();
  for (const FilterPhrase& phrase : phrases) {
    // 国家：美国日本 writes the members it took one after another.
    if (!filtered.covers(phrase.value) &&
        run_of_known(phrase.value, taken, &normalize_component_value).empty())
      return phrase;
    if (!phrase.list) continue;
    for (const py::Str& item :
         items_after(text, phrase.end, phrase.value, taken, &normalize_component_value, timed)) {
      if (!filtered.covers(item)) return FilterPhrase{phrase.label, item};
    }
  }
  return std::nullopt;
}

std::vector<FilterPhrase> refused_phrases(const py::Str& query) {
  const py::Str text = query.nfkc();
  const Refusals refused(text);
  const py::Set generic = generic_slot_terms();
  std::vector<std::pair<std::size_t, FilterPhrase>> found;
  std::unordered_set<std::size_t> starts;
  const auto add = [&](const Word& word, std::size_t start, const py::Str& value) {
    if (!starts.contains(start) && is_value(value, generic)) {
      starts.insert(start);
      found.push_back({start, {word.label, value}});
    }
  };
  for (const Word& word : field_words()) {
    const py::Str term = py::Pattern::escape(word.term);
    const py::Pattern refusing(term + REFUSING_COPULA, py::Regex::IGNORE_CASE);
    for (const py::Match& match : refusing.find_all(text)) {
      if (const auto value = value_at(text, match.end()))
        add(word, match.start(), value->read.value);
    }
    const py::Pattern in_passage(term + REFUSED_VALUE, py::Regex::IGNORE_CASE);
    for (const py::Match& match : in_passage.find_all(text)) {
      // Without a copula the word after a field's name may be a grouping: 「不按店铺拆分」.
      const py::Str value = match.text("value");
      if (!ends_list(value, generic) && refused.refuses_at({match.start(), match.end("value")}))
        add(word, match.start(), value);
    }
  }
  std::ranges::stable_sort(found, {}, [](const auto& item) { return item.first; });
  std::vector<FilterPhrase> phrases;
  for (auto& [start, phrase] : found) phrases.push_back(std::move(phrase));
  return phrases;
}

}  // namespace kelvra::corvane
