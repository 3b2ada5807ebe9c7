// The breakdowns that a question refuses in so many words: 不用分ASIN, 不要按日期拆分, 不区分国家,
// 别按店铺, 不需要分渠道, ASIN就不用拆了. What such a passage names is no field asked for.
#pragma once

#include "../../common/text.h"

namespace kelvra::corvane {

// `fields` are the words that may name a breakdown's field: the dimensions' labels and the sellers'
// field words, normalised. Time words (日期, 每天, 按周) are known here.
planner::Spans refused_breakdowns(planner::TextView question,
                                  const std::vector<planner::Text>& fields);

}  // namespace kelvra::corvane
