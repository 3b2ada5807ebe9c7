#include "changes.h"

#include <algorithm>
#include <span>

#include "../../common/days.h"

namespace kelvra::corvane {
namespace {

// Longest first, so that 涨了还是跌了 is read whole before 涨; staff's words for which way a
// figure went, how far, and for setting two sides next to each other.
constexpr const char* CHANGE_WORDS[] = {
    "涨了还是跌了", "升了还是降了", "增加还是减少", "放在一起比比", "放在一起比", "放一起比比",
    "放一起比", "有啥变化", "有什么变化", "变化大不大", "涨还是跌", "升还是降", "多还是少",
    "高还是低", "是涨是跌", "是升是降", "幅度有多大", "幅度多大", "增长幅度", "下降幅度",
    "下滑幅度", "变化幅度", "变动幅度", "波动幅度", "涨跌幅", "增长率", "增长了多少", "增速",
    "增幅", "涨幅", "跌幅", "降幅", "比较一下", "比一下", "比一比",
    // how much, as an amount: 增长额最大, 增加量前3
    "增长额", "增长量", "增加额", "增加量", "减少额", "减少量", "下降额", "下降量",
    // how far, in hundredths or points: 增长了百分之多少, 涨了几个点, 少了多少 百分比, 多了多少个
    // 百分点; where a share of the whole takes 百分比, it stays the share's
    "多少个百分点", "几个百分点", "百分之多少", "百分之几", "多少个点", "几个点", "百分点",
    // in tenths, beside the word of more or less (多几成, where 占几成 is a share)
    "多出几成", "高出几成", "多几成", "少几成", "高几成", "低几成", "百分比", "比比", "上涨",
    "下跌", "提升", "提高", "回落", "增减", "升降", "幅度", "增长", "下降", "上升", "下滑", "增加",
    "减少", "变化", "变动", "波动", "涨", "跌", "升", "降", "掉得", "掉了", "growth", "change",
    // the English verbs of a figure's way: sales dropped, revenue grew, units fell
    "dropped", "drops", "drop", "declined", "decreased", "decrease", "increased", "increase",
    "increases", "decreases", "fell", "rose", "grew", "rises", "rise", "falls", "fall", "went down",
    "went up", "gone down", "gone up", "goes down", "goes up", "go down", "go up"};

// The verbs whose particle up or down is: break down, pick up, sum up, drill down; and the words
// of an order, after which up or down is its direction (sort down, 排序 up).
#define NOT_A_PARTICLE                                                                     \
  "(?<!break )(?<!pick )(?<!sum )(?<!set )(?<!look )(?<!top )(?<!drill )(?<!narrow )"      \
  "(?<!count )(?<!write )(?<!back )(?<!add )(?<!follow )(?<!turn )(?<!shut )(?<!slow )"    \
  "(?<!round )(?<!mark )(?<!cut )(?<!sort )(?<!sorted )(?<!order )(?<!ordered )(?<!list )" \
  "(?<!listed )(?<!scroll )(?<!排序)(?<!排序 )(?<!排列)(?<!排列 )(?<!顺序)(?<!顺序 )"
// After a rank, up or down is the order's way (ranking down), unless 了 says the place moved
// (排名 down 了).
#define NOT_A_RANK_ORDER                                                                        \
  "(?:(?<!rank )(?<!ranked )(?<!ranking )(?<!排名)(?<!排名 )(?<!排行)(?<!排行 )|(?=(?:up|down)" \
  "\\s*+了))"
// up and down say which way a figure went where they close a clause (sales down了, revenue up
// or down?, up by 10%), and are other words' elsewhere (sum up, break down, top up).
constexpr py::Regex UP_OR_DOWN_RE{
    // the look ahead first, so that the words before are looked at only where up or down stands
    "(?=up|down)(?<![a-z])" NOT_A_PARTICLE NOT_A_RANK_ORDER
    "(?:up|down)"
    "(?=\\s*+(?:了|吗|呢|没|多少|还是|[,，。.?？!！]|$|(?:or|by|vs)(?![a-z])))",
    py::Regex::IGNORE_CASE};

// Words that set what stands before them side by side, and name no way it went. 比较高 is an
// adverb of degree, and the pk of a Latin word none.
constexpr py::Regex SIDE_BY_SIDE_RE{
    "(?:(?:之间|相互|互相|彼此)\\s*+(?:的\\s*+)?)?(?:放\\s*+在?\\s*+一起\\s*+比\\s*+比?|比\\s*+一\\s*+比|比比|"
    "比\\s*+一下|比较\\s*+一下|比较(?![高低多少好差大小快慢稳强弱])|对比\\s*+一下|对比|"
    "(?<![a-z0-9])pk(?:\\s*+一下)?(?![a-z0-9]))",
    py::Regex::IGNORE_CASE};
#undef NOT_A_PARTICLE
#undef NOT_A_RANK_ORDER

// 比前一天少得最多, 比前一日多得最多: more or less than the day before, ranked, is each day's
// change.
constexpr py::Regex MORE_THAN_DAY_BEFORE_RE{
    "(?:(?<=前一天)|(?<=前一日)|(?<=上一天)|(?<=前日))\\s*+(?:相比\\s*+)?(?:卖得?\\s*+)?"
    "(?P<way>[少多低高])(?=\\s*+[得了]?\\s*+最)"};

}  // namespace

planner::Spans side_by_side_words(const py::Str& normalized_question) {
  planner::Spans words;
  for (const py::Match& match : SIDE_BY_SIDE_RE.find_all(normalized_question))
    words.push_back({match.start(), match.end()});
  return words;
}

planner::Spans changes_of_periods(const py::Str& normalized_question,
                                  const TimeBreakdown& breakdown, bool grain_holds) {
  planner::Spans changes = change_words(normalized_question);
  planner::Spans beside = side_by_side_words(normalized_question);
  if (grain_holds) {
    beside.push_back(breakdown.word);
    beside.insert(beside.end(), breakdown.trend.begin(), breakdown.trend.end());
  }
  std::erase_if(changes, [&](const planner::Span& change) {
    return std::ranges::any_of(beside, [&](const planner::Span& word) {
      return change.start < word.end && word.start < change.end;
    });
  });
  return changes;
}

namespace {

// Longest first: 多卖了多少 is read whole before 多少 could be; 相差 alone is the gap too.
constexpr const char* DIFFERENCE_WORDS[] = {
    "差距有多大", "差距多大",   "差距大不大", "相差多大", "差多大",   "多卖了多少", "少卖了多少",
    "多赚了多少", "少赚了多少", "高出了多少", "低了多少", "多卖多少", "少卖多少",   "高出多少",
    "低出多少",   "多出多少",   "少出多少",   "相差多少", "差了多少", "多了多少",   "少了多少",
    "高了多少",   "多多少",     "少多少",     "差多少",   "高多少",   "低多少",     "差距",
    "差额",       "差值",       "相差"};

}  // namespace

planner::Spans difference_words(const py::Str& normalized_question) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans words;
  for (const char* word : DIFFERENCE_WORDS) {
    for (const planner::Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      // 最多多少, 最高多少 and 至少多少 ask for one figure's extreme or floor, no gap.
      if (found.start > 0 &&
          (question[found.start - 1] == U'最' || question[found.start - 1] == U'至'))
        continue;
      if (std::ranges::none_of(words, [&](const planner::Span& other) {
            return found.start < other.end && other.start < found.end;
          }))
        words.push_back(found);
    }
  }
  std::ranges::sort(words, {}, &planner::Span::start);
  return words;
}

