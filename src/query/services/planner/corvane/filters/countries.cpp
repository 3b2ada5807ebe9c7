#include "countries.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// A name inside a longer one (印度 in 印度尼西亚, 沙特 in 沙特阿拉伯) belongs to the longer one.
constexpr const char* MARKETPLACE_COUNTRIES[] = {
    "美国", "加拿大",     "墨西哥", "巴西",       "英国",   "德国", "法国",     "意大利", "西班牙",
    "荷兰", "瑞典",       "波兰",   "比利时",     "土耳其", "日本", "澳大利亚", "澳洲",   "新加坡",
    "印度", "印度尼西亚", "阿联酋", "沙特阿拉伯", "沙特",   "埃及", "中国"};

// Words that hold a country's name without naming the country: goods, and currencies.
constexpr const char* NOT_A_COUNTRY[] = {
    "中国风",     "中国结",     "中国红",   "意大利面",   "荷兰豆",     "巴西木",
    "土耳其浴巾", "澳大利亚元", "澳洲元",   "新加坡元",   "墨西哥比索", "巴西雷亚尔",
    "印度卢比",   "土耳其里拉", "瑞典克朗", "波兰兹罗提", "沙特里亚尔", "埃及镑"};

bool strictly_inside(const planner::Span& inner, const planner::Span& outer) {
  return inside(inner, outer) && outer.end - outer.start > inner.end - inner.start;
}

}  // namespace

std::vector<CountryMention> named_countries(const py::Str& reading,
                                            const planner::Spans& elsewhere) {
  planner::Spans others = elsewhere;
  for (const char* word : NOT_A_COUNTRY) {
    for (const planner::Span& span : all_occurrences(reading, word)) others.push_back(span);
  }
  std::vector<CountryMention> found;
  for (const char* name : MARKETPLACE_COUNTRIES) {
    for (const planner::Span& span : all_occurrences(reading, name)) found.push_back({name, span});
  }
  for (const CountryMention& mention : found) others.push_back(mention.at);
  std::vector<CountryMention> own;
  for (const CountryMention& mention : found) {
    const bool part_of_other = std::ranges::any_of(
        others, [&](const planner::Span& place) { return strictly_inside(mention.at, place); });
    if (!part_of_other) own.push_back(mention);
  }
  std::ranges::stable_sort(own, {}, [](const CountryMention& mention) { return mention.at.start; });
  return own;
}

}  // namespace kelvra::corvane
