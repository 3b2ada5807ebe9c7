// The sellers' words for a field (SKU, 店铺, 站点, 各国) and the labels of the dimensions that each
// names: the breakdown reader reads them in a question, and a list of members (有哪些店铺) finds
// the enumerated fields that answer for them.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "../../common/text.h"
#include "shop_channels.h"

namespace kelvra::corvane {

// A field word of sellers, and the label words by which a dimension's label names its field.
struct FieldWord {
  std::u32string_view word;  // normalised
  const char* display;       // as the user wrote it before folding
  std::initializer_list<std::u32string_view> label_words;
  // The label of the field that answers for it where the dataset has none of its own and nothing
  // else that it may mean (a company field for a shop), which the answer is told.
  std::u32string_view stand_in = {};
};

// Written after it: 店铺维度, 品牌分组, and the rows set side by side in SKU之间比一比.
inline constexpr std::u32string_view BREAKDOWN_AFTER[] = {U"维度", U"分组", U"之间"};

// 产品 and 商品 may mean an ASIN, a SKU or a model: where two of them exist the user is asked.
inline constexpr FieldWord FIELD_WORDS[] = {
    {U"sku", "SKU", {U"sku"}},
    {U"公司sku", "公司SKU", {U"公司sku"}},
    {U"渠道sku", "渠道SKU", {U"渠道sku", U"卖家sku"}},
    {U"asin", "ASIN", {U"asin"}},
    {U"spu", "SPU", {U"spu"}},
    {U"店铺", "店铺", {U"店铺", U"shop"}, U"渠道"},
    {U"品牌", "品牌", {U"品牌", U"brand"}},
    {U"类目", "类目", {U"类目", U"品类"}},
    {U"品类", "品类", {U"品类", U"类目"}},
    {U"负责人", "负责人", {U"负责人", U"运营", U"销售员", U"开发员"}},
    {U"运营", "运营", {U"运营", U"负责人"}},
    {U"站点", "站点", {U"站点", U"国家", U"市场"}},
    {U"市场", "市场", {U"市场", U"站点", U"国家"}},
    {U"国家", "国家", {U"国家", U"站点"}},
    {U"平台", "平台", {U"平台"}},
    {U"产品", "产品", {U"产品", U"商品", U"asin", U"sku", U"spu", U"型号"}},
    {U"商品", "商品", {U"商品", U"产品", U"asin", U"sku", U"spu", U"型号"}},
    {U"型号", "型号", {U"型号"}},
    {U"仓库", "仓库", {U"仓库", U"仓"}},
    {U"部门", "部门", {U"部门"}},
    {U"渠道", "渠道", {U"渠道"}},
    {U"小组", "小组", {U"小组"}},
    // 链接 and listing, in staff's words, are the ASIN that a listing sells under
    {U"链接", "链接", {U"asin"}},
    {U"listing", "listing", {U"asin"}},
    {U"listings", "listing", {U"asin"}},
    // by country, by department: the English words for the same fields
    {U"country", "country", {U"国家", U"站点"}},
    {U"marketplace", "marketplace", {U"站点", U"市场", U"国家"}},
    {U"department", "department", {U"部门"}},
    {U"dept", "dept", {U"部门"}},
    {U"channel", "channel", {U"渠道"}},
    {U"store", "store", {U"店铺", U"shop"}, U"渠道"},
    {U"shop", "shop", {U"店铺", U"shop"}, U"渠道"},
    {U"brand", "brand", {U"品牌", U"brand"}},
    {U"warehouse", "warehouse", {U"仓库", U"仓"}},
    {U"platform", "platform", {U"平台"}},
    {U"countries", "country", {U"国家", U"站点"}},
    {U"marketplaces", "marketplace", {U"站点", U"市场", U"国家"}},
    {U"departments", "department", {U"部门"}},
    {U"depts", "dept", {U"部门"}},
    {U"channels", "channel", {U"渠道"}},
    {U"stores", "store", {U"店铺", U"shop"}, U"渠道"},
    {U"shops", "shop", {U"店铺", U"shop"}, U"渠道"},
    {U"brands", "brand", {U"品牌", U"brand"}},
    {U"warehouses", "warehouse", {U"仓库", U"仓"}},
    {U"category", "category", {U"类目", U"品类"}},
    {U"categories", "category", {U"类目", U"品类"}},
    {U"product", "product", {U"产品", U"商品", U"asin", U"sku", U"spu", U"型号"}},
    {U"item", "item", {U"产品", U"商品", U"asin", U"sku", U"spu", U"型号"}},
};

// Field words that name their field only straight after 各, 每 or 哪: 各国 is every country and
// 哪个站 asks which site, while the 国 of 美国, the 站 of 美国站 and the 店 of 远川店 name a
// member.
inline constexpr FieldWord EACH_ONLY_WORDS[] = {
    {U"国", "国", {U"国家", U"站点"}},
    {U"站", "站", {U"国家", U"站点"}},
    {U"店", "店", {U"店铺", U"shop"}, U"渠道"},
};

// Field words that name their field only straight after a form of a split (按部, 分款, 每款, 按品):
// the 部 of 九部 is a department, the 品 of 新品 the goods themselves. 款 may be a SKU or an ASIN,
// while 品 (哪个品) is the listing, its ASIN, as 链接 is.
inline constexpr FieldWord SPLIT_ONLY_WORDS[] = {
    {U"部", "部", {U"部门"}},
    {U"款", "款", {U"产品", U"商品", U"asin", U"sku", U"spu", U"型号"}},
    {U"品", "品", {U"asin"}},
};

// Whether a field word is staff's word for a listing (链接, listing, 品), which names the ASIN.
inline bool names_a_listing(const FieldWord& word) {
  return word.word == U"链接" || word.word == U"listing" || word.word == U"listings" ||
         word.word == U"品";
}

// Whether the each-only word at [start, end) of `text` begins a longer field word (the 国 of 国家,
// the 站 of 站点), which is read as that word.
bool begins_longer_field_word(std::u32string_view text, std::size_t start, std::size_t end);

// The sellers' words for a field (SKU, 店铺, 国家), normalised.
std::vector<planner::Text> field_words();

// Which of the normalised `labels` a field word (normalised, as `field_words` gives it) names:
// those that hold one of its label words, the one that is its own name where several do, or else
// its stand-in's (渠道 for 店铺) where no label may be the shop, which the answer must be told.
// None for a word that is no field word.
struct NamedLabels {
  std::vector<std::size_t> at;
  bool stood_in = false;
  bool asin_too = false;  // the word may mean an ASIN as well (产品, item)
};
NamedLabels labels_named_by(std::u32string_view word, const std::vector<planner::Text>& labels);
NamedLabels labels_named_by(const FieldWord& word, const std::vector<planner::Text>& labels);

}  // namespace kelvra::corvane
