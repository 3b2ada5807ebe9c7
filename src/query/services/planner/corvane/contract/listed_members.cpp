// 上个月销量 九部有哪些 asks what 九部 holds, its ASINs or SKUs or channels, which one total row
// cannot tell, and the question names no field to list them by: it is asked which.
#include "../text.h"
#include "builder.h"
#include "field_cues.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// At the end of a clause, these ask for members one by one.
constexpr std::u32string_view LISTED[] = {U"都有哪些", U"有哪些",   U"是哪些", U"都卖了哪些",
                                          U"卖了哪些", U"都卖哪些", U"卖哪些", U"都有啥",
                                          U"有啥",     U"都卖了啥", U"卖了啥"};
constexpr std::u32string_view CLAUSE_ENDS = U"，。,;；!?！？ 呢吗啊呀";

std::optional<Span> listed_at_end(const planner::Text& text) {
  for (const std::u32string_view word : LISTED) {
    for (const Span& found : planner::literal_spans(word, text)) {
      if (found.end == text.size() || CLAUSE_ENDS.find(text[found.end]) != CLAUSE_ENDS.npos)
        return found;
    }
  }
  return std::nullopt;
}

}  // namespace

void ContractBuilder::ask_which_members_listed(const Question& question) {
  if (status_ != "planned" || !fields_.dimensions.empty() || fields_.metrics.empty() ||
      !thresholds_.empty())
    return;
  const planner::Text text = question.text.code_points();
  const auto listed = listed_at_end(text);
  if (!listed) return;
  if (names_a_field(question.text)) return;
  // 星禾本月销售额前两名是哪些: the rows of the rank are asked, which the rank's reading finds.
  const AskedRanks ranks = read_ranks(question.text);
  if (ranks.count || ranks.place || ranks.extreme) return;
  const py::Str message = py::format(
      "原文「{}」问的是有哪些成员，但没有说明是哪个字段的成员，只查一行合计答不了：请确认按哪个字段（{}）逐行"
      "列出。",
      question.text.slice(listed->start, listed->end), listable_fields_zh());
  clarify_worded("grain", message);
}

}  // namespace kelvra::corvane
