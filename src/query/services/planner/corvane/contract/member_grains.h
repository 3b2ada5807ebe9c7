// Where a grain word (日, 周, 月) stands right after a member's name, it is that member's value per
// day, week or month (加拿大站日销量, 日本日销量), not the end of a time word.
#pragma once

#include <cstddef>

#include "../../common/text.h"

namespace kelvra::corvane {

// Whether the characters right before `at` end a member's name or a field's word.
bool ends_a_member(planner::TextView question, std::size_t at);

}  // namespace kelvra::corvane
