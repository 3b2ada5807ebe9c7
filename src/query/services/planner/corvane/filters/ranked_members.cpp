#include "ranked_members.h"

namespace kelvra::corvane {
namespace {

// Words that sort rows: 排序, 排个序, 排一下序, 排一排, 排排 (never 排排队), and the directions
// written out. A rank of places (排名, 排行) and a word of the one best (哪个最多) are read where
// ranks are.
constexpr py::Regex ORDERS_RE{
    "排\\s*+(?:个|下|一下)?\\s*+序|排\\s*+一?\\s*+排(?!队)|降序|升序|倒序|正序|"
    "从(?:高|大|多)到(?:低|小|少)|从(?:低|小|少)到(?:高|大|多)"};

}  // namespace

bool orders_members(const py::Str& text) { return ORDERS_RE.search(text).has_value(); }

planner::Spans order_words(const py::Str& text) {
  planner::Spans words;
  for (const py::Match& word : ORDERS_RE.find_all(text))
    words.push_back({word.start(), word.end()});
  return words;
}

}  // namespace kelvra::corvane
