#include "days_of_cover.h"

#include "builder.h"

namespace kelvra::corvane {
namespace {

// 撑不到14天, 能撑多少天, 够卖30天, 可售天数, days of cover: a span the stock lasts, which is no
// span of time that the rows are kept to.
constexpr py::Regex COVER_RE{
    "(?:撑|够卖|够用|能卖|可卖|还能卖)\\s*+(?:不到|不了|不过|得过|得住|到|过|住|了)?\\s*+"
    "(?:[0-9]++|[零一二两三四五六七八九十百]++|多少|几)\\s*+个?(?:天|周|星期|礼拜|月)|"
    "(?:可售|可卖|库存)(?:天数|周数)|"
    "days\\s++of\\s++(?:cover|supply|inventory)|weeks\\s++of\\s++(?:cover|supply)"};

}  // namespace

std::optional<planner::Span> days_of_cover(const py::Str& question) {
  const auto found = COVER_RE.search(question);
  if (!found) return std::nullopt;
  return planner::Span{found->start(), found->end()};
}

py::Str days_of_cover_zh(const py::Str& written) {
  return py::format(
      "原文「{}」问的是库存按销售速度还能卖多少天（可售天数 = 可售库存 ÷ 日均销量）：这个天数不是任何一个"
      "指标，查询模板也无法按它筛选；须分别取各行的「可售库存」和所说时间内的「销量」，由回答逐行算出日均"
      "销量、相除后再与所说的天数比较。",
      written);
}

void ContractBuilder::ask_about_days_of_cover(const Question& question) {
  if (thresholds_.empty()) days_of_cover_ = days_of_cover(question.text);
  if (!days_of_cover_) return;
  clarify_worded("metric_condition_unsupported",
                 days_of_cover_zh(question.text.slice(days_of_cover_->start, days_of_cover_->end)));
}

}  // namespace kelvra::corvane
