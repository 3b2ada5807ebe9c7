// A condition on a figure (销售额大于1000, 可售库存100件以上, 销量1000-5000), which a query
// template has no place for: planned without it, the answer would list every row as if it held.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"
#include "staff_bounds.h"

namespace kelvra::corvane {

// Whether the normalised question binds a comparison word to a number, a share (一半) or another
// period (上周), says 过千 or 破万, or gives a figure a range (销量1000-5000,
// 销售额在1000到5000之间) or a value (销售额为0). A range or a value counts only right after a
// figure word, where `figures` says the question names one. A rank or row limit (前10名,
// 前5到10名), a time window (最近7天, 1号到15号, 超过30天前), a date, a code (QM10023) and a value
// that holds digits (部门等于9部, 部门为9部) compare nothing.
// Where each such condition stands, left to right (those that overlap are one), whether another
// stands apart from it, and whether it bounds the figure by a number (大于1000, 过千, 为0) rather
// than by a share, another period or the average (超过一半, 高于上周).
struct Condition {
  planner::Span span;
  bool on_a_number;
  bool several = false;  // another condition stands apart from it
};
std::vector<Condition> find_conditions(const py::Str& normalized_query,
                                       const planner::Spans& figures);

// Whether a condition, as written, keeps the rows below its bound (低于100, 100以内, 为0) rather
// than above it (超过2万, 1000以上, 在100到200之间). `quoted` is the condition with the words
// that lead to it from the figure, where a negation may stand: 没超过5000.
bool keeps_the_low_rows(const py::Str& quoted, const py::Str& condition);

// How a bound as written is read at its edge (在100到300之间 holds both ends, 没过100 is at most
// 100, 1000以上 and 够3万 hold their number, 超过2万 and 低于100 do not), to be told after it;
// empty where it has no edge (为0, 等于100).
// Bounds in staff's words (上万, 过百) are read as the number they stand for first, in
// staff_bounds.cpp; the rest by the edge that their words leave open.
py::Str bound_reading_zh(const py::Str& written);
py::Str edge_reading_zh(const py::Str& written);
// The edge of a bound that only its plain word says: 超过 and 低于 leave the number out, 够 and
// 满 hold it; empty where it says neither.
py::Str plain_bound_reading_zh(const py::Str& written);

// Whether a condition, as written, is an English zero after its figure: " 0" of sales 0, " of 0".
bool is_english_zero(const py::Str& condition);

bool compares_a_number(const py::Str& normalized_query, const planner::Spans& figures);

// The 没, 没有 or 不 that closes the question right after a condition (超过200没, 过千了没有,
// 低于10不), or the words that put it as a claim (过千了吧, 超过200了，对吗), which ask whether it
// holds.
std::optional<planner::Span> whether_tail(const py::Str& text, const planner::Span& condition);

// Where the normalised question names a quantity by a word that is no metric of its own:
// 库存低于100 compares a stock level and 订单超过100 a count of orders, though neither names a
// field.
planner::Spans quantity_word_spans(const py::Str& normalized_query);

// Whether a condition as written bounds a change of the figure (涨超20%, 下降超过一半) rather
// than the figure itself; and what the answer of such a bound over two periods must do, where the
// period compared with comes after the one asked about (`later`) or before it. Where some
// conditions bound the period's own figure, `on_change` and `on_figure` name each kind as written;
// `on_figure` is empty where every condition bounds the change.
bool bounds_a_change(const py::Str& condition);
py::Str change_bound_zh(bool later, const py::Str& on_change, const py::Str& on_figure);

}  // namespace kelvra::corvane
