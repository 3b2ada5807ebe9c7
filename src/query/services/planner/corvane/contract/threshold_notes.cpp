// What the answer is told of rows kept to a condition on a figure: which rows to keep, how to read
// a yes or no asked of rows by day, and where the bound is on the change of two periods.
#include "builder.h"
#include "no_data_days.h"
#include "thresholds.h"

namespace kelvra::corvane {
namespace {

// The figure a bound is on, as the answer reads it: “销售额”, or the sum it bounds.
py::Str named_zh(const Threshold& one) {
  if (!one.summed.empty()) return one.summed;
  const py::Str label = text_of(one.metric.get("label_zh"));
  return py::format("“{}”", label.empty() ? text_of(one.metric.get("verbose_name")) : label);
}

}  // namespace

py::Str conditions_zh(const std::vector<Threshold>& thresholds) {
  // 大于100小于200或者大于500: the bounds held together stand in brackets, the groups or-ed.
  py::List groups;
  py::List group;
  std::size_t held = 0;
  const bool brackets = grouped(thresholds);
  const auto close = [&] {
    groups.append(brackets && held > 1 ? py::format("（{}）", py::Str("，且").join(group))
                                       : py::Str("，且").join(group));
    group = py::List{};
    held = 0;
  };
  const bool either = std::ranges::any_of(thresholds, &Threshold::either);
  for (const Threshold& one : thresholds) {
    if (held > 0 && (one.either || (either && !brackets))) close();
    group.append(py::format("{}{}{}", named_zh(one), one.shown.or_text(one.written),
                            bound_reading_zh(one.written)));
    ++held;
  }
  if (held > 0) close();
  return py::Str(either ? "，或" : "，且").join(groups);
}

bool grouped(const std::vector<Threshold>& thresholds) {
  return std::ranges::any_of(thresholds, &Threshold::either) &&
         std::ranges::any_of(thresholds.begin() + 1, thresholds.end(),
                             [](const Threshold& one) { return !one.either; });
}

py::Str threshold_disclosure_zh(const std::vector<Threshold>& thresholds,
                                const std::vector<py::Dict>& dimensions, const py::Str& sorted,
                                const py::Object& limited, const py::Str& taken) {
  // `metric` and `dimensions` are the template's fields, labelled as the user reads them. A limit
  // asked is left to the answer: the first rows by the figure need not be the ones that meet it.
  py::List labels;
  for (const py::Dict& dimension : dimensions) labels.append(text_of(dimension.get("label_zh")));
  const py::Str uncut =
      limited.truthy() ? py::format("（未按前 {} 行截断）", limited) : py::Str("");
  const py::Str then = limited.truthy() ? py::format("，再从中取所问的{}", taken) : py::Str("");
  const py::Str fields = py::Str("”“").join(deduplicate(labels));
  if (thresholds.size() == 1 && thresholds.front().each_whether && !limited.truthy()) {
    return py::format(
        "用户问的是每个“{0}”是否满足条件（{1}），是或否：本次按“{0}”逐行返回完整结果集{2}，回答须逐个“{0}”"
        "作答：满足的答“是”并给出数值，不满足的（如为 0）答“否”并写出其名称，不得只列出满足的行而略去其余。",
        fields, conditions_zh(thresholds), sorted);
  }
  const py::Str which =
      thresholds.size() < 2 ? py::Str("满足该条件的行")
      : grouped(thresholds) ? py::Str("满足其中任一组条件的行（括号内的条件须同时满足）")
      : std::ranges::any_of(thresholds, &Threshold::either) ? py::Str("满足其中任一个条件的行")
                                                            : py::Str("同时满足这些条件的行");
  // 有几个SKU，销量超过80的是哪些: the count asked first is of every row, not of those kept.
  // Rows split by two fields hold each member of either on several rows: the count asked is of
  // the members told apart, not of the rows.
  const bool one_field = deduplicate(labels).size() == 1;
  const py::Str counted =
      thresholds.front().counted_apart.empty() ? py::Str("（问个数时数这些行）")
      : one_field
          ? py::format(
                "；前一问「{}」问的是全部“{}”的个数，须以结果的全部行数作答（只含当前账号有权"
                "查看、所查时段有行的），不是满足条件的行数",
                thresholds.front().counted_apart, fields)
          : py::format(
                "；前一问「{}」问的是全部的个数，须数结果全部行中所问字段各不相同的取值作答（同一"
                "取值占几行只数一次；只含当前账号有权查看、所查时段有行的），不是结果的行数，也不是"
                "满足条件的行数",
                thresholds.front().counted_apart);
  return py::format(
      "用户要求的是满足条件的行（{}）：查询模板无法按指标数值筛选，本次按“{}”逐行返回完整结果集{}{}，"
      "回答须只取{}{}{}，不得把全部行当作满足条件的结果汇报。",
      conditions_zh(thresholds), fields, uncut, sorted, which, then, counted);
}

py::Str days_whether_zh(const std::vector<Threshold>& thresholds, DaysAsked asked) {
  const py::Str conditions = conditions_zh(thresholds);
  if (asked == DaysAsked::one) {
    return py::format(
        "用户问的是有没有满足条件（{}）的日子，是或否：只要有一天满足即答“有”，并给出是哪几天；没有一天满足"
        "即答“没有”；没有行的日子按 0 计（{}）。",
        conditions, NO_DATA_DAYS_ZH);
  }
  if (asked == DaysAsked::every) {
    return py::format(
        "用户问的是是否每一天都满足条件（{}），是或否：逐日判断，每一天都满足才答“是”；有一天不满足即答"
        "“不是”，并给出不满足的是哪几天；没有行的日子按 0 计（{}）。",
        conditions, NO_DATA_DAYS_ZH);
  }
  return py::format(
      "用户问的是每天的数值是否满足条件（{}），是或否，没有说是有一天满足还是每天都满足：回答须逐日判断，"
      "先说是否每一天都满足（没有行的日子按 0 计；{}），再说满足的有几天、是哪几天，不得只列出行而不作判断。",
      conditions, NO_DATA_DAYS_ZH);
}

py::Str kind_days_whether_zh(const std::vector<Threshold>& thresholds, const py::Str& sorted) {
  py::Str told = py::format(
      "用户问的是所说的那类日子是否每一天都满足条件（{}），是或否：查询模板无法按指标数值筛选，本次按日期逐日"
      "返回完整结果集{}，回答须只在那类日子中逐日判断，有一天不满足即答“否”并写明是哪几天，不得只取满足条件的"
      "行作答。",
      conditions_zh(thresholds), sorted);
  // 周末每天销量都超过100吗: a day of the kind with no row sold nothing, and falls short. Rows kept
  // below the bound are told so by the note of unsold days.
  const bool sold_over = std::ranges::all_of(
      thresholds, [](const Threshold& one) { return !is_snapshot(one.metric) && !one.ascending; });
  if (sold_over) {
    told += py::format(
        "那类日子中没有行的日子在当前账号可见的数据中没有销售（按 0 计；{}），不满足该条件：有这样的日子即答"
        "“否”并写明是哪几天。",
        NO_DATA_DAYS_ZH);
  }
  return told;
}

py::Str kind_days_either_zh(const std::vector<Threshold>& thresholds, const py::Str& sorted) {
  return py::format(
      "用户问的是所说的那类日子是否满足条件（{}），是或否，没有说明是有一天即可还是每一天都要：查询模板无法按"
      "指标数值筛选，本次按日期逐日返回完整结果集{}，回答须只在那类日子中逐日判断，并分别作答：有没有哪一天满足"
      "（写明是哪几天），是否每一天都满足（不是则写明不满足的日子）。",
      conditions_zh(thresholds), sorted);
}

py::Str every_day_sold_zh(const py::Dict& metric, const py::Str& written) {
  return py::format(
      "用户还另问了是否每一天都有销售（原文「{0}」）：按“{1}”大于 0 逐日判断，每一天都大于 0 才答“是”；有一天"
      "为 0 即答“不是”，并给出是哪几天；没有行的日子按 0 计（{2}）。",
      written, text_of(metric.get("label_zh")), NO_DATA_DAYS_ZH);
}

py::Str change_bounds_zh(const std::vector<Threshold>& thresholds, bool later) {
  std::vector<Threshold> on_change;
  std::vector<Threshold> on_figure;
  for (const Threshold& one : thresholds)
    (bounds_a_change(one.written) ? on_change : on_figure).push_back(one);
  return change_bound_zh(later, on_figure.empty() ? py::Str() : conditions_zh(on_change),
                         on_figure.empty() ? py::Str() : conditions_zh(on_figure));
}

}  // namespace kelvra::corvane
