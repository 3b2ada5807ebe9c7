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
    "用户问的是「{}」是否比「{}」{}：须按上面所列的时段分别得出两段的{}，再照原文的先后比较后作答（是或"
    "否），并给出两段的数值{}。";
// What each period's figure is: a total, or a mean where one is told, but a stock level is the
// level of one day: the day that each period is, or the last of its days with a snapshot.
constexpr const char* TOTALS_ZH = "数值（合计，或上面写明的日均）";
constexpr const char* LEVELS_ZH =
    "库存水平（各为上面写明的那一天的库存水平，库存不相加，也不求日均）";
constexpr const char* LAST_LEVELS_ZH =
    "库存水平（各为一天的库存水平：只有一天的时段取那一天，不止一天的时段取其中最后一个有快照的日期，并写明所取"
    "的日期；库存不相加，也不求日均）";
// 比昨天多多少, 比上半月少了多少, 比下半月差多少: 比 setting one period against the other, and the
// gap asked after the second period's few characters.
constexpr py::Regex PERIODS_GAP_RE{
    "(?<![占分])比(?![例率重如利])[^，。,;；!?！？]{0,16}?(?:卖得|卖了|赚了)?"
    "(?P<gap>(?:多|少|高|低)(?:出|了)?多少|差多少|差了多少|相差多少)"};

constexpr const char* PERIODS_GAP_ZH =
    "用户问的是「{}」比「{}」{}：须按上面所列的时段分别得出两段的{}，再以「{}」减「{}」给出差值并写明"
    "方向（差值为负即「{}」较少），并给出两段的数值{}。";
constexpr const char* UNEVEN_ZH =
    "；两段天数不同（{} 天与 {} 天），按合计比较时合计之差含天数之差：须同时给出两段的日均（合计除以各自的天数，"
    "今天还没有数据时不计今天），并写明结论是按合计还是按日均得出的";

// 卖得比上上个月好吗, 卖得没上个月好: which sold better, the units of each period.
constexpr py::Regex SOLD_BETTER_RE{
    "卖[得的](?:比|没有?)[^，。,;；!?！？]{1,16}?(?P<way>好不好|差不差|好|差)"
    "(?=$|\\s|了|[吗呢吧啊呀么些点不没?？。!！])"};

// 比上个月差吗, 没上周好, 比上月强吗: 好 or 差 (强 or 弱) after the period set against, never
// 差不多 or 差多少. 没 is
// not that of 有没有, which asks whether.
constexpr py::Regex FARED_RE{
    "(?:(?P<than>(?<![占分环同])比(?![例率重如利较]))|(?<![有还都也])没有?)"
    "(?=\\s*+(?:[上去前昨今本这]|[0-9]))[^，。,;；!?！？]{1,16}?(?P<way>好不好|差不差|强不强|弱不弱|好|强|弱|差(?!不多))"
    "(?=$|\\s|了(?!\\s*+(?:多少|几))|[吗呢吧啊呀么些点不没?？。!！])"};
// 这周没有上周多吗, 本月销售额没上月高的ASIN: 没 before the way up sets the period asked below
// the other; not 多少, nor the gap asked after it (没上月多多少).
constexpr py::Regex NOT_AS_MUCH_RE{
    "(?<![有还都也])没有?(?=\\s*+(?:[上去前昨今本这]|[0-9]))[^，。,;；!?！？]{1,16}?"
    "(?P<way>高|多(?!少))"
    "(?=$|\\s|了(?!\\s*+(?:多少|几))|[的吗呢吧啊呀么些点不没?？。!！])"};
// 不如上个月, 比不上上周: the period asked fell short.
constexpr py::Regex FELL_SHORT_RE{
    "(?:不如|不及|比不上|比不过|赶不上)(?=\\s*+(?:[上去前昨今本这]|[0-9]))"};

// Members named keep a row each after the question is read (美国和日本不如上个月吗), and each row
// is answered.
constexpr const char* FARED_ZH =
    "原文「{}」按两期数值的高低理解：所问时期的数值{}即为「是」；作答时须写明是这样理解的，给出两期的数值，"
    "并照原文的先后比较后作答（是或否；结果有几行时逐行比较、逐行作答）。";
