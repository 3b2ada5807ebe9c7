// Whether the words of a window's months (各月里, 各个月中) are followed by a month's place among
// them in the clause: 各月里11月是不是最高, 各月里，10月排第几.
#pragma once

#include <cstddef>

#include "text.h"

namespace kelvra::planner {

// Whether a place or an end follows `end` in its clause: 最高, 最低, 第一, 排第几, 垫底.
bool place_follows(TextView question, std::size_t end);

}  // namespace kelvra::planner
