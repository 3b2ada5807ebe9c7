// The time window of a model contract: the parser's absolute window, made unbounded for a
// dimension-only question or a dataset without a date field, and written out for the agent, who
// must neither drop it nor compute it again.
#pragma once

#include "../../common/ledger.h"
#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr const char* DIMENSION_ONLY_WINDOW_ZH =
    "全部时间（仅维度查询，原文未限定时间，不加日期筛选）";
inline constexpr const char* NO_DATE_FIELD_WINDOW_ZH =
    "全部时间（该数据集没有日期字段，无法按时间筛选）";
inline constexpr const char* NO_DATE_FIELD_DISCLOSURE_ZH =
    "该数据集没有日期字段，用户请求的时间范围无法作为查询条件生效：本次为全量口径，结论不得表述为该时间段"
    "的数据。";

// The parser stands the default window in for a time that the question names but that it could
// not read whole (周五, 1号到15号): then the user is the one to ask.
inline constexpr const char* UNREAD_WINDOW_SOURCE = "unread_time_expression";
inline constexpr const char* UNREAD_WINDOW_MESSAGE_ZH =
    "原文含时间表述，但未能完整识别，需要向用户确认要查询的起止日期，不能按默认近30天作答。";
// The longest passage that the ask quotes in its message.
inline constexpr std::size_t QUOTED_PASSAGE_MAX = 40;
inline constexpr const char* UNREAD_PASSAGE_MESSAGE_ZH =
    "原文中的时间“{}”未能完整识别，需要向用户确认要查询的起止日期，不能按默认近30天作答。";

// The source of a window that stands for the latest day with a snapshot, which only a stock
// level has: the parser's for 现在 or 目前, and the planner's for a level with no day named.
inline constexpr const char* LATEST_SNAPSHOT_SOURCE = "latest_snapshot";

// Whether the window stands in for a time that the question names but the parser did not read.
bool unread_window(const py::Dict& scope);

// Where the question asks for a time after today (明天, 下个月, 2027年3月), which no row holds
// yet: what the user confirms instead, quoting the time. None for a time that has begun. `query`
// is the question the window was read from.
std::optional<py::Str> future_time_zh(const py::Dict& scope, const py::Str& query);

// What the user confirms about a default window: whether to take the last 30 days, or, for a time
// named but not read, which dates it means, quoting the passage where the parser gives it under
// `unread_passage`.
py::Str default_window_confirmation(const py::Dict& scope, const py::Str& query);

// The question's window by time_scope.parse, or None for no window.
std::optional<py::Dict> parse_window(const py::Str& query);

// Records what the time reader took of the question: the spans that the parser reports under
// `consumed_spans`, offsets into the question as written, and the words of a comparison and its
// change (同比增长) where the window compares. A parser that reports no spans is not judged on its
// time words: where it read a time, every run of time characters that holds a unit of time or
// writes a date (上个月前半个月, 2026-11-01到11-15) counts as read, as do festivals and the words
// of an unbounded window. A count of days after the window that it counts (上周末两天) is read
// with it. The scope is the parser's own, before any rewrite, and `query` what it parsed.
void read_time(planner::Ledger& ledger, const py::Dict& scope, const py::Str& query);

// {field_name, label_zh} for each date field of the guidance.
std::vector<py::Dict> date_fields_of(const py::Dict& field_guidance);

// A new window with every key of the old one and no bounds, labelled as given.
py::Dict unbounded_window(const py::Dict& scope, const char* label_zh);

// `time_scope_recovery_zh` (for the default window), `time_scope_zh` and `time_resolution_zh`.
// `figures_apart` where the figures asked lie in two datasets, whose questions each carry a time.
void write_time_texts(py::Dict& model_view, const py::Dict& scope, const py::Str& query,
                      bool figures_apart = false);

// The machine-readable `execution_ref.time_scope`.
py::Dict time_scope_reference(const py::Dict& scope);

// The key of the execution reference under which the contract builder leaves the spans that the
// time reader took of the question, for the filter stage, which takes it away: the reference's
// time_scope holds the window alone.
inline constexpr const char* TIME_SPANS = "time_spans";

// A window that ends today set beside a window of whole days (本周 against 上周同期, 上月和本月):
// today's figures are not all in yet, which the answer must say; None for any other pair.
std::optional<py::Str> partial_today_comparison_zh(const py::Dict& scope);

// A window that reaches today (近7天, 本月至今, 今天): today's rows are not all in yet, or, for a
// stock level, today's snapshot may not be taken yet. None for a window of past days.
std::optional<py::Str> window_through_today_zh(const py::Dict& scope, bool stock);

// How a span counted back from today was set against as many days before it (最近一个月比前一个月),
// or two periods of unequal days against each other, which the time parser says; None for any other
// comparison. Periods of unequal days are read by their totals, told only where `totals` are what
// the answer returns: not rows by day, nor a stock level's days.
std::optional<py::Str> compared_days_zh(const py::Dict& scope, bool totals);

// How the window's days were read where its words may name other days (12月第二周: the second
// calendar week counted from the one that holds the 1st), which the time parser says; None where
// they name only these.
std::optional<py::Str> window_reading_zh(const py::Dict& scope);

// A period of a comparison, the window's own or the one compared, whose figures come back empty
// has no rows: the answer says which, rather than show the empty value or take it for nought.
// None for a window compared with nothing.
std::optional<py::Str> empty_comparison_zh(const py::Dict& scope);

// A day or month written with no year that this year has not reached yet (12月31号 on 30
// December) is read in the year before, which the answer must say. None for any other window.
std::optional<py::Str> year_before_zh(const py::Dict& scope);

// A month or run of days written with no year that this year's reading begins only today (1月份
// on 1 January) holds no finished day, and the user may mean the year before: the answer says
// which year was read and why. None for a single day, and wherever the year was written.
std::optional<py::Str> year_begun_today_zh(const py::Dict& scope);

// A day written with no year whose next occurrence lies within the coming days (12月31号 or 1月1号
// on 30 December) may well mean that day, though it has no rows yet: the ask names both days.
// None where the next one lies further off, the year was written, or the window is more than one
// day.
std::optional<py::Str> near_day_or_year_before_zh(const py::Dict& scope);

}  // namespace kelvra::corvane
