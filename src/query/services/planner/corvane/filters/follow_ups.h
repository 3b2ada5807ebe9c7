// Members added in a clause after the question (加拿大站上周销量多少 日本呢, 九部上月销售额
// 那二部呢, 美国站卖得最好的ASIN 还有加拿大, canada sales last week, what about japan?): the
// question asks each member's figure on its own, as if it had been asked again of the member, never
// their sum.
#pragma once

#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct FollowUp {
  planner::Spans words;  // the follow-up's own words (那, 呢, 还有, 也看下, what about), in the
                         // question's offsets
  py::Str written;       // the clause as written, for the answer's note: 日本呢
  bool period = false;   // the clause says a period of its own: 日本上上周呢
  bool rows = false;     // the clause asks the member's rows by another field: 日本各渠道呢
};

// The follow-up clauses that add one of `members` (as the question writes them) after another of
// them is named: a clause that holds the member alone, led by 那, 还有, 再看下 or what about, or
// closed by 呢, 的呢 or 也看下. A member listed beside another (加拿大和日本呢) is no follow-up.
std::vector<FollowUp> follow_ups(const py::Str& query, const std::vector<py::Str>& members);

// The follow-up clause that asks `member` alone after a question that names no member of its
// field: 上周销量多少 日本呢 asks the total of every member, then the one member's figure.
std::optional<FollowUp> follow_up_after_none(const py::Str& query, const py::Str& member);

// Where each of `members` stands in a follow-up clause of its own after a question that names none
// of them (上周销量多少 日本呢 加拿大呢), their clauses together.
std::optional<FollowUp> follow_ups_after_none(const py::Str& query,
                                              const std::vector<py::Str>& members);

// What the answer must do with the rows of the members `written`, each asked in a follow-up of
// `query`: `label` is their field's, and `rows` how many values of it the filter keeps.
py::Str follow_up_disclosure_zh(const std::vector<FollowUp>& asked, const py::Str& query,
                                const py::Str& label, const std::vector<py::Str>& written,
                                std::size_t rows);

// The key of the execution reference under which the contract builder marks a period compared
// that a follow-up clause asked (美国上个月销量多少 加拿大上上个月呢), not one the question set
// against the first (美国上个月和上上个月比 加拿大上个月呢). The filter stage takes it away.
inline constexpr const char* PERIOD_ASKED_APART = "period_asked_apart";

// Where a follow-up clause says a period of its own (美国上个月销量多少 加拿大上上个月呢), which
// row goes with which period: the members `written` of follow-ups with a period read the period
// compared in `scope`, the others the period itself. None where no clause says a period or the
// plan holds no second period. Only for a period compared that the follow-up asked.
std::optional<py::Str> follow_up_periods_zh(const std::vector<FollowUp>& asked,
                                            const std::vector<py::Str>& written,
                                            const py::Dict& scope);

}  // namespace kelvra::corvane
