// The marketplace countries and regions that a seller meets, and which of them a question names
// on its own: 「上月德国的销售额」 names 德国, 「英国站」 names 英国, while the 美国 of
// 「远川-美国」 is part of a channel once that channel is read, and the 印度 of 印度尼西亚 is part
// of another country.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct CountryMention {
  py::Str name;
  planner::Span at;  // in `reading`
};

// Every country of the table that `reading` (the question in its normalised component form)
// names, in order of position, each occurrence strictly inside a longer country or inside one of
// `elsewhere` (the places of other values) left out.
std::vector<CountryMention> named_countries(const py::Str& reading,
                                            const planner::Spans& elsewhere);

}  // namespace kelvra::corvane
