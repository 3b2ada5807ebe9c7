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
// The words of the rows that pieces may be asked of. 每单 and 每箱 ask how many pieces go to one
// order or one box, which no row of the units sold answers.
constexpr std::u32string_view ROW_WORDS[] = {
    U"国家", U"国",   U"站点", U"站",   U"渠道",    U"店铺",    U"店",   U"部门",
    U"ASIN", U"asin", U"SKU",  U"sku",  U"公司SKU", U"公司sku", U"产品", U"商品",
    U"链接", U"品类", U"类目", U"平台", U"地区",    U"市场"};

}  // namespace

bool after_a_breakdown(TextView question, std::size_t at) {
  std::size_t end = skip_blanks_back(question, at);
  if (end > 0 && question[end - 1] == U'的') end = skip_blanks_back(question, end - 1);
  const TextView head = question.substr(0, end);
  return std::ranges::any_of(ROW_WORDS, [&](std::u32string_view word) {
    if (!head.ends_with(word)) return false;
    const TextView before = head.substr(0, skip_blanks_back(head, head.size() - word.size()));
    return std::ranges::any_of(
        BREAKDOWN_OPENERS, [&](std::u32string_view opener) { return before.ends_with(opener); });
  });
}

}  // namespace kelvra::planner
