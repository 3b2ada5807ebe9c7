#include "days_bound.h"

#include "../text.h"
#include "builder.h"
#include "every_day.h"
#include "lacking_figures.h"

namespace kelvra::corvane {
namespace {

constexpr py::Regex DAYS_BOUND_RE{
    "(?<![a-z])(?:over|more\\s++than|longer\\s++than|at\\s++least|older\\s++than|超过|超出|大于|多于|至少|满)"
    "\\s*+[0-9]++\\s*+(?:days?|weeks?|months?|个?月|天|周)(?:\\s++old)?(?![a-z])|"
    "[0-9]++\\s*+(?:天|周|个月)以上"};

}  // namespace

std::optional<planner::Span> days_bound(const py::Str& question) {
  const auto found = DAYS_BOUND_RE.search(question);
  if (!found) return std::nullopt;
  return planner::Span{found->start(), found->end()};
}

py::Str days_bound_zh(const py::Str& written, const py::Str& figures) {
  return py::format(
      "原文「{}」没有说明是什么超过这段时间，也没有写明要查的指标：若指最近这段时间的数据，请写明要查哪个"
      "指标（{}）；若指货品存放或上架超过这段时间（库龄），当前账号的数据集没有库龄或入库日期，无法按它"
      "筛选。",
      written, figures);
}

// The days may be the window or how long the goods are held, and no figure says which.
bool ContractBuilder::ask_about_days_bound(const Question& question) {
  if (!fields_.metrics.empty() || days_of_cover_) return false;
  const auto held = days_bound(question.text);
  // 断货超过7天 with no time written: the days are the window, read already.
  if (held && run_days_ && inside(*held, *run_days_)) return false;
  // 上个月断货超过3天: the days the state held, which its reader takes.
  if (const auto state = held ? days_of_state(question.text) : std::nullopt;
      state && inside(*held, state->span))
    return false;
  if (!held || !std::ranges::all_of(named_figures(question),
                                    [&](const Span& figure) { return inside(figure, *held); }))
    return false;
  // 退款超过30天的sku names its figure, though no figure word reads it: what the account lacks is
  // that figure, which is asked instead.
  if (std::ranges::any_of(lacking_figures(question.text.code_points()),
                          [&](const LackingFigure& figure) { return !inside(figure.span, *held); }))
    return false;
  days_bound_ = held;
  py::List offered;
  for (const py::Object& record : list_at(labels_, "metrics"))
    if (record.is<py::Dict>()) offered.append(text_of(record.get("verbose_name")));
  clarify_worded("metric_condition_unsupported",
                 days_bound_zh(question.text.slice(held->start, held->end),
                               py::Str("、").join(deduplicate(offered))));
  return true;
}

}  // namespace kelvra::corvane
