#include "breakdown.h"

#include "../../common/text.h"

namespace kelvra::corvane {
namespace {

struct BreakdownWord {
  const char* word;
  Grain grain;
  bool average;
};

// Averages come before the breakdowns they contain: 平均每天 is no row per day.
constexpr BreakdownWord BREAKDOWN_WORDS[] = {
    {"平均每天", Grain::day, true},       {"平均每日", Grain::day, true},
    {"每天平均", Grain::day, true},       {"每日平均", Grain::day, true},
    {"平均一天", Grain::day, true},       {"一天平均", Grain::day, true},
    {"日均", Grain::day, true},           {"天均", Grain::day, true},
    {"平均每周", Grain::week, true},      {"每周平均", Grain::week, true},
    {"周均", Grain::week, true},          {"平均每月", Grain::month, true},
    {"平均每个月", Grain::month, true},   {"每月平均", Grain::month, true},
    {"每个月平均", Grain::month, true},   {"月均", Grain::month, true},
    {"平均每季度", Grain::quarter, true}, {"季均", Grain::quarter, true},
    {"平均每年", Grain::year, true},      {"年均", Grain::year, true},
    {"每天", Grain::day, false},          {"每日", Grain::day, false},
    {"每一天", Grain::day, false},        {"按天", Grain::day, false},
    {"按日", Grain::day, false},          {"逐日", Grain::day, false},
    {"逐天", Grain::day, false},          {"分天", Grain::day, false},
    {"分日", Grain::day, false},          {"各天", Grain::day, false},
    {"每周", Grain::week, false},         {"每一周", Grain::week, false},
    {"每个星期", Grain::week, false},     {"每星期", Grain::week, false},
    {"按周", Grain::week, false},         {"按星期", Grain::week, false},
    {"逐周", Grain::week, false},         {"分周", Grain::week, false},
    {"各周", Grain::week, false},         {"每个季度", Grain::quarter, false},
    {"每季度", Grain::quarter, false},    {"按季度", Grain::quarter, false},
    {"逐季度", Grain::quarter, false},    {"分季度", Grain::quarter, false},
    {"各季度", Grain::quarter, false},    {"每半年", Grain::half_year, false},
    {"按半年", Grain::half_year, false},  {"每个月", Grain::month, false},
    {"每一个月", Grain::month, false},    {"每月", Grain::month, false},
    {"按月", Grain::month, false},        {"逐月", Grain::month, false},
    {"分月", Grain::month, false},        {"各月", Grain::month, false},
    {"各个月", Grain::month, false},      {"每一年", Grain::year, false},
    {"每年", Grain::year, false},         {"按年", Grain::year, false},
    {"逐年", Grain::year, false},         {"分年", Grain::year, false},
    {"各年", Grain::year, false},         {"趋势", Grain::unspecified, false},
    {"走势", Grain::unspecified, false},
};

struct GrainLabel {
  Grain grain;
  const char* label_zh;
};
constexpr GrainLabel GRAIN_LABELS[] = {
    {Grain::day, "天"},       {Grain::week, "周"},        {Grain::month, "月"},
    {Grain::quarter, "季度"}, {Grain::half_year, "半年"}, {Grain::year, "年"},
};

}  // namespace

TimeBreakdown read_time_breakdown(const py::Str& normalized_question,
                                  const std::vector<py::Str>& names) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans mentioned;
  for (const py::Str& name : names) {
    if (!name.empty()) extend(mentioned, planner::literal_spans(name.code_points(), question));
  }
  for (const BreakdownWord& word : BREAKDOWN_WORDS) {
    const planner::Text text = py::Str(word.word).code_points();
    for (const planner::Span& found : planner::literal_spans(text, question)) {
      const bool inside_a_name = std::ranges::any_of(mentioned, [&](const planner::Span& name) {
        return name.start <= found.start && found.end <= name.end;
      });
      if (!inside_a_name) return {word.grain, word.average, found};
    }
  }
  return {};
}

const char* grain_label_zh(Grain grain) {
  for (const GrainLabel& label : GRAIN_LABELS) {
    if (label.grain == grain) return label.label_zh;
  }
  return "时间";
}

}  // namespace kelvra::corvane
