#include "whether_place.h"

#include "../contract/rank_words.h"

namespace kelvra::corvane {
namespace {

// The place itself: either end (最高, 第一, 冠军; 最低, 倒数第一, 垫底) or the first or last few
// rows (前三, 前3名, 后两名, 倒数前三). 第一周 and 前三天 are times, not places.
#define PLACE_WORD(N)                                                                          \
  "(?:(?P<high" N ">" HIGHEST_ZH "|第\\s*+(?:一|1)\\s*+名?" DIGIT_AHEAD "(?!\\s*+" PERIOD_WORD \
  ")|冠军|榜首|销冠)|(?P<low" N ">" LOWEST_ZH "|倒数\\s*+第\\s*+(?:一|1)\\s*+名?" DIGIT_AHEAD  \
  "|垫底|最后一名)|(?:倒数\\s*+前|后)\\s*+(?P<bottom" N ">" NUMERAL ")" NO_PERIOD              \
  "\\s*+名?|(?<!倒数)前\\s*+(?P<top" N ">" NUMERAL ")" NO_PERIOD "\\s*+名?)"

// 是不是最高的, 算不算第一, 在不在前三, 是否排第一, 是不是销售额最高的部门: a question put as
// its two sides; or 是第一吗, 排第一吗, 是最多的吗, 是倒数第一吗, 排前三吗, 能进前三吗: put with
// 吗 after it.
constexpr py::Regex WHETHER_PLACE_RE{
    "(?:是不是|是否|算不算|在不在|进没进)"
    "[^，。,;；!?！？\\n\\s]{0,8}?" PLACE_WORD("") "(?:\\s*+的)?"
    "|(?<![不没])(?:是|排|排在|排名|排进|进|进了|在|算|能排|能进)\\s*+" PLACE_WORD("_")
    "(?:[^，。,;；!?！？\\n\\s]{0,6}?)(?:吗|么|嘛)"
    // 销售额最高的是九部吗, 销量第一的国家是不是日本, 哪个部门最高，是九部吗: the place first, and
    // the member asked of after it (最高的是哪个 asks which, of the members named).
    "|" PLACE_WORD("__") "(?:\\s*+的)?[^，。,;；!?！？\\n\\s]{0,6}?(?:[，,]\\s*+)?(?:是不是|是否|是"
    "(?=[^，。,;；!?！？\\n]{1,16}?(?:吗|么|嘛|[?？])))(?!\\s*+(?:哪|什么|啥|谁|多少|几))"};

#undef PLACE_WORD

constexpr std::string_view FIRST_ROW_ZH = "用户要求的是排在最前的一行（";

}  // namespace

std::optional<WhetherPlace> read_whether_place(const py::Str& query) {
  const std::optional<py::Match> match = WHETHER_PLACE_RE.search(query);
  if (!match) return std::nullopt;
  WhetherPlace place{{match->start(), match->end()}, match->text()};
  const auto group = [&](const char* name) {
    const std::optional<py::Str> text = match->group(py::Str(name));
    if (text) return text;
    const std::optional<py::Str> second = match->group(py::Str(name) + "_");
    return second ? second : match->group(py::Str(name) + "__");
  };
  if (const std::optional<py::Str> top = group("top")) {
    place.place = py::format("在前{}名之内", *top);
  } else if (const std::optional<py::Str> bottom = group("bottom")) {
    place.ascending = true;
    place.place = py::format("在倒数{}名之内", *bottom);
  } else if (group("low")) {
    place.ascending = true;
    place.place = py::Str("排倒数第一");
  } else {
    place.place = py::Str("排第一");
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
