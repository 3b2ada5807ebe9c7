#include "which_typos.h"

#include <algorithm>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// What asks which after 那: 那个, 那些, 那几个, 那两个, 那3个, 那几款, 那位.
constexpr std::u32string_view COUNTS = U"一两二三四五六七八九十几";
constexpr std::u32string_view UNITS = U"个款位家条名";
// What may close the question after it: particles, stops and blanks. Never 吗: 是那个吗 asks
// whether it is the one pointed at.
constexpr std::u32string_view CLOSES = U"呢啊呀啦哈?？。.!！~～ ";
// The words before 是 that make it point at what was said: 不是那个, 就是那个, 还是那个, 也是那些.
constexpr std::u32string_view POINTING[] = {U"不是", U"就是", U"还是", U"也是", U"正是"};
// What stands right before a 那 that asks which: the 是 of 是那个, and the end of a rank
// (前两名那两个, 卖得最好那个).
constexpr std::u32string_view ASKED_AFTER[] = {U"是",   U"名",   U"最好", U"最差",
                                               U"最高", U"最低", U"最多", U"最少"};
constexpr std::u32string_view TOLD = U"句末的“那”问的是哪一个或哪几个";

// Where the words that ask which end after the 那 at `at`: past 些, or past a count and its unit;
// `at` where they are not such words.
std::size_t asked_end(TextView question, std::size_t at) {
  std::size_t end = at + 1;
  if (end < question.size() && question[end] == U'些') return end + 1;
  while (end < question.size() && end - at <= 3 &&
         (py::is_ascii_digit(question[end]) || COUNTS.find(question[end]) != COUNTS.npos))
    ++end;
  if (end < question.size() && UNITS.find(question[end]) != UNITS.npos) return end + 1;
  return at;
}

}  // namespace

std::vector<Typo> which_typos(TextView question) {
  std::vector<Typo> typos;
  for (std::size_t at = question.find(U'那'); at != TextView::npos;
       at = question.find(U'那', at + 1)) {
    const std::size_t end = asked_end(question, at);
    if (end == at) continue;
    std::size_t close = end;
    while (close < question.size() && CLOSES.find(question[close]) != CLOSES.npos) ++close;
    if (close != question.size()) continue;
    const TextView before = question.substr(0, at);
    for (const std::u32string_view word : ASKED_AFTER) {
      if (!before.ends_with(word)) continue;
      if (word == U"是" && std::ranges::any_of(POINTING, [&](std::u32string_view pointing) {
            return before.ends_with(pointing);
          }))
        break;
      typos.push_back({{at, at + 1}, U"哪", {}, {}, TOLD, word.size()});
      break;
    }
  }
  return typos;
}

}  // namespace kelvra::planner
