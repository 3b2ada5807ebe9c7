/*
 * Words the notes for a breakdown by shop or site that is answered by channel or country instead,
 * and tells from a field label whether it may name a shop. The wording of the shop note doubles as
 * its identity: one function rebuilds it to recognise it, so both must keep using the same text.
 */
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

// Plain substring search that minds case: a label written Shop does not match shop.
bool holds_any(std::u32string_view label, std::span<const std::u32string_view> words) {
  return std::ranges::any_of(words, [&](std::u32string_view word) {
    return label.find(word) != std::u32string_view::npos;
  });
}

}  // namespace

// A limit takes precedence, and `ordered` then has no effect.
py::Str shop_as_channel_zh(const py::Str& written, const py::Object& limit, bool ordered) {
  if (!limit.is_none()) {
    return py::format(
        "「{}」按渠道拆分（当前数据集没有店铺字段）：一个渠道即一个店铺在一个站点；本次只按所问的排序返回前 {} 行渠道，"
        "名次是渠道（店铺在一个站点）的名次，不是店铺在各站点合计的名次，作答时须这样说明；没返回的渠道无从"
        "相加，如需按店铺合计排名，须按渠道返回全部行、把同一店铺的各渠道相加后再排。",
        written, limit);
  }
  if (ordered) {
    return py::format(
        "「{}」按渠道拆分（当前数据集没有店铺字段）：一个渠道即一个店铺在一个站点；如问的是店铺在各站点的"
        "合计，须把同一店铺的各渠道相加、按合计重新排序后作答，并说明这样读取。",
        written);
  }
  return py::format(
      "「{}」按渠道拆分（当前数据集没有店铺字段）：一个渠道即一个店铺在一个站点；如问的是店铺在各站点的合计，"
      "须把同一店铺的各渠道相加后作答，并说明这样读取。",
      written);
}

py::Str site_as_country_zh(const py::Str& written) {
  return py::format(
      "「{}」按国家拆分（当前数据集没有站点字段，一个国家即一个站点）：作答时须说明每行是一个国家（即该站点）的数值；"
      "如问的是各渠道（一个店铺在一个站点），须说明本次不是按渠道拆分，请改问按渠道。",
      written);
}

py::Str shop_note_without_limit(const py::Str& note, const py::Object& limit) {
  if (limit.is_none() || !note.starts_with("「")) return note;
  const auto closed = note.find("」");
  if (!closed) return note;
  const py::Str written = note.slice(1, *closed);
  // Only an exact rebuild with this same limit counts as the shop note; other text, or a note with
  // another limit, goes back unchanged.
  if (note != shop_as_channel_zh(written, limit, true)) return note;
  return shop_as_channel_zh(written, py::None, true);
}

// A code word outweighs an owner word, so 店铺sku is turned down although it holds 店.
bool may_be_the_shop(std::u32string_view label) {
  return holds_any(label, OWNER_WORDS) && !holds_any(label, CODE_WORDS);
}

}  // namespace kelvra::corvane
