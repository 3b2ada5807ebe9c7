#include "whether_place.h"

#include "../contract/rank_words.h"

namespace kelvra::corvane {
namespace {

// The place itself: either end (最高, 第一, 冠军; 最低, 倒数第一, 垫底), another place counted
// from either end (第二, 倒数第三), or the first or last few rows (前三, 前3名, 后两名, 倒数前三).
// 第一周 and 前三天 are times, not places.
#define NOT_A_TIME DIGIT_AHEAD "(?!\\s*+" PERIOD_WORD ")"
#define PLACE_WORD(N)                                                        \
  "(?:(?P<high" N ">" HIGHEST_ZH "|第\\s*+(?:一|1)\\s*+名?" NOT_A_TIME       \
  "|冠军|榜首|销冠)"                                                         \
  "|(?P<low" N ">" LOWEST_ZH "|倒数\\s*+第\\s*+(?:一|1)\\s*+名?" DIGIT_AHEAD \
  "|垫底|最后一名)"                                                          \
  "|倒数\\s*+第\\s*+(?P<nthlow" N ">" NUMERAL ")" NOT_A_TIME                 \
  "\\s*+名?"                                                                 \
  "|(?<!倒数)第\\s*+(?P<nth" N ">" NUMERAL ")" NOT_A_TIME                    \
  "\\s*+名?"                                                                 \
  "|(?:倒数\\s*+前|后)\\s*+(?P<bottom" N ">" NUMERAL ")" NO_PERIOD           \
  "\\s*+名?"                                                                 \
  "|(?<!倒数)前\\s*+(?P<top" N ">" NUMERAL ")" NO_PERIOD "\\s*+名?)"
// A few words of the clause, as few as will do.
#define FEW_WORDS(N) "[^，。,;；!?！？\\n\\s]{0," #N "}?"
#define NOT_WHICH "(?!\\s*+(?:哪|什么|啥|谁|多少|几))"

// 是不是最高的, 算不算第一, 在不在前三, 是否排第一, 是不是销售额最高的部门: a question put as
// its two sides.
#define BOTH_SIDES "(?:是不是|是否|算不算|在不在|进没进)" FEW_WORDS(8) PLACE_WORD("") "(?:\\s*+的)?"
// 是第一吗, 排第一吗, 是最多的吗, 是销量最高的国家吗, 是日本最高吗, 排前三吗, 能进前三吗: put
// with 吗 after it, or with 吧 (是第一吧, 日本最多吧), which asks to be told so.
#define CLOSED_BY_MA                                                                             \
  "(?<![不没])(?:是" FEW_WORDS(8) "|排|排在|排名|排进|进|进了|在|算|能排|能进)\\s*+" PLACE_WORD( \
      "_") FEW_WORDS(6) "(?:吗|么|嘛|吧)"
// 销售额最高的是九部吗, 销量第一的国家是不是日本, 哪个部门最高，是九部吗: the place first, and
// the member asked of after it. 最高的是哪个 asks which, of the members named, and so does
// 最高的是九部还是二部.
#define MEMBER_AFTER_IT                                        \
  PLACE_WORD("__")                                             \
  "(?:\\s*+的)?[^，。,;；!?！？\\n\\s是]{0,6}?(?:[，,]\\s*+)?" \
  "(?:是不是|是否|是(?=(?:(?!还是)[^，。,;；!?！？\\n]){1,16}?(?:吗|么|嘛|吧|[?？])))" NOT_WHICH
// 前三里有没有九部, 销量前三的部门中有九部吗: the member sought among the place's rows.
#define AMONG_ITS_ROWS \
  PLACE_WORD("___")    \
  "(?:\\s*+的)?" FEW_WORDS(6) "(?:里面|里头|当中|之中|里|中|内)\\s*+" \
  "(?:有没有|有无|是否有|是否包括|是否包含|包不包括|包不包含|" \
  "(?:有|包括|包含)(?=[^，。,;；!?！？\\n]{1,16}?(?:吗|么|嘛|[?？])))" NOT_WHICH

// 九部最差吗, 日本卖得最少吗, 九部垫底吗: the place right after the member or its figure, with no
// verb, closed by 吗.
#define BARE_BY_MA \
  "(?<![不没是排在算进比])(?:卖[得的]\\s*+)?" PLACE_WORD("____") "\\s*+(?:的\\s*+)?" \
  "(?:吗|么|嘛|吧)"

constexpr py::Regex WHETHER_PLACE_RE{BOTH_SIDES "|" CLOSED_BY_MA "|" MEMBER_AFTER_IT
                                                "|" AMONG_ITS_ROWS "|" BARE_BY_MA};

// 最高的两个国家, 最低的三个部门: a count after either end makes it the first or last few rows.
constexpr py::Regex COUNT_AFTER_END_RE{"(?P<count>" NUMERAL ")\\s*+(?:" ONE_ROW "|名)"};

#undef BARE_BY_MA
#undef AMONG_ITS_ROWS
#undef MEMBER_AFTER_IT
#undef CLOSED_BY_MA
#undef BOTH_SIDES
#undef NOT_WHICH
#undef FEW_WORDS
#undef PLACE_WORD
#undef NOT_A_TIME

// The groups of each form of the question, which name the place the same way.
constexpr const char* FORMS[] = {"", "_", "__", "___", "____"};
constexpr const char* PLACE_GROUPS[] = {"high", "low", "nthlow", "nth", "bottom", "top"};
// The forms that ask of the member after the place, which the quote carries on to.
constexpr std::size_t MEMBER_AFTER = 2;
constexpr std::size_t MEMBER_AFTER_LAST = 3;
constexpr std::size_t QUOTE_REACH = 16;
using planner::CLAUSE_ENDS;
constexpr std::u32string_view CLOSERS = U"吗么嘛吧";

constexpr std::string_view FIRST_ROW_ZH = "用户要求的是排在最前的一行（";

bool is_one(const py::Str& count) { return count == py::Str("一") || count == py::Str("1"); }

// Where the member asked of after the place ends: at its clause's end, or past the 吗 that
// closes it, within reach.
std::size_t member_end(const planner::Text& text, std::size_t from) {
  const std::size_t reach = std::min(text.size(), from + QUOTE_REACH);
  for (std::size_t at = from; at < reach; ++at) {
    if (CLAUSE_ENDS.find(text[at]) != CLAUSE_ENDS.npos) return at;
    if (CLOSERS.find(text[at]) != CLOSERS.npos) return at + 1;
  }
  return reach;
}

}  // namespace

std::optional<WhetherPlace> read_whether_place(const py::Str& query) {
  const std::optional<py::Match> match = WHETHER_PLACE_RE.search(query);
  if (!match) return std::nullopt;
  // the form that took part: its place is named in one of its groups
  const auto took_part = [&](std::size_t form) {
    return std::ranges::any_of(PLACE_GROUPS, [&](const char* name) {
      return match->group(py::Str(name) + FORMS[form]).has_value();
    });
  };
  std::size_t form = 0;
  while (form + 1 < std::size(FORMS) && !took_part(form)) ++form;
  const auto group = [&](const char* name) { return match->group(py::Str(name) + FORMS[form]); };
  const auto end_of = [&](const char* name) { return match->end(py::Str(name) + FORMS[form]); };
  const planner::Text text = query.code_points();
  const std::size_t quoted_end = form >= MEMBER_AFTER && form <= MEMBER_AFTER_LAST
                                     ? member_end(text, match->end())
                                     : match->end();
  WhetherPlace place{{match->start(), match->end()}, query.slice(match->start(), quoted_end)};
  // 最高的两个国家: the few rows at that end.
  const auto count_after = [&](const char* name) -> std::optional<py::Str> {
    std::size_t at = planner::skip_blanks(text, end_of(name));
    if (at < text.size() && text[at] == U'的') at = planner::skip_blanks(text, at + 1);
    const std::optional<py::Match> count = COUNT_AFTER_END_RE.match(query, at);
    if (!count || is_one(count->text("count"))) return std::nullopt;
    // quoted with the count
    if (count->end() > quoted_end) place.written = query.slice(match->start(), count->end());
    return count->text("count");
  };
  if (const std::optional<py::Str> top = group("top")) {
    place.place = py::format("在前{}名之内", *top);
  } else if (const std::optional<py::Str> bottom = group("bottom")) {
    place.ascending = true;
    place.place = py::format("在倒数{}名之内", *bottom);
  } else if (const std::optional<py::Str> nth = group("nth"); nth && !is_one(*nth)) {
    place.place = py::format("排第{}", *nth);
  } else if (const std::optional<py::Str> nth = group("nthlow")) {
    place.ascending = true;
    place.place = py::format("排倒数第{}", *nth);
  } else if (group("low")) {
    place.ascending = true;
    const std::optional<py::Str> few = count_after("low");
    place.place = few ? py::format("在倒数{}名之内", *few) : py::Str("排倒数第一");
  } else {
    const std::optional<py::Str> few = group("high") ? count_after("high") : std::nullopt;
    place.place = few ? py::format("在前{}名之内", *few) : py::Str("排第一");
  }
  return place;
}

py::Str whether_place_zh(const WhetherPlace& place, const py::Str& members, const py::Str& rows,
                         const py::Str& figure) {
  return py::format(
      "用户问的是{0}是否{1}（原文「{2}」）：本次不按{0}筛选，返回{3}的行并按“{4}”{5}排列，须找到{0}所在的"
      "行，以其行序得出名次，据此明确回答是或不是{1}，并写出其名次与数值，以及排在最前的行作为参照；数值相同的行"
      "并列，须一并说明；不得把结果的第一行当作{0}，也不得只报其数值；结果中没有其行时，须说明它不在本次结果中"
      "（可能该时段没有它的数据，也可能当前账号看不到它的数据），不得据此把它记为 0 或排在最后。",
      members, place.place, place.written, rows, figure, place.ascending ? "升序" : "降序");
}

bool first_row_note(const py::Str& text) { return text.starts_with(py::Str(FIRST_ROW_ZH)); }

}  // namespace kelvra::corvane
