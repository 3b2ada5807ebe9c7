#include "every_day.h"

namespace kelvra::corvane {
namespace {

// After the figure, these keep the bound on for the whole window by themselves.
constexpr std::u32string_view ALL_ALONG[] = {U"一直都", U"一直", U"始终都", U"始终",
                                             U"一贯",   U"持续", U"全程",   U"从头到尾"};
// A 都 after the figure does so after one of these: 每天可售都低于100, 连续7天销量都是0.
constexpr py::Regex EACH_DAY_RE{
    "每一?天|每日|天天|日日|连续\\s*+[0-9零〇一二两三四五六七八九十]+\\s*+天"};
// Before the bound, these ask for one day at least: 可售有一天低于100, 有哪天在途为0.
constexpr std::u32string_view SOME_DAY[] = {U"有哪一天", U"有那一天", U"有哪天", U"有那天",
                                            U"有一天",   U"某一天",   U"某天",   U"某日",
                                            U"任何一天", U"任意一天", U"任一天", U"曾经"};

}  // namespace

std::optional<std::size_t> each_day_end(const py::Str& question) {
  const auto each = EACH_DAY_RE.search(question);
  if (!each) return std::nullopt;
  return each->end();
}

std::optional<DaysWord> days_word(const py::Str& question, std::size_t from, std::size_t figure_end,
                                  std::size_t condition_end, std::optional<std::size_t> each_day) {
  const planner::Text text = question.code_points();
  const planner::TextView whole = text;
  const planner::TextView between = whole.substr(figure_end, condition_end - figure_end);
  for (const std::u32string_view word : ALL_ALONG) {
    if (const auto at = between.find(word); at != planner::TextView::npos)
      return DaysWord{{figure_end + at, figure_end + at + word.size()}, DaysHeld::every};
  }
  const planner::TextView before = whole.substr(from, condition_end - from);
  for (const std::u32string_view word : SOME_DAY) {
    if (const auto at = before.find(word); at != planner::TextView::npos)
      return DaysWord{{from + at, from + at + word.size()}, DaysHeld::some};
  }
  const auto both = between.find(U'都');
  if (both == planner::TextView::npos || !each_day || *each_day > figure_end + both)
    return std::nullopt;
  return DaysWord{{figure_end + both, figure_end + both + 1}, DaysHeld::every};
}

py::Str days_held_disclosure_zh(DaysHeld held, const py::Str& conditions, const py::Str& rows,
                                const py::Object& days_from, const py::Object& days_to,
                                bool stock) {
  const bool every = held == DaysHeld::every;
  const py::Str which =
      every ? py::Str("窗口内每一天都满足条件") : py::Str("窗口内至少有一天满足条件");
  const py::Str judged = every ? py::Str("只有每一天都满足才算满足")
                               : py::Str("只要有一天满足即算满足，没有一天满足即不算");
  // Stock levels are each day's snapshot: summed over the days they mean nothing.
  const py::Str unsummed = stock ? py::Str("（库存是每天的快照，不得相加）") : py::Str("");
  if (!stock) {
    const py::Str unseen =
        rows.empty()
            ? py::Str("某天没有行时，该天在当前账号可见的数据中没有销售，按 0 判断")
            : py::format(
                  "某天没有其行时，该“{0}”当天在当前账号可见的数据中没有销售，按 0 判断；"
                  "整个窗口都没有销售的“{0}”在结果中没有任何行，无法列出，回答须说明这一点",
                  rows);
    return py::format(
        "用户要求的是{}{}（{}）：查询模板无法按指标数值筛选，本次按日期{}逐日返回 {} 至 {} "
        "每天的数值，回答须逐日判断，{}（{}），不得只看最后一天或整段合计。",
        which, rows.empty() ? py::Str("") : py::format("的“{}”", rows), conditions,
        rows.empty() ? py::Str("") : py::format("与“{}”逐行", rows), days_from, days_to, judged,
        unseen);
  }
  if (rows.empty()) {
    return py::format(
        "用户要求的是{}（{}）：查询模板无法按指标数值筛选，本次按日期逐日返回 {} 至 {} "
        "每天的数值{}，回答须逐日判断，{}（某天没有数据时须说明该天没有数据，不得当作满"
        "足），不得只看最后一天或整段合计。",
        which, conditions, days_from, days_to, unsummed, judged);
  }
  const py::Str kept =
      every ? py::format("只取每一天都满足该条件的“{0}”（任何一天不满足即不取", rows)
            : py::format("只取至少有一天满足该条件的“{0}”（没有一天满足即不取", rows);
  return py::format(
      "用户要求的是{}的“{}”（{}）：查询模板无法按指标数值筛选，本次按日期与“{}”逐日逐行"
      "返回 {} 至 {} 每天的数值{}，回答须{}，问个数时数这些“{}”；某天没有其行时"
      "须说明该天没有数据，不得当作满足），不得只看最后一天或整段合计，也不得把全部行当作满足条件的结果汇报。",
      which, rows, conditions, rows, days_from, days_to, unsummed, kept, rows);
}

}  // namespace kelvra::corvane