planner::Spans change_words(const py::Str& normalized_question) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans words;
  std::vector<bool> taken(question.size(), false);
  for (const char* word : CHANGE_WORDS) {
    for (const planner::Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (std::any_of(taken.begin() + found.start, taken.begin() + found.end,
                      [](bool at) { return at; }))
        continue;
      std::fill(taken.begin() + found.start, taken.begin() + found.end, true);
      words.push_back(found);
    }
  }
  for (const py::Match& match : MORE_THAN_DAY_BEFORE_RE.find_all(normalized_question)) {
    const planner::Span found{match.start("way"), match.end("way")};
    if (std::none_of(taken.begin() + found.start, taken.begin() + found.end,
                     [](bool at) { return at; }))
      words.push_back(found);
  }
  for (const py::Match& match : UP_OR_DOWN_RE.find_all(normalized_question)) {
    const planner::Span found{match.start(), match.end()};
    if (std::none_of(taken.begin() + found.start, taken.begin() + found.end,
                     [](bool at) { return at; }))
      words.push_back(found);
  }
  std::ranges::sort(words, {}, &planner::Span::start);
  return words;
}

bool compared_later(const py::Dict& scope) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  return compared && text_of(compared->get("start")) > text_of(scope.get("end"));
}

std::optional<py::Str> later_base_zh(const py::Dict& scope) {
  if (!compared_later(scope)) return std::nullopt;
  const py::Dict compared = scope.get("comparison").as<py::Dict>();
  return py::format(
      "两期的先后：对比期「{}」（{} 至 {}）晚于本期「{}」（{} 至 {}）。原文先写较早的一期，比较时以较早的本期为基期："
      "说增减时从本期算到对比期（对比期减本期，比例以差值除以本期计算）；问的是本期比对比期多还是少时，照原文的"
      "先后作答，并写明是哪一期相对哪一期。",
      compared.get("label_zh"), compared.get("start"), compared.get("end"), scope.get("label_zh"),
      scope.get("start"), scope.get("end"));
}

