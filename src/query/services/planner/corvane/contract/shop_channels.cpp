#include "shop_channels.h"

#include <algorithm>
#include <span>

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view OWNER_WORDS[] = {
    U"店",   U"shop",     U"store", U"公司", U"company", U"卖家",    U"seller",
    U"商家", U"merchant", U"主体",  U"账号", U"帐号",    U"account", U"vendor",
};
constexpr std::u32string_view CODE_WORDS[] = {U"sku", U"spu", U"asin", U"编码", U"型号", U"fnsku"};

bool holds_any(std::u32string_view label, std::span<const std::u32string_view> words) {
  return std::ranges::any_of(words, [&](std::u32string_view word) {
    return label.find(word) != std::u32string_view::npos;
  });
}

}  // namespace

bool may_be_the_shop(std::u32string_view label) {
  return holds_any(label, OWNER_WORDS) && !holds_any(label, CODE_WORDS);
}

}  // namespace kelvra::corvane
