// The planner's scores, limits and word lists.
#pragma once

#include "extension/py.h"

namespace kelvra::planner {

// The three explicit scores fall from alias to name to description, and sort_by_score puts the
// higher first.
inline constexpr int EXPLICIT_ALIAS_SCORE = 100;
inline constexpr int EXPLICIT_NAME_SCORE = 90;
inline constexpr int EXPLICIT_DESCRIPTION_SCORE = 80;
inline constexpr int INTENT_PATTERN_SCORE = 40;
inline constexpr int DATASET_TEXT_SCORE = 15;
inline constexpr int FIELD_TEXT_SCORE = 8;
inline constexpr int DEFAULT_AD_REPORT_SCORE = 15;
inline constexpr int QUERY_COMPONENT_PENALTY = 50;
inline constexpr int CLARIFY_SCORE_GAP = 8;
inline constexpr const char* CONTRACT = "planner_contract_v2";
inline constexpr std::size_t MAX_CANDIDATES = 3;
// Besides its name, this also limits the description and the remarks of a card in cards.cpp.
inline constexpr std::size_t MAX_QUERY_CHARS = 4096;
// Counted in UTF-8 bytes, of which a common Chinese character takes three.
inline constexpr std::size_t MAX_OUTPUT_BYTES = 6000;
inline constexpr const char* DEFAULT_DATASET_DISPLAY_NAME = "即时综合数据集";
// The lookarounds bar only ASCII letters, digits and the underscore, so "用sales_set查" matches
// between Chinese characters while "sales_settings" does not.
inline constexpr py::Regex TECHNICAL_DATASET_NAME_RE{
    R"((?<![a-z0-9_])(?:custom_[a-z0-9_]+|[a-z0-9][a-z0-9_]*_set)(?![a-z0-9_]))",
    py::Regex::IGNORE_CASE};
// Splits where the script changes: "roas趋势7" gives "roas", "趋势" and "7".
inline constexpr py::Regex TOKEN_RE{R"([a-z0-9]+|[\u3400-\u9fff]+)", py::Regex::IGNORE_CASE};
inline constexpr const char* IDENTIFIER_BOUNDARY = "[a-z0-9_]";
// Longer phrases stand before their own beginnings, 请帮我 before 请 and 查询 before 查. A reader that
// takes the first match depends on this order.
inline constexpr const char* QUERY_PREFIXES[] = {"请帮我", "帮我", "请", "查询", "查看", "分析",
                                                 "统计",   "查",   "看", "按",   "用"};
inline constexpr const char* QUERY_SUFFIXES[] = {"是否合理", "数据集", "看数据", "怎么样", "数据",
                                                 "表现",     "情况",   "明细",   "详细",   "详情",
                                                 "效果",     "排行",   "趋势",   "复盘",   "一下"};
inline constexpr const char* STOP_TOKENS[] = {"and",    "by",   "data", "dataset", "for",   "from",
                                              "please", "show", "the",  "use",     "using", "with"};
inline constexpr const char* PERMISSION_ENUM_TERMS[] = {
    "可用枚举值", "枚举值", "可选值", "合法值", "允许值", "权限值", "enumerate", "enum"};
inline constexpr const char* DEFAULT_DATASET_REJECTION_TERMS[] = {
    "不使用即时综合数据集", "不要使用即时综合数据集", "不要用即时综合数据集", "不用即时综合数据集",
    "排除即时综合数据集"};

}  // namespace kelvra::planner
