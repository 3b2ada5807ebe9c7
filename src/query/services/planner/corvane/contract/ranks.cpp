#include "ranks.h"

#include "counts.h"
#include "pattern_holds.h"
#include "picked_rows.h"
#include "rank_reader.h"
#include "rank_words.h"

namespace kelvra::corvane {
namespace {

// 最高的那两个, and 最高的是哪两个 asking which of that many (哪一个 is the first alone).
#define THAT_MANY "(?:(?:那|是\\s*+哪(?!\\s*+一))\\s*+)?"
// The forms of a row count; the bottom ones sort ascending. 目前, 之前 and 提前 are no rank.
constexpr char LIMIT_PATTERN[] =
    "(?<![目之以提当眼跟面])(?:前|头)\\s*+(?P<head>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT
    ")?|" NO_TIME_BEFORE "(?:后|末)\\s*+(?P<tail>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT
    "|" NO_COUNTER_AHEAD ")|倒数\\s*+(?P<back>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT
    ")?|top\\s*+(?P<top>" NUMERAL ")" NO_PERIOD "|bottom\\s*+(?P<bottom>" NUMERAL ")" NO_PERIOD
    "|(?:只要|只取|仅要|仅取|只显示|只展示|返回|取)\\s*+(?P<take>" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")|(?:" HIGHEST "|排名|排行)\\s*+的?\\s*+" THAT_MANY "(?:(?P<high>" NUMERAL "|" PAIR ")" COUNTED
    "|(?P<high_days>" NUMERAL ")\\s*+[天日]" THE_DAYS_DATE ")|(?:" LOWEST ")\\s*+的?\\s*+" THAT_MANY
    "(?:(?P<low>" NUMERAL "|" PAIR ")" COUNTED "|(?P<low_days>" NUMERAL ")\\s*+[天日]" THE_DAYS_DATE
    ")"
    // 哪两天卖得最拉胯, 哪三天销量最高: the days counted, ranked by the word after them.
    "|哪\\s*+(?P<days_asked>" NUMERAL ")\\s*+[天日](?=[^，。,;；!?！？\\n]{0,24}?(?:" HIGHEST
    "|" LOWEST
    "|卖[得的]\\s*+(?:多|好|少|差)))"
    // 哪两个国家卖得最多, 哪三款销量最高, 哪两部最差: the rows counted, ranked by the word after
    // them.
    "|哪\\s*+(?P<rows_asked>" NUMERAL "|" PAIR ")(?:(?<=俩|仨)|\\s*+(?:" ROW_UNIT
    "|家|部|国|站))(?=[^，。,;；!?！？\\n]{0,24}?(?:" HIGHEST "|" LOWEST
    "|卖[得的]\\s*+(?:多|好|少|差)))"
    // The one first or last row: 冠军, 垫底, 最高的那个, 最低的是哪天, 哪个ASIN…最低, 谁…最多.
    "|(?P<champion>冠军|榜首|头名|扛把子|销冠|领头羊)|(?P<last_one>垫底|末位|吊车尾|排名\\s*+最后|排\\s*+最后|"
    // 第一和最后: 最后 beside another rank, and no time (第一和最后一天).
    "(?<=[和与跟及、])\\s*+最后(?!\\s*+(?:[0-9０-９零〇一两二三四五六七八九十百千万亿]|个|天|日|周|月|年|次|期)))"
    "|(?:" HIGHEST ")" THE_DATE "(?P<high_date>" DATE_WORD "|" WEEKDAY_WORD ")|(?:" LOWEST
    ")" THE_DATE "(?P<low_date>" DATE_WORD "|" WEEKDAY_WORD
    ")"
    "|(?:" HIGHEST ")" THE_ONE "(?:(?P<high_one>" ONE_ROW ")|(?P<high_day>" ONE_DAY "))|(?:" LOWEST
    ")" THE_ONE "(?:(?P<low_one>" ONE_ROW ")|(?P<low_day>" ONE_DAY
    "))"
    "|(?:" HIGHEST ")" NAMED_ONE "(?:(?P<high_named>" ONE_ROW ")|(?P<high_named_day>" ONE_DAY
    "))|(?:" LOWEST ")" NAMED_ONE "(?:(?P<low_named>" ONE_ROW ")|(?P<low_named_day>" ONE_DAY
    "))"
    "|(?:" HIGHEST ")\\s*+的?\\s*+是\\s*+(?P<high_who>谁)|(?:" LOWEST
    ")\\s*+的?\\s*+是\\s*+(?P<low_who>谁)"
    "|" WHICH_DAY "(?P<which_high_day>" HIGHEST ")|" WHICH_DAY "(?P<which_low_day>" LOWEST
    ")|" WHICH_DATE "(?P<which_high_date>" HIGHEST ")|" WHICH_DATE "(?P<which_low_date>" LOWEST
    ")"
    "|" WHICH_ONE "(?P<which_high>" HIGHEST ")|" WHICH_ONE "(?P<which_low>" LOWEST
    ")"
    // 哪个渠道最后, 谁最后: the last one, where 最后 ends the clause (哪个最后发货 is a time).
    "|" WHICH_ONE
    "(?P<which_last>最后)(?=\\s|$|[吗呢啊呀？?，,。!！;；])"
    // 哪个好, 谁更好: the better one, which a figure that stands alone ranks.
    "|(?:哪\\s*+一?\\s*+(?:" ONE_ROW ")|谁)\\s*+(?:更\\s*+)?(?P<which_good>好)(?![卖用看些点])";
constexpr py::Regex LIMIT_RE{LIMIT_PATTERN, py::Regex::IGNORE_CASE};

// Every form of a row count above holds one of these characters, or 销冠: the first letters of its
// English words are here in either case, with ſ, which a pattern that ignores case reads as an s.
// A question that holds none, however long, is passed over without running the pattern. The
// compile stops where a form of the pattern may match without holding one.
constexpr std::u32string_view LIMIT_CHARACTERS =
    U"仅倒冠几前卖取只吊后哪垫头扛扯拉拖排最末榜爆谁返领贵便bhlmstwBHLMSTWſ";
static_assert(pattern_holds::every_match_holds(
    LIMIT_PATTERN, {.characters = LIMIT_CHARACTERS, .word = U"销冠", .ignore_case = true}));

bool may_count_rows(const py::Str& query) {
  const std::u32string text = query.code_points();
  return text.find(U"销冠") != std::u32string::npos || std::ranges::any_of(text, [](char32_t c) {
           return LIMIT_CHARACTERS.find(c) != LIMIT_CHARACTERS.npos;
         });
}

// Places that a limit alone cannot give, unless the place is the first: a range of ranks, a single
// rank (第二名, 排名第三, 第二高, 亚军), a share (前10%, 后百分之二十, 前三成), the rows past a
// count (前3名之后, 前10名以外).
constexpr py::Regex PLACE_RE{
    PLACE_RANGE
    "|" NOT_DROPPED "(?:前|头)\\s*+(?P<past>" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")?\\s*+(?:之后|以后|往后|后面|以外|之外|除外)"
    // 除了前两名 其他的, 去掉前3名剩下的: the rows past the count as well. 去掉前两名以外的 keeps
    // the two, and is none of them; 不算前三天 and 除了前3个月 drop days, not rows.
    "|(?:(?:除了|除去|除开)\\s*+(?:前|头)\\s*+(?P<besides>" NUMERAL ")" NO_PERIOD
    "\\s*+(?:" ROW_UNIT
    ")?\\s*+(?:之外|以外)?|(?:去掉|去除|刨去|刨除|排除|(?<!算)不算|(?<![是还])(?:不是|并非|并不是)|(?<![在还])不在)\\s*+(?:前|头)\\s*+(?P<dropped>(?>" NUMERAL
    "))" NO_PERIOD "\\s*+(?:" ROW_UNIT
    ")?+(?!\\s*+(?:之外|以外)))\\s*+(?:的\\s*+)?(?:(?:其他|其它|其余|剩下|剩余)\\s*+的?)?"
    // 最低10%, 最高的两成: a superlative before a share takes that share of the rows, not one.
    "|(?P<share_top>(?:前|top|(?:最高|最多|最大)\\s*+的?)\\s*+(?:" NUMERAL ")\\s*+" SHARE
    "\\s*+(?:" NUMERAL
    ")?)|(?P<share_bottom>(?:后|末|倒数|bottom|(?:最低|最少|最小)\\s*+的?)\\s*+(?:" NUMERAL
    ")\\s*+" SHARE "\\s*+(?:" NUMERAL ")?)|" BOTTOM_RANGE "|倒数\\s*+第\\s*+(?P<nth_last>" NUMERAL
    ")" DIGIT_AHEAD "|" RANKED "\\s*+第\\s*+(?P<nth_ranked>" NUMERAL ")" DIGIT_AHEAD NO_RANGE_AHEAD
    "|第\\s*+(?P<nth_high>" NUMERAL ")\\s*+(?:高|多|大|好)|第\\s*+(?P<nth_low>" NUMERAL
    ")\\s*+(?:低|少|小|差)|第\\s*+(?P<nth>" NUMERAL ")(?:\\s*+(?:名|位)|" PLACE_END
    ")|(?P<runner_up>亚军)|(?P<third_place>季军)"
    // 不是最高的, 不算第一, 并非最差: every row but the first of that end (是不是最高, 算不算第一
    // and 在不在前三 ask whether).
    "|(?:(?<![是还])(?:不是|并非|并不是)|(?<![算还])不算)\\s*+(?:(?P<denied_high>" HIGHEST_ZH
    "|第\\s*+(?:一|1)\\s*+名?(?![0-9０-９零〇一两二三四五六七八九十百千万周天日月季年次期批单个星礼])|冠军|榜首|销冠)|(?P<denied_low>" LOWEST_ZH
    "|倒数\\s*+第\\s*+(?:一|1)(?![0-9０-９零〇一两二三四五六七八九十])|垫底))",
    py::Regex::IGNORE_CASE};
// 哪个渠道销量多, 谁的销售额高, 哪个更低, 哪天爆单了: a comparative with no superlative sorts the
// rows, the higher first or the lower, and keeps them all (of two members, the answer says how far
// apart). It ends its clause, softened or not (高点, 少些): 高于 bounds, 多少 asks how much.
constexpr py::Regex WHICH_MORE_RE{
    "(?:" WHICH_ONE "|" WHICH_PERIOD ")(?:(?P<more>(?:更\\s*+)?" NOT_SOFTENED
    "(?:多|高)|爆单了?)|(?P<less>(?:更\\s*+)?(?<!多)" NOT_SOFTENED
    "(?:少|低)))"
    "(?:一点|一些|点|些)?(?=\\s|$|[吗呢吧啊呀嘛哈哦咯捏啦呐哇嘞咩？?，,。!！;；])",
    py::Regex::IGNORE_CASE};

// Several rows of one end asked with no count: 哪几个ASIN最高, 哪些天最低, 最高的几天, 最差的几个;
// the second group is the day that counts them, where it does.
constexpr py::Regex FEW_RE{"哪\\s*+(?:几|些)\\s*+(?:(" ONE_DAY ")|" ONE_ROW ")?|(?:" HIGHEST
                           "|" LOWEST ")\\s*+的?\\s*+(?:那\\s*+)?几\\s*+(?:(" ONE_DAY ")|" ONE_ROW
                           ")",
                           py::Regex::IGNORE_CASE};

#undef PLACE_END
#undef THAT_MANY
#undef PERIOD_WORD
#undef NOT_DROPPED
#undef NO_RANGE_AHEAD
#undef PLACE_RANGE
#undef BOTTOM_RANGE
#undef WHICH_DATE
#undef THE_DATE
#undef THE_DAYS_DATE
#undef WEEKDAY_WORD
#undef DATE_WORD
#undef WHICH_DAY
#undef WHICH_PERIOD
#undef WHICH_ONE
#undef NAMED_ONE
#undef THE_ONE
#undef ONE_DAY
#undef ONE_ROW
#undef LOWEST
#undef HIGHEST
#undef NO_TIME_BEFORE
#undef RANKED
#undef DIGIT_AHEAD
#undef NO_COUNTER_AHEAD
#undef SHARE
#undef NO_PERIOD
#undef NUMERAL
#undef ROW_UNIT

struct CountForm {
  const char* group;
  End end;
  bool days = false;  // counts days (最高的5天), which are rows only where each row is a day
  bool one = false;   // the group names the one row, not a count
};
constexpr CountForm COUNT_FORMS[] = {
    {"head", End::unstated},
    {"tail", End::bottom},
    {"back", End::bottom},
    {"top", End::top},
    {"bottom", End::bottom},
    {"take", End::unstated},
    {"high", End::top},
    {"low", End::bottom},
    {"high_days", End::top, true},
    {"low_days", End::bottom, true},
    {"days_asked", End::unstated, true},
    {"rows_asked", End::unstated},
    {"champion", End::top, false, true},
    {"last_one", End::bottom, false, true},
    {"high_one", End::top, false, true},
    {"high_day", End::top, true, true},
    {"low_one", End::bottom, false, true},
    {"low_day", End::bottom, true, true},
    {"high_named", End::top, false, true},
    {"high_named_day", End::top, true, true},
    {"low_named", End::bottom, false, true},
    {"low_named_day", End::bottom, true, true},
    {"high_who", End::top, false, true},
    {"low_who", End::bottom, false, true},
    {"high_date", End::top, true, true},
    {"low_date", End::bottom, true, true},
    {"which_high_day", End::top, true, true},
    {"which_low_day", End::bottom, true, true},
    {"which_high_date", End::top, true, true},
    {"which_low_date", End::bottom, true, true},
    {"which_high", End::top, false, true},
    {"which_low", End::bottom, false, true},
    {"which_last", End::bottom, false, true},
    {"which_good", End::top, false, true},
};

struct PlaceForm {
  const char* group;
  Place::Kind kind;
  End end;
  std::int64_t fixed = 0;      // the place that the word itself names (亚军 is the second)
  const char* last = nullptr;  // the group of the last place of a range
};
constexpr PlaceForm PLACE_FORMS[] = {
    {"range_from", Place::Kind::places, End::unstated, 0, "range_to"},
    {"back_from", Place::Kind::places, End::bottom, 0, "back_to"},
    {"past", Place::Kind::past, End::unstated},
    {"besides", Place::Kind::past, End::unstated},
    {"dropped", Place::Kind::past, End::unstated},
    {"share_top", Place::Kind::share, End::top},
    {"share_bottom", Place::Kind::share, End::bottom},
    {"nth_last", Place::Kind::places, End::bottom},
    {"nth_ranked", Place::Kind::places, End::unstated},
    {"nth_high", Place::Kind::places, End::top},
    {"nth_low", Place::Kind::places, End::bottom},
    {"nth", Place::Kind::places, End::unstated},
    {"runner_up", Place::Kind::places, End::top, 2},
    {"third_place", Place::Kind::places, End::top, 3},
    {"denied_high", Place::Kind::past, End::top, 1},
    {"denied_low", Place::Kind::past, End::bottom, 1},
};

// The periods after 哪 that are more than one character, longest first.
constexpr std::u32string_view WHICH_PERIODS[] = {U"段时间", U"段日子", U"半个月", U"个星期",
                                                 U"个礼拜", U"个季度", U"个周",   U"半月",
                                                 U"星期",   U"礼拜",   U"季度",   U"段"};

struct Spotted {
  std::size_t start, end;
};

// Where 哪个 or 谁 of 哪个ASIN…最低 ends; what stands before the superlative is for the other
// readers.
std::size_t which_end(const py::Match& match) {
  const planner::Text text = match.text().code_points();
  std::size_t at = 1;  // 哪 or 谁
  if (text.front() == U'几' || text.starts_with(U"哪号") || text.starts_with(U"哪个日期")) {
    // 几号, 几月几号, 哪号, 哪个日期: through the word.
    const std::size_t day = text.substr(0, 5).find_last_of(U"号日期");
    at = day == text.npos ? 1 : day + 1;
  } else if (text.front() == U'哪') {
    while (at < text.size() && (py::is_space(text[at]) || text[at] == U'一')) ++at;
    // 哪半个月, 哪个星期: through the period word.
    const planner::TextView rest = planner::TextView(text).substr(at);
    const auto period = std::ranges::find_if(
        WHICH_PERIODS, [&](std::u32string_view word) { return rest.starts_with(word); });
    at += period == std::end(WHICH_PERIODS) ? 1 : period->size();  // 个, 款, 天 or another counter
  }
  return match.start() + std::min(at, text.size());
}

// The places of the question; a first place (第一名, 排第一, 倒数第一) is a limit of one.
std::vector<Spotted> read_places(const py::Str& query, RankReader& reader,
                                 const std::optional<PlaceGap>& gap) {
  std::vector<Spotted> spotted;
  if (gap) spotted.push_back({gap->spans.front().start, gap->spans.front().end});
  for (const py::Match& match : PLACE_RE.find_all(query)) {
    if (gap && std::ranges::any_of(gap->spans, [&](const planner::Span& span) {
          return match.start() < span.end && span.start < match.end();
        }))
      continue;
    for (const PlaceForm& form : PLACE_FORMS) {
      const py::Str text = match.text(form.group);
      if (text.empty()) continue;
      spotted.push_back({match.start(), match.end()});
      reader.spotted({match.start(), match.end()});
      reader.number(match, form.group);
      const py::Str written = match.text();
      Place place{form.kind, 0, 0, form.end, written};
      std::optional<std::int64_t> first = form.fixed;
      if (form.fixed == 0 && form.kind != Place::Kind::share) first = parse_count(text);
      std::optional<std::int64_t> last = first;
      if (form.last) {
        last = parse_count(match.text(form.last));
        reader.number(match, form.last);
      }
      if (form.kind != Place::Kind::share && (!first || !last || *last < *first)) {
        reader.count(written, std::nullopt, form.end, false);
      } else if (form.kind == Place::Kind::places && *first == 1) {
        reader.count(written, last, form.end, false);  // 第一名, 前1到10名
      } else {
        place.first = form.kind == Place::Kind::past ? *first + 1 : first.value_or(0);
        place.last = form.kind == Place::Kind::places ? *last : 0;
        reader.place(place);
      }
      break;
    }
  }
  return spotted;
}

AskedRanks read_anew(const py::Str& query) {
  const std::vector<py::Match> limits =
      may_count_rows(query) ? LIMIT_RE.find_all(query) : std::vector<py::Match>();
  // The ranks are read as if the rows picked after them were not written, at the same offsets.
  if (const auto without = without_picks(query, limits)) return read_anew(*without);
  RankReader reader;
  // 第一比第二多多少 asks the rows down to the lower place, whose places are read here alone.
  const std::optional<PlaceGap> gap = read_place_gap(query);
  if (gap) {
    for (const planner::Span& span : gap->spans) reader.spotted(span);
    reader.count(gap->written, gap->lower, End::top, false);
  }
  const std::vector<Spotted> places = read_places(query, reader, gap);
  for (const py::Match& match : limits) {
    const bool inside_a_place = std::ranges::any_of(places, [&](const Spotted& place) {
      return match.start() < place.end && place.start < match.end();
    });
    if (inside_a_place) continue;
    for (const CountForm& form : COUNT_FORMS) {
      const py::Str text = match.text(form.group);
      if (text.empty()) continue;
      if (std::string_view(form.group).starts_with("which_")) {
        reader.spotted({match.start(), which_end(match)});
        reader.spotted({match.start(form.group), match.end(form.group)});
      } else {
        reader.spotted({match.start(), match.end()});
        if (!form.one) reader.number(match, form.group);
      }
      reader.count(match.text(), form.one ? std::optional<std::int64_t>(1) : parse_count(text),
                   form.end, form.days);
      break;
    }
  }
  for (const py::Match& match : WHICH_MORE_RE.find_all(query)) {
    const char* group = match.text("more").empty() ? "less" : "more";
    reader.spotted({match.start(), which_end(match)});
    reader.spotted({match.start(group), match.end(group)});
    reader.comparative(std::string_view(group) == "less");
  }
  AskedRanks ranks = reader.finish(query);
  ranks.gap = gap;
  if (ranks.extreme && !ranks.count && !ranks.place && !ranks.several) {
    if (const auto few = FEW_RE.search(query)) {
      ranks.few = few->text();
      ranks.days = ranks.days || few->group(1) || few->group(2);
      ranks.spans.push_back({few->start(), few->end()});
    }
  }
  return ranks;
}

thread_local KeptRanks* standing = nullptr;

constexpr py::Regex EACH_PERIOD_RE{"分别|各自|各是|各有"};

}  // namespace

bool asks_each_period(const py::Str& text, std::size_t end) {
  return EACH_PERIOD_RE.search(text.slice(0, std::min(end, text.size()))).has_value();
}

KeptRanks::KeptRanks() : outer_(standing) { standing = this; }

KeptRanks::~KeptRanks() { standing = outer_; }

AskedRanks read_ranks(const py::Str& query) {
  KeptRanks* const kept = standing;
  if (!kept) return read_anew(query);
  for (const KeptRanks::Reading& reading : kept->readings_) {
    if (reading.text == query) return reading.ranks;
  }
  AskedRanks ranks = read_anew(query);
  if (kept->readings_.size() == KeptRanks::KEPT) kept->readings_.pop_back();
  kept->readings_.push_front({query, ranks});
  return ranks;
}

}  // namespace kelvra::corvane
