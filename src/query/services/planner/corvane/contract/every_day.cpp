#include "every_day.h"

namespace kelvra::corvane {
namespace {

// After the figure, these keep the bound on for the whole window by themselves.
constexpr std::u32string_view ALL_ALONG[] = {U"一直都", U"一直", U"始终都", U"始终",
                                             U"一贯",   U"持续", U"全程",   U"从头到尾"};
// A 都 after the figure does so after one of these: 每天可售都低于100, 连续7天销量都是0.
constexpr py::Regex EACH_DAY_RE{
    "每一?天|每日|天天|日日|连续\\s*+[0-9零〇一二两三四五六七八九十]+\\s*+天"};

}  // namespace

std::optional<planner::Span> every_day_word(const py::Str& question, std::size_t figure_end,
                                            std::size_t condition_end) {
  const planner::Text text = question.code_points();
  const planner::TextView between =
      planner::TextView(text).substr(figure_end, condition_end - figure_end);
  for (const std::u32string_view word : ALL_ALONG) {
    if (const auto at = between.find(word); at != planner::TextView::npos)
      return planner::Span{figure_end + at, figure_end + at + word.size()};
  }
  const auto both = between.find(U'都');
  if (both == planner::TextView::npos) return std::nullopt;
  const auto each = EACH_DAY_RE.search(question.slice(0, figure_end + both));
  if (!each) return std::nullopt;
  return planner::Span{figure_end + both, figure_end + both + 1};
}

py::Str every_day_disclosure_zh(const py::Str& conditions, const py::Str& rows,
                                const py::Object& days_from, const py::Object& days_to,
                                bool stock) {
  if (!stock) {
    const py::Str unseen =
        rows.empty()
            ? py::Str("某天没有行时，该天在当前账号可见的数据中没有销售，按 0 判断")
            : py::format(
                  "某天没有其行时，该“{0}”当天在当前账号可见的数据中没有销售，按 0 判断；"
                  "整个窗口都没有销售的“{0}”在结果中没有任何行，无法列出，回答须说明这一点",
                  rows);
    return py::format(
        "用户要求的是窗口内每一天都满足条件{}（{}）：查询模板无法按指标数值筛选，本次按日期{}逐日返回 {} 至 {} "
        "每天的数值，回答须逐日判断，只有每一天都满足才算满足（{}），不得只看最后一天或整段合计。",
        rows.empty() ? py::Str("") : py::format("的“{}”", rows), conditions,
        rows.empty() ? py::Str("") : py::format("与“{}”逐行", rows), days_from, days_to, unseen);
  }
  if (rows.empty()) {
    return py::format(
        "用户要求的是窗口内每一天都满足条件（{}）：查询模板无法按指标数值筛选，本次按日期逐日返回 {} 至 {} "
        "每天的数值，回答须逐日判断，只有每一天都满足才算满足（某天没有数据时须说明该天没有数据，不得当作满"
        "足），不得只看最后一天或整段合计。",
        conditions, days_from, days_to);
  }
  return py::format(
      "用户要求的是窗口内每一天都满足条件的“{}”（{}）：查询模板无法按指标数值筛选，本次按日期与“{}”逐日逐行"
      "返回 {} 至 {} 每天的数值，回答须只取每一天都满足该条件的“{}”（任何一天不满足即不取，问个数时数这些“{}”；某天没有其行时"
      "须说明该天没有数据，不得当作满足），不得只看最后一天或整段合计，也不得把全部行当作满足条件的结果汇报。",
      rows, conditions, rows, days_from, days_to, rows, rows);
}

}  // namespace kelvra::corvane