std::optional<py::Str> implied_base_zh(const py::Dict& scope, const std::vector<py::Str>& written) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared || !is_text(compared->get("label_zh"), IMPLIED_BASE_LABEL)) return std::nullopt;
  return py::format(
      "原文只问了变化（{}），没有写明和哪一期比较：本次按上一周期（{} 至 {}）比较，作答时须向用户说明这一"
      "口径；如需与去年同期或其他时期比较，请在问题中写明。",
      written.empty() ? py::Str("变化") : py::Str("、").join(py::List::from(written)),
      compared->get("start"), compared->get("end"));
}

std::optional<py::Str> periods_side_by_side_zh(const py::Dict& scope) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared || compared_later(scope)) return std::nullopt;
  return py::format(
      "原文把本期「{}」（{} 至 {}）与对比期「{}」（{} 至 {}）放在一起问：查询结果不含变化列，本次分别返回两期的"
      "数值；作答时须给出两期的数值，并以本期减对比期说明增减的方向与数量，以差值除以对比期给出增减的百分比"
      "（各行分别计算；某期数值为空时不计算增减，对比期为 0 时不给百分比，都须如实说明；执行结果说明两期"
      "有数据的天数不同时，按该说明比较），不得只报其中一期的数值。",
      scope.get("label_zh"), scope.get("start"), scope.get("end"), compared->get("label_zh"),
      compared->get("start"), compared->get("end"));
}

py::Str change_disclosure_zh(const std::vector<py::Str>& written, bool periods,
                             const py::Dict& scope) {
  const py::Str words = py::Str("、").join(py::List::from(written));
  // 上上个月跟上个月比 哪些部门下滑了: the period compared with comes after the one asked about,
  // and a change runs forward in time, from the earlier to the later.
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (periods && compared && compared_later(scope)) {
    return py::format(
        "用户问的是两期之间的变化（{}）：查询结果不含变化列，本次分别返回本期（{} 至 {}）与对比期（{} 至 {}）"
        "的数值；对比期晚于本期，变化须从较早的本期算到较晚的对比期：以对比期减本期说明增减的方向与幅度（比例"
        "以差值除以本期计算），增长、下滑均指对比期相对本期，不得反过来计算，也不得只报其中一期的数值；"
        "问的是本期比对比期多还是少（比…多、少、高、低）时，照原文的先后作答：对比期增长即本期比对比期少。",
        words, scope.get("start"), scope.get("end"), compared->get("start"), compared->get("end"));
  }
  if (periods) {
    return py::format(
        "用户问的是两期之间的变化（{}）：查询结果不含变化列，本次分别返回本期与对比期的数值，须以两期之差说明"
        "增减的方向与幅度（比例以差值除以对比期计算），不得只报其中一期的数值。",
        words);
  }
  // 比加拿大站高百分之多少: the gap over the member set against, as 比 writes it.
  const bool hundredths = std::ranges::any_of(written, [](const py::Str& word) {
    return word.contains("百分") || word.contains("点") || word.contains("几成");
  });
  return py::format(
      "用户要求把各成员放在一起比较（{}）：查询结果不含差值列，本次逐行返回各成员的数值，须以行间之差说明谁"
      "高谁低、相差多少{}，不得只报其中一个成员的数值。",
      words,
      hundredths ? py::Str("；问的是百分之几或几成时，比例以差值除以“比”字之后那个成员的数值计算")
                 : py::Str(""));
}

