#include "days_of_cover.h"

#include "average.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

// 撑不到14天, 能撑多少天, 够卖30天, 可售天数, days of cover: a span the stock lasts, which is no
// span of time that the rows are kept to.
constexpr py::Regex COVER_RE{
    "(?:撑|够卖|够用|能卖|可卖|还能卖)\\s*+(?:不到|不了|不过|得过|得住|到|过|住|了)?\\s*+"
    "(?:[0-9]++|[零一二两三四五六七八九十百]++|多少|几)\\s*+个?(?:天|周|星期|礼拜|月)|"
    "(?:撑|够卖|够用|能卖|可卖|还能卖)\\s*+(?:得住|了)?\\s*+(?:多久|多长时间|多长)|"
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
  py::Str ask = days_of_cover_zh(question.text.slice(days_of_cover_->start, days_of_cover_->end));
  // 够卖几天 with no time: the mean is of the default window's days, which the ask offers.
  const auto days =
      scope_ && scope_->get("is_default").truthy() ? averaged_days(*scope_) : std::nullopt;
  if (days) {
    ask += py::format(
        "原文没有写明按哪段时间的销量算日均：可按默认的近30天中已过完的 {} 至 {} 这 {} 天算，即这些天的销量"
        "合计 ÷ {}，按同一维度分别查询最新的可售库存和 {} 至 {} 的销量后逐行相除。",
        iso(days->first), iso(days->last), days->count, days->count, iso(days->first),
        iso(days->last));
  }
  clarify_worded("metric_condition_unsupported", ask);
}

}  // namespace kelvra::corvane
