#include "casual_places.h"

#include <algorithm>
#include <span>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// The fields whose word before 分类 or 归类 splits the rows by it: 国家分类, 按部门归类, ASIN分类.
constexpr std::u32string_view SPLIT_FIELDS[] = {U"国家", U"部门", U"asin", U"sku"};
// Fields whose word before 分类 may as well name a kind of its own (店铺分类 and 渠道分类 are
// categories): they split the rows only after 按, 以 or 照 (按店铺分类, 按站点归类). 全站分类 is
// a site's categories, and 按站 splits nothing.
constexpr std::u32string_view SPLIT_FIELDS_AFTER_BY[] = {U"渠道", U"店铺", U"站点"};
constexpr std::u32string_view BY_WORDS = U"按以照";
// The last characters of the words that open a bound on a number (不到, 超过, 低于, 不足, 破) and
// the signs that do, the first characters of those words, and the units that may follow its number.
constexpr std::u32string_view BOUND_ENDS = U"到过于足破满<>≤≥＜＞";
constexpr std::u32string_view BOUND_OPENS = U"不超低高大小多少达";
constexpr std::u32string_view BOUND_UNITS = U"件个单元块";
// The words after a number that close a bound (100以上, 50以下).
constexpr std::u32string_view CLOSING_BOUNDS[] = {U"以上", U"以下", U"以内", U"之上", U"之下"};
// The figures of what was sold, which no count of days bounds.
constexpr std::u32string_view SOLD_FIGURES[] = {U"销量",   U"销售额", U"营业额", U"成交额",
                                                U"出单量", U"单量",   U"出货量"};

// How many characters of one of `fields` end right before `end`, blanks aside, its letters in
// either case; none where no such word ends there.
std::size_t field_word_before(TextView question, std::size_t end,
                              std::span<const std::u32string_view> fields) {
  end = skip_blanks_back(question, end);
  for (const std::u32string_view field : fields) {
    if (end < field.size()) continue;
    const TextView written = question.substr(end - field.size(), field.size());
    if (std::ranges::equal(field, written, {}, {}, [](char32_t c) {
          return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
        }))
      return field.size();
  }
  return 0;
}

}  // namespace

// Which bound on a number ends right before `end`: 不到100, 超过20件, 100以上, and never the
// digits of a code (B0C1234567) or a number no bound opens (近30). `opens` is where the word
// that opens it starts.
CasualBound bound_ends_at(TextView question, std::size_t end, std::size_t& opens) {
  while (end > 0 && py::is_space(question[end - 1])) --end;
  const auto closed = std::ranges::find_if(CLOSING_BOUNDS, [&](std::u32string_view word) {
    return end >= word.size() && question.substr(end - word.size(), word.size()) == word;
  });
  bool counted = closed != std::end(CLOSING_BOUNDS);
  if (counted) {
    end -= closed->size();
  } else if (end > 0 && BOUND_UNITS.find(question[end - 1]) != TextView::npos) {
    --end;
    counted = true;
  }
  std::size_t start = end;
  while (start > 0 && (py::is_ascii_digit(question[start - 1]) || question[start - 1] == U'.'))
    --start;
  if (start == end) return CasualBound::none;
  while (start > 0 && py::is_space(question[start - 1])) --start;
  opens = start;
  if (closed != std::end(CLOSING_BOUNDS))
    return start == 0 || !(py::is_ascii_letter(question[start - 1]) || question[start - 1] == U'-')
               ? CasualBound::counted
               : CasualBound::none;
  if (start == 0 || BOUND_ENDS.find(question[start - 1]) == TextView::npos)
    return CasualBound::none;
  opens = start - 1;
  while (opens > 0 && start - opens < 3 && BOUND_OPENS.find(question[opens - 1]) != TextView::npos)
    --opens;
  return counted ? CasualBound::counted : CasualBound::bare;
}

// Whether a figure of what was sold ends right before `at`, blanks aside: 销量不到5.
bool after_sold_figure(TextView question, std::size_t at) {
  const TextView head = question.substr(0, skip_blanks_back(question, at));
  return std::ranges::any_of(SOLD_FIGURES,
                             [&](std::u32string_view figure) { return head.ends_with(figure); });
}