// The same over rows (各国销量不如上个月的有哪些): each row is set against its own other period.
constexpr const char* FARED_ROWS_ZH =
    "原文「{}」按两期数值的高低逐行理解：某一行所问时期的数值{}，即为该行的「是」；作答时须写明是这样理解的，"
    "给出各行两期的数值，照原文的先后逐行比较后作答：问的是哪些行时列出这样的行（没有时如实说明），问的是或否时"
    "逐行回答。";

}  // namespace

std::optional<FaredWord> fared_word(const py::Str& normalized_question) {
  if (const auto fared = FARED_RE.search(normalized_question)) {
    const planner::Text way = fared->text("way").code_points();
    const bool good = way.front() == U'好' || way.front() == U'强';
    // 比上个月好 asks whether it did better, 没上个月好 whether it did worse
    return FaredWord{{fared->start("way"), fared->end("way")},
                     {fared->start(), fared->end("way")},
                     fared->group("than") ? good : !good};
  }
  if (const auto short_of = NOT_AS_MUCH_RE.search(normalized_question))
    return FaredWord{{short_of->start("way"), short_of->end("way")},
                     {short_of->start(), short_of->end("way")},
                     false};
  if (const auto fell = FELL_SHORT_RE.search(normalized_question))
    return FaredWord{{fell->start(), fell->end()}, {fell->start(), fell->end()}, false};
  return std::nullopt;
}

py::Str fared_zh(const py::Str& written, bool better, bool rows) {
  return py::format(rows ? FARED_ROWS_ZH : FARED_ZH, written, better ? "高于对比期" : "低于对比期");
}

std::optional<planner::Span> sold_better_word(const py::Str& normalized_question) {
  const auto match = SOLD_BETTER_RE.search(normalized_question);
  if (!match) return std::nullopt;
  return planner::Span{match->start("way"), match->end("way")};
}

py::Str sold_better_zh(const py::Str& way) {
  return py::format(
      "原文的「{}」按销量的多少判断：销量{}即卖得{}，作答时须写明是按销量比较的；如需按销售额比较，请在问题中"
      "写明。",
      way, way == py::Str("好") ? "更多" : "更少", way);
}

std::optional<planner::Span> periods_compared_way(const py::Str& normalized_question) {
  const auto match = PERIODS_COMPARED_RE.search(normalized_question);
  if (!match) return std::nullopt;
  return planner::Span{match->start("way"), match->end("way")};
}

std::optional<planner::Span> periods_gap_words(const py::Str& normalized_question) {
  const auto match = PERIODS_GAP_RE.search(normalized_question);
  if (!match) return std::nullopt;
  return planner::Span{match->start("gap"), match->end("gap")};
}

namespace {

py::Str uneven_days_zh(const py::Dict& first, const py::Dict& second) {
  const std::optional<long> first_days = window_days(first);
  const std::optional<long> second_days = window_days(second);
  return first_days && second_days && *first_days != *second_days
             ? py::format(UNEVEN_ZH, *first_days, *second_days)
             : py::Str();
}

const char* values_zh(const py::Dict& first, const py::Dict& second, PeriodValues values) {
  const auto one_day = [](const py::Dict& period) {
    return period.get("start").str() == period.get("end").str();
  };
  switch (values) {
    case PeriodValues::totals: return TOTALS_ZH;
    case PeriodValues::latest_levels: return LEVELS_ZH;
    case PeriodValues::levels: break;
  }
  return one_day(first) && one_day(second) ? LEVELS_ZH : LAST_LEVELS_ZH;
}

}  // namespace

py::Str periods_gap_zh(const py::List& periods, const py::Str& gap, PeriodValues values) {
  const py::Dict first = periods[0].as<py::Dict>();
  const py::Dict second = periods[1].as<py::Dict>();
  const py::Object a = first.get("label_zh");
  const py::Object b = second.get("label_zh");
  const bool totals = values == PeriodValues::totals;
  return py::format(PERIODS_GAP_ZH, a, b, gap, values_zh(first, second, values), a, b, a,
                    totals ? uneven_days_zh(first, second) : py::Str());
}

py::Str periods_compared_zh(const py::List& periods, const py::Str& way, PeriodValues values) {
  const py::Dict first = periods[0].as<py::Dict>();
  const py::Dict second = periods[1].as<py::Dict>();
  const bool totals = values == PeriodValues::totals;
  return py::format(PERIODS_COMPARED_ZH, first.get("label_zh"), second.get("label_zh"), way,
                    values_zh(first, second, values),
                    totals ? uneven_days_zh(first, second) : py::Str());
}

}  // namespace kelvra::corvane
