// The filter phrases of a question: a word that names a field, a copula, then the value, as in
// 「SKU为ABC-001」, 「负责人是张三」 or 「渠道属于远川-美国」. Each one is a filter that the user
// asked for, whether or not the queried dataset has the field, and whether or not a component reads
// the word as its own label.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct FilterPhrase {
  py::Str label;        // the field as the messages name it
  py::Str value;        // in NFKC form, as the question wrote it
  std::size_t end = 0;  // where the value ends in the question's NFKC form
  bool list = false;    // more values follow it
};

// Every phrase of the question, in order; where two words introduce one value (公司SKU and SKU),
// the longer one names it. A question word (「渠道是哪个」) or a grouping (「以店铺为维度」) after
// the copula is no value.
// A value ends where a period of `periods`, the time reader's spans in `query`, starts.
std::vector<FilterPhrase> filter_phrases(const py::Str& query, const planner::Spans& periods = {});

// Where a word that names a field stands with its copula, and the value after them, in the
// question's NFKC form. What follows may be no value (a question word, a grouping, every value,
// or words of the intent rules alone: 「店铺是否盈利」, 「店铺为所有」, 「店铺为TikTok」).
struct FieldWordPlace {
  planner::Span words;
  std::optional<planner::Span> value;  // none when what follows is no value
};
std::vector<FieldWordPlace> field_word_places(const py::Str& query);

// Whether `text` starts with a word that names a field, in any letter case.
bool names_field(const py::Str& text);

// Whether one of the phrases introduces `value`, compared in the normalised component form.
bool introduces(const std::vector<FilterPhrase>& phrases, const py::Str& value);

// The first phrase whose value no filter of `execution` took: the dataset lacks the field, or no
// component reads the word (「上月SKU为ABC-001的销售额」, 「负责人为张三」, 「仓库为美西仓」).
// A phrase's value, or any item of the list it starts, that no filter took.
std::optional<FilterPhrase> unfiltered_phrase(const std::vector<FilterPhrase>& phrases,
                                              const py::Str& query, const py::Dict& execution,
                                              const planner::Spans& periods = {});

// Every phrase that refuses a value of a field, in order: after a refusing copula
// (「负责人不是张三」, 「负责人!=张三」, 「负责人非张三」), or inside a passage that the question
// refuses (「排除负责人张三」, 「负责人张三不算」, 「除了负责人张三以外」). No filter excludes, so
// each one that the components did not ask about would be dropped.
std::vector<FilterPhrase> refused_phrases(const py::Str& query);

}  // namespace kelvra::corvane
