#include "departments.h"

#include "../../common/figures.h"
#include "../contract/field_words.h"
#include "../text.h"
#include "components.h"
#include "value_ends.h"

namespace kelvra::corvane {
namespace {

// A number is written in figures or in Chinese numerals, never in both: 九部 is the department of
// 「20261215九部」, whose figures are a day. It starts at 项目 or where a run of its numerals
// starts; later in the run it would fail as it failed there, after a walk along the rest of it.
// After 哪 or 每 the number counts departments and names none: 哪一部, 哪三部, 每一部.
constexpr py::Regex DEPARTMENT_NUMBER_RE{
    R"((?:项目)?(?:(?<![\d哪每])\d+|(?<![零〇一二三四五六七八九十百哪每])[零〇一二三四五六七八九十百]+)部)"};
constexpr py::Regex DEPARTMENT_LABEL_RE{
    R"(部门\s*(?P<copula>为|是(?:不是|否为?)?|=|＝|：|:|等于|属于)?\s*(?P<value>[\u4e00-\u9fffA-Za-z0-9_-]{2,30}))"};
constexpr py::Regex DEPARTMENT_ANALYSIS_RE{
    R"((?:分析|查询|获取|查看)\s*([\u4e00-\u9fffA-Za-z0-9_-]{2,30}?)的(?:数据|情况))"};
constexpr py::Regex DEPARTMENT_WIDE_SUFFIX_RE{"[\u4e00-\u9fffA-Za-z0-9]{1,6}部"};
// Words that open a request before the name it names: a time, a verb of asking, a particle, a
// refusal.
constexpr py::Regex LEAD_WORD_RE{
    R"(^(?:(?:近|最近|过去)?\d+(?:天|日|周|个月|月|季度|年)|(?:近|最近|过去)?[一二三四五六七八九十两]+(?:天|日|周|个月|月|季度|年)|[本上下今昨明去前](?:天|日|周|月|季度|年|半年)|[本上下这]个(?:月|星期|季度)|这(?:周|月|季度)|请|麻烦|帮我|帮忙|我想|我要|需要|查询|查一下|查下|查看|查|看看|看下|看|只看|仅看|获取|拉取|统计|分析|对比|比较|汇总|导出|展示|给出|计算|一下|除了|不含|不包括|排除|剔除|的|地|和|与|及|或|在|按照|按|把|给))"};
constexpr py::Regex TIME_PHRASE{R"((?:本|上|下)?(?:月|周|季度|年)|近\d+(?:天|日))"};
// A label that groups by department rather than naming one: 「按部门汇总」, 「各部门」, 「全部门」,
// 「哪个部门」; or that is followed by no name at all: 「部门的销量」, 「部门维度」,
// 「部门卖了多少钱」; or by a refusal: 「部门不是九部」; or by what is in each: 「部门
// 各自的top1」; or by words that compare or total the departments' rows: 「部门相差多少」,
// 「部门加起来占几成」, 「部门之间比一比」, 「最后一名的部门比第一名少多少」; or by what a rank
// is taken by: 「卖得最多的部门按销售额」.
constexpr const char* GROUPING_BEFORE_LABEL[] = {"按",   "按照", "各", "各个", "每个", "每",
                                                 "所有", "全",   "分", "哪个", "哪些", "哪一个"};
// 「部门 各自卖最好的asin」 and 「部门里哪个ASIN」 (「部门当中哪个国家」) speak of what is in each
// department, and
// 「部门在哪个渠道卖得最好」 of where it sells;
// 「部门和渠道」 names another field beside it; 「最高的部门 它的销量」, 「最低的三个部门
// 最后那个」 and 「部门 换成销量」 point back at the ranked rows, or put a figure in the place of
// another, and 「部门 看看」 names none.
constexpr py::Regex NO_NAME_AFTER_LABEL{
    "^\\s*(?:它|他们|她们|其中|该|这个|换成|改成|改为|换为|改用|换用|看看|看一下|看下|的|维度|不是|不为|不等于|非|各自|分别|各|每|里|中|内|当中|之中|下|和|与|及|、|相差|差多少|差了|差几|"
    "差距|差额|加起来|加在一起|合计|一共|总共|之间|比|对比|按照?|根据|依据|(?:主要|是)?在\\s*哪|"
    "最后(?:那|这|一)|倒数|第[0-9一二两三四五六七八九十]{1,3}[个家位])"};
// A period right after the label names no department either: 「第一的部门本月排第几」,
// 「部门上周销量」.
constexpr py::Regex PERIOD_AFTER_LABEL{
    "^(?:[本上下今昨去前这](?:天|日|周|月|季度|年|半年)|[本上下这]个(?:月|星期|季度|礼拜)|"
    "上上(?:周|月)|(?:近|最近|过去)\\s*[0-9一二三四五六七八九十两]+\\s*(?:天|日|周|个月|月))"};
// What asks which department is meant names none: 「销售额第二的部门是哪个」, 「部门是啥」, nor
// where it sells (「部门是在哪个渠道卖的」); nor
// does what asks for the departments there are: 「部门有哪些」, 「部门都有啥」, 「部门清单」.
constexpr py::Regex ASKS_WHICH{
    "^(?:(?:都是|是|为)?(?:在\\s*)?(?:哪|什么|啥|谁|多少|几)|(?:都|还|一共|总共)?有(?:哪|什么|啥|多少|几)"
    "|列表|清单|名单|一览|列一下)"};

constexpr const char* DEPARTMENT_SUFFIX_STOPWORDS[] = {
    "全部", "内部", "外部", "局部", "大部", "各部", "多部", "东部", "西部", "南部", "北部", "中部",
    "上部", "下部", "前部", "后部", "顶部", "底部", "头部", "尾部", "根部", "俱乐部", "干部",
    "总部", "颈部", "肩部", "背部", "腰部", "腹部", "胸部", "臀部", "腿部", "膝部", "脚部", "足部",
    "手部", "腕部", "面部", "脸部", "眼部", "鼻部", "唇部", "耳部",
    // which department, or which of them counted: 哪部, 哪几部, 哪个部, 哪两部, 哪三个部
    "哪部", "哪一部", "哪几部", "哪些部", "个部", "哪两部", "哪俩部", "哪仨部"};

// Before 一部分, the words after which it is some of them rather than a department: a time, a
// particle, a verb (上月一部分渠道, 其中一部分, 有一部分).
constexpr std::u32string_view NO_NAME_BEFORE =
    U"天日号周月年季度的了有是在把将对和与及或跟中里内其看查要只仅还也都就占给让从";

// A split by department written short: 按部汇总, 每部, 销量按部看. No name ends in them.
constexpr const char* SPLITS_BY_DEPARTMENT[] = {"按部", "每部"};
constexpr std::u32string_view JOINTS_BEFORE_DEPARTMENT[] = {U"和部", U"与部", U"及部", U"跟部",
                                                            U"、部"};

// 部门销售额 and 部门销量相差多少 name a figure after the label, by a staff word or by the
// figure's own label.
bool starts_with_figure(const py::Str& value) {
  const planner::Text text = normalize(value).code_points();
  const std::vector<planner::FigureHit> hits = planner::figure_words(text);
  if (!hits.empty() && hits.front().span.start == 0) return true;
  return std::ranges::any_of(planner::all_figure_words(), [&](const planner::FigureWord& figure) {
    return !figure.label.empty() && planner::TextView(text).starts_with(figure.label);
  });
}

std::optional<char> chinese_digit(char32_t c) {
  constexpr std::pair<char32_t, char> DIGITS[] = {
      {U'零', '0'}, {U'〇', '0'}, {U'一', '1'}, {U'二', '2'}, {U'三', '3'}, {U'四', '4'},
      {U'五', '5'}, {U'六', '6'}, {U'七', '7'}, {U'八', '8'}, {U'九', '9'}};
  for (const auto& [chinese, digit] : DIGITS) {
    if (c == chinese) return digit;
  }
  return std::nullopt;
}

py::Str arabic_department_number(const py::Str& number) {
  const std::u32string points = number.code_points();
  if (points.size() == 1) {
    if (const auto digit = chinese_digit(points[0])) return py::Str(std::string(1, *digit));
    if (points[0] == U'十') return "10";
  }
  if (points.size() == 2) {
    if (points[0] == U'十') {
      if (const auto digit = chinese_digit(points[1])) return py::Str(std::string{'1', *digit});
    }
    if (points[1] == U'十') {
      if (const auto digit = chinese_digit(points[0])) return py::Str(std::string{*digit, '0'});
    }
  }
  return number;
}

bool ends_with_any(const py::Str& text, std::span<const char* const> words) {
  return std::ranges::any_of(words, [&](const char* word) { return text.ends_with(word); });
}

// 分部统计 and 销售额分部看 split by department too, though 华东分部 and 销售分部 may be names:
// 分部 alone or right after a figure's full name (销售额, not the 销售 of 销售分部) is the split.
bool splits_by_department(const py::Str& candidate) {
  if (ends_with_any(candidate, SPLITS_BY_DEPARTMENT)) return true;
  const planner::Text normalized = normalize(candidate).code_points();
  const planner::TextView written(normalized);
  const planner::TextView before =
      written.substr(0, written.size() - std::min<std::size_t>(2, written.size()));
  // 渠道和部: joined to another field's word, as in 按渠道和部汇总.
  if (std::ranges::any_of(JOINTS_BEFORE_DEPARTMENT,
                          [&](std::u32string_view joint) { return written.ends_with(joint); }))
    return std::ranges::any_of(field_words(),
                               [&](const planner::Text& word) { return before.ends_with(word); });
  if (!written.ends_with(U"分部")) return false;
  return before.empty() ||
         std::ranges::any_of(planner::all_figure_words(), [&](const planner::FigureWord& figure) {
           return (!figure.label.empty() && before.ends_with(figure.label)) ||
                  (!figure.bare && !figure.closing && !figure.alone && !figure.cue &&
                   before.ends_with(figure.word));
         });
}

// Whether the text before `at` ends with one of the words, or with one and a line break, as `$`
// reads the end of a text.
bool ends_with_any_before(const py::Str& text, std::size_t at, std::span<const char* const> words) {
  const auto ends_at = [&](std::size_t end) {
    return std::ranges::any_of(words, [&](const char* word) {
      const py::Str written(word);
      return end >= written.size() && text.starts_with(written, end - written.size());
    });
  };
  return ends_at(at) || (at > 0 && text[at - 1] == U'\n' && ends_at(at - 1));
}

py::Str department_label_value(const py::Str& query, const planner::Spans& periods) {
  for (const py::Match& match : DEPARTMENT_LABEL_RE.find_all(query)) {
    const std::size_t start = match.start("value");
    const bool timed = within_period(periods, start);
    const bool grouping = !match.group("copula") &&
                          (ends_with_any_before(query, match.start(), GROUPING_BEFORE_LABEL) ||
                           NO_NAME_AFTER_LABEL.search(match.text("value")).has_value() || timed ||
                           PERIOD_AFTER_LABEL.search(match.text("value")).has_value() ||
                           starts_with_figure(match.text("value")));
    if (grouping || ASKS_WHICH.search(match.text("value"))) continue;
    // 部门：研发部上月销量 names 研发部: the period after the name is none of it, nor is one
    // before it (部门：上月研发部销量).
    std::size_t from = start;
    const std::size_t end = match.end("value");
    if (const auto period = period_at(periods, start))
      from = period->end < end && query[period->end] == U'的' ? period->end + 1 : period->end;
    if (from >= end) continue;
    const std::size_t cut = period_inside(query, from, end, periods).value_or(end);
    // 部门是本周的销量 names no department: the label asks for their rows.
    if (figure_first(query.slice(from, cut))) continue;
    const auto figure = figure_inside(query.slice(from, cut));
    return query.slice(from, figure ? from + *figure : cut);
  }
  return "";
}

// Where the number before a name's closing 部 starts, or none: read back from the 部, so a long
// text costs one walk.
std::optional<std::size_t> department_number_start(const std::u32string& points) {
  if (points.empty() || points.back() != U'部') return std::nullopt;
  constexpr std::u32string_view NUMERALS = U"零〇一二三四五六七八九十百";
  const std::size_t end = points.size() - 1;
  std::size_t start = end;
  while (start > 0 &&
         (py::is_decimal(points[start - 1]) || NUMERALS.find(points[start - 1]) != NUMERALS.npos)) {
    --start;
  }
  if (start == end) return std::nullopt;
  return start;
}

// 哪三部, 哪1部, 每一部: a number after 哪 or 每 counts departments, and names none.
bool counts_departments(const py::Str& candidate) {
  const std::u32string points = candidate.code_points();
  const auto start = department_number_start(points);
  return start && *start > 0 && (points[*start - 1] == U'哪' || points[*start - 1] == U'每');
}

}  // namespace

// A name that ends in a number and 部, after any words of its own (九部, 项目九部, 销售一部), has
// its number in digits.
py::Str normalize_department_value(const py::Str& value) {
  const py::Str normalized = normalize_enum(value);
  const auto start = department_number_start(normalized.code_points());
  if (!start) return normalized;
  return normalized.slice(0, *start) +
         arabic_department_number(normalized.slice(*start, normalized.size() - 1)) + "部";
}

py::Str department_name_words(const py::Str& value) {
  const py::Str normalized = normalize_enum(value);
  const auto start = department_number_start(normalized.code_points());
  return start ? normalized.slice(0, *start) : py::Str();
}

py::Str extract_requested_department_value(const py::Str& query, const planner::Spans& periods) {
  for (const py::Match& match : DEPARTMENT_NUMBER_RE.find_all(query)) {
    if (!some_of_them_at(query, match.start())) return match.text();
  }
  if (const py::Str labelled = department_label_value(query, periods); !labelled.empty())
    return labelled;
  if (const auto match = DEPARTMENT_ANALYSIS_RE.search(query)) {
    const py::Str candidate = match->text(1);
    if (!TIME_PHRASE.full_match(candidate)) return candidate;
  }
  return extract_wide_suffix_department_value(query);
}

py::Str extract_wide_suffix_department_value(const py::Str& query) {
  for (const py::Match& match : DEPARTMENT_WIDE_SUFFIX_RE.find_all(query)) {
    if (query.starts_with("门", match.end())) continue;  // the label 部门, not a name ending in 部
    const py::Str candidate = without_lead_words(match.text());
    if (some_of_them_at(query, match.end() - 2)) continue;
    // 美国部分渠道 is some of 美国's channels: a name of words that ends in 部 is never read out of
    // 部分 (a department named by its number is, as 销售一部分渠道 splits 销售一部 by channel).
    if (query.starts_with("分", match.end())) continue;
    if (candidate.size() < 2 || ends_with_any(candidate, DEPARTMENT_SUFFIX_STOPWORDS) ||
        counts_departments(candidate) || splits_by_department(candidate))
      continue;
    return candidate;
  }
  return "";
}

bool some_of_them_at(const py::Str& text, std::size_t at) {
  if (!text.starts_with("一部分", at)) return false;
  if (at == 0) return true;
  const char32_t before = text[at - 1];
  return !planner::is_ideograph(before) || NO_NAME_BEFORE.find(before) != NO_NAME_BEFORE.npos;
}

py::Str without_lead_words(py::Str text) {
  while (const auto word = LEAD_WORD_RE.match(text)) {
    if (word->end() == 0) break;
    text = text.slice(word->end());
  }
  return text;
}

std::vector<Mention> numbered_departments(const py::Str& query) {
  std::vector<Mention> found;
  for (const py::Match& match : DEPARTMENT_NUMBER_RE.find_all(query)) {
    if (!some_of_them_at(query, match.start()))
      found.push_back({match.text(), {match.start(), match.end()}});
  }
  return found;
}

py::Str labelled_department(const py::Str& query, const planner::Spans& periods) {
  return department_label_value(query, periods);
}

}  // namespace kelvra::corvane
