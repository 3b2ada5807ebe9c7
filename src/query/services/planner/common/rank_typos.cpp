#include "rank_typos.h"

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

constexpr std::u32string_view COUNTS = U"〇一二两三四五六七八九十";
// After a figure's name, or where a word ends, the 钱 opens a count of rows; after a verb or a
// word of paying (花钱, 赚钱, 价钱, 给钱三百) it is money.
constexpr std::u32string_view OPENS_AFTER = U"量额存的 ，,";
// The units that count rows, and what may end such a count: 钱三名, 钱5的, 钱三 的ASIN.
constexpr std::u32string_view ROW_UNITS = U"名个款位条家";
constexpr std::u32string_view ENDS = U"的 ，,。;；!?！？";
// Money goes on in a magnitude or a unit of it: 钱三百, 钱5块, 钱10元.
constexpr std::u32string_view MONEY_AFTER = U"百千万亿元块毛角分";

bool is_count(char32_t c) { return py::is_decimal(c) || COUNTS.find(c) != COUNTS.npos; }

}  // namespace

std::vector<Typo> rank_typos(TextView question) {
  std::vector<Typo> typos;
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (question[at] != U'钱') continue;
    if (at > 0 && OPENS_AFTER.find(question[at - 1]) == OPENS_AFTER.npos) continue;
    std::size_t end = at + 1;
    while (end < question.size() && is_count(question[end])) ++end;
    if (end == at + 1 || end - at > 4) continue;
    if (end < question.size() && MONEY_AFTER.find(question[end]) != MONEY_AFTER.npos) continue;
    if (end < question.size() && ROW_UNITS.find(question[end]) != ROW_UNITS.npos) ++end;
    const bool ends = end == question.size() || ENDS.find(question[end]) != ENDS.npos ||
                      py::is_ascii_letter(question[end]);
    if (ends) typos.push_back({{at, at + 1}, U"前", {}, {}});
    at = end - 1;
  }
  return typos;
}

}  // namespace kelvra::planner
