// What staff tell goods and rows apart by that the account keeps no field of: who looks after
// them (张三负责的), a category (厨房类目), a region below the country (加州, 德州), a warehouse
// (海外仓, 第三方仓), a colour (红色款), a size (XL码), a brand, a listed price (现在售价). A
// passage that no reader took and that names one is asked about for that reason, beside the fields
// that the account's datasets hold, rather than quoted back as a word nobody knows.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct LackingField {
  const char* name;  // what the passage means, as the ask names it: 类目
  // A field of the account whose label holds one of these holds the attribute after all.
  std::initializer_list<std::u32string_view> label_words;
  const char* lack;  // what the account's datasets lack, and what it keeps from being read
};

// The fields and figures of the account's own datasets, by their labels, as the ask offers them.
struct AccountFields {
  std::vector<py::Str> dimensions;
  std::vector<py::Str> metrics;
  std::vector<py::Str> stock_datasets;  // the datasets of stock levels, by name
  // The countries that the account may see, asked for only where a region below them is named.
  std::function<std::vector<py::Str>()> countries;
};
AccountFields account_fields(const py::Object& adapter);

// One passage and the attributes it names, in the order of the table.
struct LackingMention {
  py::Str passage;  // as quoted: 德州 of 德州各
  std::vector<const LackingField*> fields;
};

// The attributes that `passage` (normalised, with `after`, the three characters that follow it in
// the question, or fewer) names and no field of `account` holds; none where it names none.
std::optional<LackingMention> lacking_field(const py::Str& passage, planner::TextView after,
                                            const AccountFields& account);

// A warehouse that `passage` names by where it stands or whose it is (美西仓, 本地仓, or the 仓 of
// FBA仓, with `before`, the characters before the passage in the question, ending in letters),
// where the account keeps no warehouse field; 清仓, 爆仓 and 仓位 name none. The passage quoted
// takes in the letters before it.
std::optional<LackingMention> warehouse_passage(const py::Str& passage, planner::TextView before,
                                                planner::TextView after,
                                                const AccountFields& account);

// 品牌“精选”, asked where no dataset of `account` has a field of that label: no member settles it,
// as the account keeps no such field, and these are the fields that it has. None where some dataset
// has the field.
std::optional<py::Str> member_of_lacking_field_zh(const py::Str& label, const py::Str& requested,
                                                  const AccountFields& account);

// 原文中的“厨房类目”指类目：当前账号的数据没有类目字段…: each passage with its attribute, what the
// account lacks, and the fields (or, for a price, the figures) that it has.
py::Str lacking_fields_zh(const std::vector<LackingMention>& mentions,
                          const AccountFields& account);

}  // namespace kelvra::corvane