namespace {

// A change whose way the question takes for given: 比上上月少了多少, 涨了百分之几. 涨了还是跌了
// asks which way it went.
constexpr py::Regex PRESUMED_RE{
    "(?:少|多|低|高|涨|跌|降|升|增长|增加|减少|下降|下滑|上涨|下跌|提升|提高|掉)\\s*+了"
    "|(?<![a-z])(?:dropped|declined|decreased|fell|increased|rose|grew)(?![a-z])"
    "|(?<![a-z])(?:increase|decrease|rise|fall|drop)s?\\s*+了",
    py::Regex::IGNORE_CASE};
// 涨了没, 降了没有？ ask whether it went so, as 吗 does.
constexpr py::Regex EITHER_WAY_RE{
    "还是|是否|是不是|有没有|吗|了\\s*+(?:没有?|不)\\s*+[呢吧啊呀嘛哈哦]*+\\s*+[?？!！。.]*+\\s*+$|"
    "(?<![a-z])(?:or|whether)(?![a-z])",
    py::Regex::IGNORE_CASE};

}  // namespace

std::optional<py::Str> presumed_way_zh(const py::Str& normalized_question) {
  auto presumed = PRESUMED_RE.search(normalized_question);
  if (!presumed) presumed = UP_OR_DOWN_RE.search(normalized_question);
  if (!presumed || EITHER_WAY_RE.search(normalized_question)) return std::nullopt;
  return py::format(
      "原文认定了变化的方向（{}）：两期之差与之相反时，须明确告诉用户实际的方向与原文相反，并给出实际的增减"
      "与比例，不得照原文的方向作答。",
      presumed->text());
}

namespace {

// A rank on the change itself stands right beside its word: 涨得最多, 增长最快, 跌幅前3, 最大涨幅,
// 涨幅第二.
// 销售额最高的ASIN环比涨了多少 ranks the figure, and asks the change of the row it gives.
constexpr std::u32string_view RANK_WORDS[] = {
    U"最多", U"最大", U"最快", U"最高", U"最猛", U"最狠", U"最厉害", U"最明显", U"最严重", U"最少",
    U"最小", U"最慢", U"最低", U"前",   U"后",   U"倒数", U"第",     U"top",    U"bottom"};
constexpr std::u32string_view BETWEEN = U"得的了 ";
// After the change a rank may stand on what changed and then be named: 增长的销售额最多, 涨幅排名
// 前3, 增长排行; 排名变化 before it is a change of places, and no rank of the change.
constexpr std::u32string_view RANKING_WORDS[] = {U"排名", U"排行", U"榜"};

std::size_t skip_between(planner::TextView text, std::size_t at) {
  while (at < text.size() && BETWEEN.find(text[at]) != planner::TextView::npos) ++at;
  return at;
}

std::size_t skip_word(planner::TextView text, std::size_t at,
                      std::span<const std::u32string_view> words) {
  for (const std::u32string_view word : words) {
    if (!word.empty() && text.substr(at).starts_with(word))
      return skip_between(text, at + word.size());
  }
  return at;
}

// The rank word that starts at `at`, past the words between and the figure that changed, or that
// ends there.
std::optional<planner::Span> rank_after(planner::TextView text, std::size_t at,
                                        std::span<const std::u32string_view> figures = {}) {
  at = skip_word(text, skip_between(text, at), figures);
  for (const std::u32string_view word : RANKING_WORDS) {
    if (text.substr(at).starts_with(word)) return planner::Span{at, at + word.size()};
  }
  for (const std::u32string_view word : RANK_WORDS) {
    if (text.substr(at).starts_with(word)) return planner::Span{at, at + word.size()};
  }
  return std::nullopt;
}

std::optional<planner::Span> rank_before(planner::TextView text, std::size_t at) {
  while (at > 0 && BETWEEN.find(text[at - 1]) != planner::TextView::npos) --at;
  for (const std::u32string_view word : RANK_WORDS) {
    if (text.substr(0, at).ends_with(word)) return planner::Span{at - word.size(), at};
  }
  return std::nullopt;
}

bool rank_starts(planner::TextView text, std::size_t at,
                 std::span<const std::u32string_view> figures) {
  return rank_after(text, at, figures).has_value();
}

bool rank_ends(planner::TextView text, std::size_t at) { return rank_before(text, at).has_value(); }

}  // namespace

