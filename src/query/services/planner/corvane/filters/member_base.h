#pragma once

#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The members that a filter keeps, one value or a list, as texts.
std::vector<py::Str> texts_of(const py::Object& members);

// The members as the answer quotes them: “日本”, or “美国”、“日本”.
py::Str members_text(const py::Object& members);

// Whether `query` asks of the members' sum, not of each: 合计过万, 加起来超过1000, their
// combined share.
bool asks_their_sum(const py::Str& query);
// Whether `query` adds up the members it lists and keeps no member's own figure apart (国家是美国和
// 日本，加起来多少, but not 各自一共多少 nor 按国家合计).
bool sums_listed_members(const py::Str& query);

// Whether a plus stands between two of the members that the question wrote, `requested` (美国、
// 日本 of 美国+日本 or 美国加日本, codes too: QM10023+QM10024): it adds them up. A plus between
// figures (在途+ 可售) or numbers (1+1) adds up no members.
// `figures`, the labels of the figures asked, may stand between the first member and the plus
// (美国的销量加日本的销量).
bool joined_by_plus(const py::Str& query, const py::Str& requested,
                    const std::vector<py::Str>& figures = {});

// Where those pluses stand in `query` normalised; 美国加日本 writes one as 加, which is read there.
planner::Spans plus_words(const py::Str& query, const py::Str& requested,
                          const std::vector<py::Str>& figures = {});

// The labels of the figures that `execution` asks for, normalised.
std::vector<py::Str> figure_labels(const py::Dict& execution);

// Whether a plus joins the members of one of the filters of `execution` (美国+日本, 美国加日本).
bool summed_by_plus(const py::Dict& execution, const py::Str& query);

// Where the words before `at` in `query` end, blanks and a 整个 or 全 right before it aside: the
// member after 占整个 or 在全 (占整个美国, 在全日本) is the whole, every row of it.
std::size_t before_whole_word(const planner::Text& query, std::size_t at);

// Whether 占 stands right before `member` in `query`, blanks and 整个 or 全 aside:
// 远川-美国占美国站销售额比例 and 占整个美国的比例 take the channel's share of 美国, the whole.
bool after_share_verb(const planner::Text& query, const planner::Span& member);

// The members that a filter keeps (`members`: one value, or a list) that `query` writes inside
// the words of the share, `share`, from its 占 on: 日本占加拿大的几成 divides 日本 by 加拿大, and
// 日本占加拿大和美国的几成 by their sum, not by every country. `requested` is the members as
// the question wrote them, one to each, where it may differ (二部 for 销售二部).
std::vector<py::Str> members_within_share(const py::Object& members, const py::Str& query,
                                          const planner::Span& share, const py::Str& requested);

// Of those, the ones that `query` writes before `at` as well: 九部占九部和二部的多少 takes 九部
// as the part of a whole it is in.
std::vector<py::Str> members_before(const py::Object& members, const py::Str& query, std::size_t at,
                                    const py::Str& requested);

// What the answer must do with a share whose whole is `bases`, members of the field read whole,
// (the parts are the other members, or `parts_in_whole` where those are among `bases`),
// with `rows` the rows returned, `share` the words as written and `periods` what a comparison adds.
// The part is the other members of `members`, or where none is left, each row; of several, each
// one's share, unless `summed` (the question asks of their sum: 加起来, 合计), and both where
// `each_as_well` too (分别多少，加起来呢).
py::Str share_of_members_zh(const py::Object& members, const std::vector<py::Str>& bases,
                            const py::Str& rows, const py::Str& share, const py::Str& periods,
                            bool summed, bool each_as_well,
                            const std::vector<py::Str>& parts_in_whole = {});

}  // namespace kelvra::corvane
