// Field words written bare, with no form beside them (上周站点SKU销量,
// 有没有站点上周SKU销量超过300), where two fields stand and no other field word asks for rows: the
// rows are their pairs, which the answer is told, with how to total one field of them.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// `written` are the words as the user wrote them, `labels` the labels of the fields they name;
// `limited` is the limit of the rows, if any.
py::Str bare_pairs_zh(const std::vector<py::Str>& written, const std::vector<py::Str>& labels,
                      const py::Object& limited);

}  // namespace kelvra::corvane
