// A member that sold nothing in the period has no row at all, so the rows by its field cannot show
// it: where they are kept to the low side of a bound (没出单的部门, 销售额低于1000的SKU) or ranked
// from the lowest (卖得最差的2个SKU), the answer is told which members the account sees, to set the
// missing ones beside the rows at nothing. Where no list says which members there are (ASINs, or
// members of a field within another filter), it is told that those with no row are not listed.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

struct Stage;

// The key of the execution reference under which the contract builder leaves the note:
// {"kind", "field", "label", "several", "metric"[, "limit"[, "first", "last", "replaces"]]}: the
// first field of the rows (the one beside the days, for rows by day) and whether there are more,
// and where "replaces" is the place's own disclosure. The filter stage takes it away.
inline constexpr const char* ABSENT_MEMBERS = "absent_members";
inline constexpr const char* ABSENT_MEET = "meet";      // kept to the low side of every bound
inline constexpr const char* ABSENT_BOTTOM = "bottom";  // ranked from the lowest
inline constexpr const char* ABSENT_PLACE = "place";    // a place counted from the lowest
inline constexpr const char* ABSENT_DAYS = "days";      // rows by day, low on every day or on some
inline constexpr const char* ABSENT_LEVEL =
    "level";  // a stock level ranked from the lowest or held low

// Tells the planned answer of the members that have no row, once every filter is written; a
// bottom rank over members that the account lists runs uncut, since those may be its last places.
void tell_absent_members(Stage& stage, const py::Object& note);

}  // namespace kelvra::corvane