// Whether a field's word that the rows are split by ends right before `at`: 按国家分类, ASIN分类,
// 按店铺归类, but not 全站分类, 店铺分类 or 热门分类.
bool after_split_field(TextView question, std::size_t at) {
  if (field_word_before(question, at, SPLIT_FIELDS) > 0) return true;
  const std::size_t size = field_word_before(question, at, SPLIT_FIELDS_AFTER_BY);
  if (size == 0) return false;
  const std::size_t start = skip_blanks_back(question, skip_blanks_back(question, at) - size);
  return start > 0 && BY_WORDS.find(question[start - 1]) != TextView::npos;
}

// Where a question or a clause of it opens.
constexpr std::u32string_view CLAUSE_OPENINGS = U" ，,。.？?！!；;：:";

// Whether a 比 that sets one thing against another stands at `at` (比二部): not the 比 of 占比,
// 环比, 同比, 比例, 比率 or 比重.
bool sets_against(TextView question, std::size_t at) {
  if (question[at] != U'比') return false;
  const bool before = at > 0 && TextView(U"占环同").find(question[at - 1]) != TextView::npos;
  const bool after =
      at + 1 < question.size() && TextView(U"例率重").find(question[at + 1]) != TextView::npos;
  return !before && !after;
}

// Where the first word that sets one thing against another stands (比 of 比二部, 还是), or the
// question's end.
std::size_t first_comparison(TextView question) {
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (question.substr(at).starts_with(U"还是") || sets_against(question, at)) return at;
  }
  return question.size();
}

// Whether 哪, 谁 or the 还是 between two members stands shortly before `at` in its clause, with
// no 比 after it (哪个渠道上个月更强, 九部还是二部更强, but not 哪个部门比九部更强): a few words
// back, so that no run of words is walked again for each. The 还是 right before the word is
// "still" (九部还是更强吗), which sets no two apart.
bool asks_which_before(TextView question, std::size_t at) {
  constexpr std::size_t REACH = 24;
  for (std::size_t back = at; back > 0 && at - back < REACH; --back) {
    const char32_t c = question[back - 1];
    if (CLAUSE_OPENINGS.find(c) != TextView::npos) return false;
    if (sets_against(question, back - 1)) return false;
    if (c == U'哪' || c == U'谁') return true;
    if (question.substr(back - 1).starts_with(U"还是") && skip_blanks(question, back + 1) < at)
      return true;
  }
  return false;
}

namespace {

// The fields that rows are split by, as staff name them.
constexpr std::u32string_view FIELD_WORDS[] = {U"部门", U"渠道", U"店铺", U"站点", U"国家",
                                               U"asin", U"sku",  U"站",   U"店",   U"产品",
                                               U"商品", U"款",   U"链接"};

}  // namespace

// Whether a field word opens the text, its letters in either case (SKU, Asin).
bool starts_with_field(TextView text) {
  return std::ranges::any_of(FIELD_WORDS, [&](std::u32string_view word) {
    return text.size() >= word.size() &&
           std::ranges::equal(word, text.substr(0, word.size()), {}, {}, [](char32_t c) {
             return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
           });
  });
}

// Where the last field word starts, or the question's end.
std::size_t last_field(TextView question) {
  std::size_t last = question.size();
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (starts_with_field(question.substr(at))) last = at;
  }
  return last;
}

// Whether the word runs into a name written as staff name members: a department (米有部, but not
// 有木有部门), a shop's channel (木有-美国) or a shop (神马店, but not 店铺). There it is part of
// the name, which the filters read as it stands.
bool in_a_name(TextView question, std::size_t at, std::size_t end) {
  const TextView rest = question.substr(end);
  if (at > 0 && question[at - 1] == U'-') return true;
  if (rest.starts_with(U"-")) return true;
  if (rest.starts_with(U"部") && !rest.starts_with(U"部门")) return true;
  return rest.starts_with(U"店") && !rest.starts_with(U"店铺");
}

// Whether nothing but a particle or a mark closes the question: 呢, 啊, ？.
bool ends_the_question(TextView rest) {
  constexpr TextView CLOSING = U"呢啊呀啦吖哦嘛哈捏噢呗咩哇嗷鸭丫？?！!。.~～ ";
  return std::ranges::all_of(rest, [&](char32_t c) { return CLOSING.find(c) != TextView::npos; });
}

}  // namespace kelvra::planner
