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

}  // namespace kelvra::corvane
