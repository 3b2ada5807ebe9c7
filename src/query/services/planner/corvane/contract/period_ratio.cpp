#include "period_ratio.h"

namespace kelvra::corvane {
namespace {

// 是, 占 or 相当于 before the period compared with, its 的, and the word of the ratio; the period
// opens with a word of time or a number and ends with its unit (上上周, 去年同期, 前一个月, 10月).
constexpr py::Regex PERIOD_RATIO_RE{
    "(?:是|占|相当于)\\s*+(?:[上前去本这今昨][^，。,;；!?！？的\\s]{0,6}?|[0-9]{1,4}\\s*+)[周月年天日季期度号]\\s*+的\\s*+"
    "(?P<ratio>几倍|多少倍|百分之几|百分之多少|几成|多少(?:比例)?)"};

constexpr const char* PERIOD_RATIO_ZH =
    "用户问的是本期「{}」（{} 至 {}）是对比期「{}」（{} 至 {}）的多少（原文「{}」）：查询结果不含比值列，本次分别"
    "返回两期的数值；作答时须给出两期的数值，并以本期除以对比期给出比值（问几倍时以倍数表示，问百分之几或几成时以"
    "百分比或成数表示，只问多少时给出比值并写明本期是对比期的百分之几），不得以两期之差或增减的百分比代替比值；"
    "某期数值为空时不计算比值，对比期为 0 时不给比值，都须如实说明。";

}  // namespace

std::optional<PeriodRatio> period_ratio(const py::Str& normalized_question) {
  const auto match = PERIOD_RATIO_RE.search(normalized_question);
  if (!match) return std::nullopt;
  return PeriodRatio{{match->start(), match->end()}, {match->start("ratio"), match->end("ratio")}};
}

py::Str period_ratio_zh(const py::Dict& scope, const py::Str& written) {
  const py::Dict compared = dict_at(scope, "comparison");
  return py::format(PERIOD_RATIO_ZH, scope.get("label_zh"), scope.get("start"), scope.get("end"),
                    compared.get("label_zh"), compared.get("start"), compared.get("end"), written);
}

}  // namespace kelvra::corvane