planner::Spans superlatives_of_changes(const py::Str& normalized_question) {
  const planner::Text text = normalized_question.code_points();
  planner::Spans found;
  for (const planner::Span& word : change_words(normalized_question)) {
    for (const auto rank : {rank_after(text, word.end), rank_before(text, word.start)}) {
      if (rank && text[rank->start] == U'最') found.push_back(*rank);
    }
  }
  return found;
}

std::vector<py::Str> ranked_changes(const py::Str& normalized_question,
                                    const std::vector<py::Str>& figures) {
  const planner::Text text = normalized_question.code_points();
  std::vector<planner::Text> labels;
  for (const py::Str& figure : figures) labels.push_back(figure.code_points());
  const std::vector<std::u32string_view> named(labels.begin(), labels.end());
  std::vector<py::Str> ranked;
  for (const planner::Span& word : change_words(normalized_question)) {
    if (rank_starts(text, word.end, named) || rank_ends(text, word.start))
      ranked.push_back(normalized_question.slice(word.start, word.end));
  }
  return ranked;
}

py::Str ranked_change_zh(const std::vector<py::Str>& written, const py::Str& rank,
                         const py::Object& limit, const py::Str& places, bool later,
                         const py::Str& within) {
  py::Str taken = !places.empty() ? py::format("按变化排序后取其中的{}", places)
                  : limit.truthy() && py::Int::of(limit).try_value() != 1
                      ? py::format("取变化排在最前的 {} 行", limit)
                      : py::Str("取变化排在最前的一行");
  if (!within.empty())
    taken = py::format("在{}内各自{}（每组分别取，不得只取整个结果集的）", within, taken);
  return py::format(
      "用户要求按两期之间的变化排名（{}，{}）：查询模板只能按本期的数值排序，本期数值的名次不是变化的名次："
      "本次不排序、不限制行数，逐行返回本期与对比期的数值，须先逐行以{}算出变化（比例以差值除以{}计算），再"
      "按用户所问的方向{}作答，不得把本期数值最高或最低的行当作变化最大的行汇报。",
      py::Str("、").join(py::List::from(written)), rank,
      // 上上周跟上周比: the period compared with is the later one, and the change runs to it.
      later ? "对比期减本期" : "本期减对比期", later ? "本期" : "对比期", taken);
}

py::Str days_lined_up_zh(const py::Dict& scope) {
  const auto first = planner::day_of(scope.get("start"));
  const auto last = planner::day_of(scope.get("end"));
  const auto comparison = scope.get("comparison").try_as<py::Dict>();
  if (!comparison) return py::Str();
  const auto other_first = planner::day_of(comparison->get("start"));
  const auto other_last = planner::day_of(comparison->get("end"));
  // a period of one day lines up nothing but that day
  if (!first || !last || !other_first || !other_last || *first == *last ||
      *other_first == *other_last)
    return py::Str();
  const std::chrono::days one{1};
  const auto reach = *last - *first;
  const auto other_reach = *other_last - *other_first;
  // The days of the longer period past the other's last: 31 October beside November, 31
  // December beside November.
  const auto days_past = [](std::chrono::sys_days from, std::chrono::sys_days to) {
    return from == to ? planner::iso(from)
                      : py::format("{} 至 {}", planner::iso(from), planner::iso(to));
  };
  py::Str beyond;
  if (other_reach > reach) {
    beyond = py::format("；对比期多出的 {} 没有本期的日子与之对应，不在结果中",
                        days_past(*other_first + reach + one, *other_last));
  } else if (reach > other_reach) {
    beyond =
        py::format("；本期多出的 {} 没有对比期的日子与之对应，这些行的对比期数值为空，不得当作 0",
                   days_past(*first + other_reach + one, *last));
  }
  return py::format(
      "两期按日期逐行对齐的方式：本期的第 n 天与对比期的第 n 天并列在同一行（{} 对 {}，{} 对 {}，依次类推{}），"
      "逐行算出的是这两天之间的变化，不是每天比前一天的变化：作答时须写明两期的日子是这样对齐的；用户问的若是"
      "每天比前一天涨跌多少，须以本期各行按日期逐日相减作答（本期第一天的前一天不在本期内，不得算出它的变化）。",
      planner::iso(*first), planner::iso(*other_first), planner::iso(*first + one),
      planner::iso(*other_first + one), beyond);
}

}  // namespace kelvra::corvane
