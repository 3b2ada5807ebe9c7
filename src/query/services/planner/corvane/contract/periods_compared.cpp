#include "periods_compared.h"

#include "grain.h"

namespace kelvra::corvane {
namespace {

// 比 that sets one period against another (not 占比, 百分比 or 比例), a few characters of the
// second period and its figure, and the way asked, whether it holds: not the 少 of 多少 (比下半月
// 销量多少 asks each), nor a way followed by the gap asked (比昨天多了多少), nor the second way
// of two (多还是少 asks whether 多).
constexpr py::Regex PERIODS_COMPARED_RE{
    "(?<![占分])比(?![例率重如利])[^，。,;；!?！？]{0,16}?(?:卖得|更)?(?<!还是)"
    "(?P<way>(?:多|少|高|低|好|差)还是(?:多|少|高|低|好|差)|高不高|低不低|多不多|少不少|好不好|"
    "[高低多好差]|(?<!多)少)"
    "(?=$|\\s|了(?!\\s*+(?:多少|几))|[吗呢吧啊呀么些点不没?？。!！])"};

constexpr const char* PERIODS_COMPARED_ZH =
    "用户问的是「{}」是否比「{}」{}：须按上面所列的时段分别得出两段的数值（合计，或上面写明的日均），再照原文的"
    "先后比较后作答（是或否），并给出两段的数值{}。";
constexpr const char* UNEVEN_ZH =
    "；两段天数不同（{} 天与 {} 天），按合计比较时合计之差含天数之差：须同时给出两段的日均（合计除以各自的天数，"
    "今天还没有数据时不计今天），并写明结论是按合计还是按日均得出的";

}  // namespace

std::optional<planner::Span> periods_compared_way(const py::Str& normalized_question) {
  const auto match = PERIODS_COMPARED_RE.search(normalized_question);
  if (!match) return std::nullopt;
  return planner::Span{match->start("way"), match->end("way")};
}

py::Str periods_compared_zh(const py::List& periods, const py::Str& way) {
  const py::Dict first = periods[0].as<py::Dict>();
  const py::Dict second = periods[1].as<py::Dict>();
  const std::optional<long> first_days = window_days(first);
  const std::optional<long> second_days = window_days(second);
  const py::Str uneven = first_days && second_days && *first_days != *second_days
                             ? py::format(UNEVEN_ZH, *first_days, *second_days)
                             : py::Str();
  return py::format(PERIODS_COMPARED_ZH, first.get("label_zh"), second.get("label_zh"), way,
                    uneven);
}

}  // namespace kelvra::corvane
