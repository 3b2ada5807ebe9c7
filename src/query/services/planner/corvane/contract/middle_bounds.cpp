/*
 * Finds a bound set at the median, mean or half of the rows in a question, and words what the
 * answer must do with it. read_middle_bound turns the named groups of one regular expression into
 * a MiddleBound, from which the other functions build Chinese text; none of them computes a
 * middle. The builder in middle_rows.cpp sorts the rows by `below`, so the order stated in these
 * texts has to match that sort.
 */
#include "middle_bounds.h"

#include "no_data_days.h"

namespace kelvra::corvane {
namespace {

// Longer words stand before their own beginnings, because the first branch that fits wins and
// everything after the middle word is optional. With 平均 first, 平均值以下 would match as 平均 alone and
// lose its side.
#define MIDDLE                                                                                                 \
  "(?P<median>中位数|中位值|中位)|(?P<mean>平均值|平均数|平均水平|平均线|平均每天|平均每日|每天平均|每日平均|" \
  "平均|均值|均线|日均值|日均水平|日均|日平均)"
#define ABOVE "以上|之上|往上"
#define BELOW "以下|之下|往下"
// 中位数以上, 平均值以下, 高于平均, 低于均值水平, 在平均线以上, 比平均高, 前一半, 后一半. A number
// after the middle word bounds by a mean the question gives (低于平均每天100件), no middle of the
// rows.
constexpr py::Regex MIDDLE_RE{
    "(?:(?P<higher>高于|超过|超出|大于|多于|好于|强于)|(?P<lower>低于|不到|不足|不够|不及|少于|小于|差于|弱于|"
    "达不到|没达到|未达到)|(?P<than>比)|在|(?<!\\s))\\s*+(?:全部|所有|整体|总体)?\\s*+的?\\s*+(?:" MIDDLE
    ")(?![^，。,;；!?！？]{0,4}?[0-9０-９一两二三四五六七八九十百千万])\\s*+(?:水平|线)?\\s*+(?:(?P<above>" ABOVE
    ")|(?P<below>" BELOW
    ")|(?P<more>(?:还|更)?\\s*+(?:高|多(?!少)|大|好|强))|(?P<less>(?:还|更)?\\s*+(?:低|少|小|差|弱)))?"
    "|(?:排\\s*+(?:在|名)?\\s*+)?(?:(?P<top_half>前一半|上半区|前半部分)|(?P<bottom_half>后一半|下半区|"
    "后半部分))"};
#undef BELOW
#undef ABOVE
#undef MIDDLE

}  // namespace

std::optional<MiddleBound> read_middle_bound(const py::Str& normalized_question) {
  // A phrase that sets no bound does not end the search: in 平均销售额和高于平均的渠道 the first 平均 is passed
  // over and 高于平均 is returned.
  for (const py::Match& match : MIDDLE_RE.find_all(normalized_question)) {
    const bool half = !match.text("top_half").empty() || !match.text("bottom_half").empty();
    // 比平均高: the word of more or less after it says the side, only after 比.
    const bool than = !match.text("than").empty();
    const bool higher = !match.text("higher").empty() || !match.text("above").empty() ||
                        (than && !match.text("more").empty());
    const bool lower = !match.text("lower").empty() || !match.text("below").empty() ||
                       (than && !match.text("less").empty());
    // 平均销售额 or 中位数是多少 asks the middle itself, which is no bound on the rows;
    // 高于平均以下 says both sides. 中位数 alone asks the median of the rows; 平均 alone is the
    // mean per day or per row, which the average reader takes.
    const bool value = !half && !higher && !lower && !match.text("median").empty();
    // Equal flags mean no side or both sides. 中位数 alone has no side either, so it needs the
    // `value` exception to get through.
    if (!half && !value && higher == lower) continue;
    const MiddleBound::Kind kind = half                            ? MiddleBound::Kind::half
                                   : !match.text("median").empty() ? MiddleBound::Kind::median
                                                                   : MiddleBound::Kind::mean;
    return MiddleBound{kind,
                       half ? match.text("bottom_half").truthy() : lower,
                       value,
                       {match.start(), match.end()},
                       match.text()};
  }
  return std::nullopt;
}

py::Str middle_bound_disclosure_zh(const MiddleBound& bound, const py::Str& rows,
                                   const py::Str& figure) {
  // The side asked for comes first in either direction. Of 10 rows, 后一半 sorts ascending and the
  // first 5 are the lowest five.
  const char* order = bound.below ? "升序" : "降序";
  if (bound.kind == MiddleBound::Kind::half) {
    return py::format(
        "用户要求的是按“{}”排在{}一半的行（{}）：本次返回全部“{}”的行并按“{}”{}排列，须以全部行数的一半为界"
        "取排在前面的一半，即“{}”最{}的一半（行数为奇数时说明中间一行是否计入），写明共多少行、取了几行，不得把"
        "全部行当作结果。",
        figure, bound.below ? "后" : "前", bound.written, rows, figure, order, figure,
        bound.below ? "低" : "高");
  }
  // The order is fixed as descending here because the reader leaves `below` false whenever it sets
  // `value`. For rows of 40, 30, 20 and 10 the median is 25.
  if (bound.value) {
    return py::format(
        "用户要求的是全部“{}”的“{}”的中位数（{}）：查询结果不含中位数，本次返回全部“{}”的行并按“{}”降序排"
        "列，须以这些行的“{}”求出中位数作答（行数为偶数时取中间两行的平均），写明共多少行，不得把合计或某一行"
        "的数值当作中位数。",
        rows, figure, bound.written, rows, figure, figure);
  }
  const bool median = bound.kind == MiddleBound::Kind::median;
  return py::format(
      "用户要求的是“{}”{}{}的行（{}）：查询结果不含{}，本次返回全部“{}”的行并按“{}”{}排列，须先以全部"
      "行的“{}”求出{}{}并写明其数值，再列出{}它的行，不得把全部行当作结果。",
      figure, bound.below ? "低于" : "高于", median ? "中位数" : "平均值", bound.written,
      median ? "中位数" : "平均值", rows, figure, order, figure,
      median ? "中位数" : "平均值（各行之和除以行数）",
      median ? "（行数为偶数时取中间两行的平均）" : "", bound.below ? "低于" : "高于");
}

py::Str middle_days_disclosure_zh(const MiddleBound& bound, const py::Str& figure,
                                  const AveragedDays& days, bool stock) {
  // Expects a median or a mean: a half would be worded as a mean, and sort_for_middle sends halves
  // to middle_bound_disclosure_zh instead.
  const bool median = bound.kind == MiddleBound::Kind::median;
  const char* side = bound.below ? "低于" : "高于";
  const char* middle = median ? "中位数" : "日均值";
  // Sales are divided by the days compared, not by the rows returned: 600 units over 30 days with
  // 20 rows give a mean of 20, not 30. A stock level has no such zero days, so only days with a
  // snapshot count.
  const py::Str taken =
      stock ? py::format("以有快照的各天的“{}”求出{}（没有快照的日期没有数据，不计入）", figure,
                         median ? "中位数" : "平均值")
      : median
          ? py::format("把这 {} 天的“{}”排成一列求出中位数（{}；天数为偶数时取中间两天的平均）",
                       days.count, figure, MEAN_DAYS_WITHOUT_ROWS_ZH)
          : py::format("以这 {} 天的“{}”之和除以 {} 求出日均值（{}；不得按行数相除）", days.count,
                       figure, days.count, MEAN_DAYS_WITHOUT_ROWS_ZH);
  // A day before the account's data begins is no day of 0 sales, and lies below no mean.
  const py::Str unrowed =
      !stock && bound.below
          ? py::Str("；账号有数据、只是没有行的日期为 0，同样低于它，须一并列出这些日期")
          : py::Str("");
  const py::Str today = today_note_zh(days);
  return py::format(
      "用户要求的是“{}”{}{}的日子（{}）：查询结果不含{}，本次按日期逐日返回“{}”并按其{}排列，所比较的是 {} "
      "至 {} 这 {} 天：须先{}并写明其数值，再列出{}它的日期（问天数时数这些日期）{}{}，不得把全部行当作结果。",
      figure, side, middle, bound.written, middle, figure, bound.below ? "升序" : "降序",
      iso(days.first), iso(days.last), days.count, taken, side, unrowed, today);
}

const char* middle_name_zh(const MiddleBound& bound) {
  switch (bound.kind) {
    case MiddleBound::Kind::median: return "中位数";
    case MiddleBound::Kind::mean: return "平均值";
    case MiddleBound::Kind::half: return "一半";
  }
  // Reached only by a value outside the enumerators; without it the function could end without
  // returning.
  return "";
}

// `fields` must not be empty, as the text has no wording for an empty list; read_middle_rows
// passes ASIN when it has no labels.
py::Str middle_bound_rows_ask_zh(const MiddleBound& bound, const py::Str& fields) {
  if (bound.value) {
    return py::format(
        "用户要求的是中位数（{}），但没有说明是哪些行的中位数，不拆分时结果只有一行合计：请说明是每天数值的中位"
        "数，还是按哪个维度各行的中位数（可按{}）",
        bound.written, fields);
  }
  return py::format(
      "用户要求按{}划分（{}），但没有说明要划分的是哪些行，不拆分时结果只有一行合计：请说明按哪个维度（可按{}）",
      middle_name_zh(bound), bound.written, fields);
}

}  // namespace kelvra::corvane
