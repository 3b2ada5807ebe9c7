// Members of one field put in order (一部二部九部本月销售额排个序, 美国日本加拿大销量从高到低):
// the order is of the members' rows, so each member gets one, never one sum.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Whether `text` (normalised) asks for rows in order with a word of sorting, which the members
// that a filter holds are then the rows of.
bool orders_members(const py::Str& text);

// Where the words of sorting stand in `text`: the 降 of 降序 is no fall.
planner::Spans order_words(const py::Str& text);

}  // namespace kelvra::corvane
