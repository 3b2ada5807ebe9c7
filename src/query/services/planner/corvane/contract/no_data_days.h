// Days without rows. On a day the account has rows for, a member or a filter with none of its own
// had nothing that day: a day of 0 sales. On a day with no row at all in the dataset (before the
// account's data begins, today before its rows are written) there is no data, which is never 0.
// The plan cannot know which days those are; the execution reads them beside the result and tells
// them in `data_days_zh`, to which these notes send the answer.
#pragma once

namespace kelvra::corvane {

// After a note that counts a day without rows as 0.
inline constexpr const char* NO_DATA_DAYS_ZH =
    "账号在这个数据集当天没有任何行的日子除外：那是没有数据，执行结果的 data_days_zh 会写明，不按 0 计";
// A mean's days without rows: 0 where the account has data that day, out of the divisor where it
// has none.
inline constexpr const char* MEAN_DAYS_WITHOUT_ROWS_ZH =
    "这些天中账号有数据、只是没有行的日期按 0 计；账号在这个数据集当天没有任何行的日期是没有数据（执行结果"
    "的 data_days_zh 会写明），不按 0 计，也不计入分母";
// Today, before it is over: its rows may not be written yet, and those written are not the whole
// day.
inline constexpr const char* TODAY_ROWS_ZH =
    "今天的行可能还没有生成，已有的也只是截至目前的部分数据";

}  // namespace kelvra::corvane
