#include "pieces_per_row.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figure_labels.h"

namespace kelvra::planner {

constexpr FigureWord PIECES_PER_ROW{
    U"多少件",
    figure_labels::UNITS,
    {},
    U"未写明指标，问的是各行的件数，按销量（卖出的件数）作答；如问的是库存，请在问题中写明。"};

namespace {

// What opens a breakdown, longest first: the field's word follows.
constexpr std::u32string_view BREAKDOWN_OPENERS[] = {U"每一个", U"按照", U"每个", U"各个",
                                                     U"各",     U"每",   U"按"};
// How long the field's word between the opener and the pieces may be (国家, 渠道, ASIN, 公司SKU).
constexpr std::size_t LONGEST_FIELD = 8;

}  // namespace

bool after_a_breakdown(TextView question, std::size_t at) {
  std::size_t end = skip_blanks_back(question, at);
  if (end > 0 && question[end - 1] == U'的') end = skip_blanks_back(question, end - 1);
  // The field's word: letters or Chinese characters, up to the opener, with no blank inside.
  for (std::size_t start = end; start > 0 && end - start < LONGEST_FIELD; --start) {
    const char32_t c = question[start - 1];
    if (!py::is_word(c) || c == U'的') return false;
    if (start == end) continue;
    const TextView head = question.substr(0, start);
    const bool opened = std::ranges::any_of(
        BREAKDOWN_OPENERS, [&](std::u32string_view opener) { return head.ends_with(opener); });
    if (opened) return true;
  }
  return false;
}

}  // namespace kelvra::planner
