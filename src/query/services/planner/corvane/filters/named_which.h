// Which of the members named ranks first (美国和日本哪个国家销量最高, 这两个ASIN谁卖得好): each
// member's row comes back, ordered by the figure, and the answer is told which row answers.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The note of a rank among the members named: `word` as written, `members` joined by 、 per field,
// `limit` the rows the rank asks (None where it names no count), `rows` how many the members come
// back as. `priced` where the rows are ranked by a ratio worked out of each, `place` where a place
// is asked (排名第2), which the limit keeps the rows down to.
py::Str ranked_among_named_zh(const py::Str& word, const py::List& members, const py::Object& limit,
                              std::int64_t rows, bool priced, bool place);

// 美国和日本哪个国家销量最高: the field's word made the members' rows already, and the rank of
// which one would cut them to the first; every member's row is kept, in order, and told so.
// Whether it was.
bool rank_rows_of_named(py::Dict contract, py::Dict execution, const py::Str& text);

}  // namespace kelvra::corvane
