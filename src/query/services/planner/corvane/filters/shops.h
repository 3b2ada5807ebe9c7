// The names that a question writes like a shop: a name, a dash, and the country, marketplace code
// or platform it sells on (星禾-美国, 远川 - US, 琪萝芙-tiktok, 星禾—美国) or that one in brackets
// (星禾（美国）), or a quoted name that holds one (“星禾美国”). Such a name is a channel that the
// user asked for, whether or not the account may see it: the 美国 or the 琪萝芙 inside it is no
// country or brand of its own.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct ShopName {
  py::Str written;    // as the question writes it
  py::Str canonical;  // normalised, the dash written as the accounts write theirs: 星禾-美国
  py::Str head;       // normalised: the name before the dash
  planner::Span at;   // the whole name, in the question's normalised component form
  planner::Span
      tail;         // from the dash to the end: a value read there holds it when it read the name
  py::Str spelled;  // normalised, its country written in full (星禾-美国 for 星禾-US), or empty
};

// Every such name of `query`, in order. The name before a dash starts after the words that open a
// request (上月, 帮我看下, 除了) or, where it ends with the stem of one of `stems` (the normalised
// stems of the account's channels), at that stem. A dash between a platform and its variant
// (亚马逊-sc), between two countries, or inside a code (QL-US-001) makes no shop.
std::vector<ShopName> shop_names(const py::Str& query, const std::vector<py::Str>& stems);

// The names of the shop `stem` (normalised) as the question writes them, each once and in order:
// 远川-日本 and 远川-加拿大 of 不含远川-日本和远川-加拿大.
std::vector<py::Str> written_shop_names(const py::Str& query, const py::Str& stem);

// The channels among `values` whose country, after the dash, the text names: 远川加拿大, where 远川
// sells in 加拿大 through no channel, is as near to 星禾-加拿大 as to 远川's own channels.
std::vector<py::Str> channels_in_country_named(const py::List& values, const py::Str& written);

}  // namespace kelvra::corvane
