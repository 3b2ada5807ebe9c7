// The filter phrases of a question: a word that names a field, a copula, then the value, as in
// 「SKU为ABC-001」, 「负责人是张三」 or 「渠道属于远川-美国」. Each one is a filter that the user
// asked for, whether or not the queried dataset has the field, and whether or not a component reads
// the word as its own label.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

struct FilterPhrase {
  py::Str label;  // the field as the messages name it
  py::Str value;  // in NFKC form, as the question wrote it
};

// Every phrase of the question, in order; where two words introduce one value (公司SKU and SKU),
// the longer one names it. A question word (「渠道是哪个」) or a grouping (「以店铺为维度」) after
// the copula is no value.
std::vector<FilterPhrase> filter_phrases(const py::Str& query);

// Whether one of the phrases introduces `value`, compared in the normalised component form.
bool introduces(const std::vector<FilterPhrase>& phrases, const py::Str& value);

// The first phrase whose value no filter of `execution` took: the dataset lacks the field, or no
// component reads the word (「上月SKU为ABC-001的销售额」, 「负责人为张三」, 「仓库为美西仓」).
std::optional<FilterPhrase> unfiltered_phrase(const std::vector<FilterPhrase>& phrases,
                                              const py::Str& query, const py::Dict& execution);

}  // namespace kelvra::corvane
