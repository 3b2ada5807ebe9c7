// The items of a list that a field's name introduces: 「渠道是远川-美国、星禾-美国」 names two
// channels, 「店铺为远川-美国和星禾-日本」 two stores. Each item is a filter that the user asked
// for, so the list is read to its end and no further: 「和去年比」, 「和上月相比」, 「、各ASIN」
// and 「和销量」 after a value are a time, a comparison, a breakdown and a metric, not values.
#pragma once

#include "components.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The items after the first value of a list, `first`, which ends at `end` in `text`. At each place
// the longest of `known` that stands there is the item (an authorised value is read whole,
// whatever follows it); otherwise the value that stands there, read as after a label.
// An item ends where a period of `periods` starts (渠道是星禾-日本、远川-美国上周).
std::vector<py::Str> items_after(const py::Str& text, std::size_t end, const py::Str& first,
                                 const std::vector<py::Str>& known, TextFunction normalize,
                                 const planner::Spans& periods = {});

// The authorised values of `known` that `value` is written as, one after another with nothing
// between (国家：美国日本), the longest at each place; empty where it is one value, or is not
// wholly made of them.
std::vector<py::Str> run_of_known(const py::Str& value, const std::vector<py::Str>& known,
                                  TextFunction normalize);

// The whole list that one of `label_terms` introduces in `query`, the first value included; empty
// when no label introduces a value.
std::vector<py::Str> labelled_list(const py::Str& query,
                                   std::initializer_list<const char*> label_terms,
                                   const py::List& known, TextFunction normalize,
                                   const planner::Spans& periods = {});

// Whether a text after a copula is no value: it starts with a question word, a grouping or every
// value (「店铺是否盈利」, 「以店铺为维度」, 「店铺为所有」), or is spelt with the intent rules'
// words alone (「店铺为TikTok」). `generic` holds those words (generic_slot_terms), read once for
// a whole list.
bool is_no_value(const py::Str& text, const py::Set& generic);
// Whether a text after a list separator ends the list: it is no value, or starts with a time, a
// comparison, a breakdown, a figure, a business word of the intent rules or a field's name.
bool ends_list(const py::Str& item, const py::Set& generic);

}  // namespace kelvra::corvane
