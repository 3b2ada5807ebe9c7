#include "member_days.h"

#include <map>
#include <set>

#include "../common/days.h"
#include "days_with_data.h"
#include "records.h"
#include "template_windows.h"

namespace kelvra::entry {
namespace {

namespace chrono = std::chrono;
using planner::iso;

// How many members, and how many days of each, the note lists by name.
constexpr std::size_t LISTED_MEMBERS = 8;
constexpr std::size_t LISTED_DAYS = 10;

// What a member's days without a row are. Sums: on a day the account has rows for, a member with
// none of its own had nothing, as the plan's notes count it. Stock levels: it has no snapshot that
// day, which is no level of 0.
constexpr const char* SUMS_ZH =
    "结果按日期和{0}逐行返回，只在当天有记录时才有那一行：在结果有行的日子里，{1}{2}。这些日子它没有行，"
    "即当天没有记录（销售类即当天没有卖出），不是没有数据：逐日列出时须写明这些日子它没有行（没有卖出），"
    "不得略去这个{0}或这些日子；相加、求平均或判断条件时这些日子按 0 计。";
constexpr const char* LEVELS_ZH =
    "结果按日期和{0}逐行返回，只在当天有快照时才有那一行：在结果有行的日子里，{1}{2}。这些日子它没有快照行，"
    "结果里没有它这一天的数值：逐日列出或比较时须写明这些日子它没有快照，不得把没有行的日子报为 0，也不得"
    "略去这个{0}。";

struct Key {
  py::Str alias;
  py::Str label;
};

// The rows' keys other than the day, with the labels the account gives their fields.
std::vector<Key> member_keys(const py::Dict& execution_ref, const py::Dict& query_template,
                             const py::Str& day_alias) {
  std::map<py::Str, py::Str> labels;
  for (const py::Object& item : py::each(execution_ref.get("dimensions").or_else(py::List()))) {
    const py::Str field = text_of(item, "field_name");
    if (!field.empty()) labels.emplace(field, text_of(item, "label_zh").or_text(field));
  }
  std::vector<Key> keys;
  for (const py::Object& item : py::each(query_template.get("dimensions").or_else(py::List()))) {
    const py::Str field = text_of(item, "field");
    const py::Str alias = text_of(item, "alias").or_text(field);
    if (alias.empty() || alias == day_alias) continue;
    const auto label = labels.find(field);
    keys.push_back({alias, label == labels.end() ? field : label->second});
  }
  return keys;
}

// Whether no figure of the plan is a stock level.
bool sums_only(const py::Dict& execution_ref) {
  const auto metrics = execution_ref.get("metrics").try_as<py::List>();
  return metrics && !metrics->empty() && std::ranges::none_of(*metrics, [](const py::Object& item) {
           const auto metric = item.try_as<py::Dict>();
           return !metric || metric->get("is_snapshot").truthy();
         });
}

struct Member {
  py::Str name;
  std::set<chrono::sys_days> days;
};

py::Str missing_zh(const Member& member, const std::set<chrono::sys_days>& held) {
  std::vector<chrono::sys_days> missing;
  for (const chrono::sys_days day : held) {
    if (!member.days.contains(day)) missing.push_back(day);
  }
  if (missing.size() <= LISTED_DAYS) {
    std::vector<py::Str> days;
    for (const chrono::sys_days day : missing) days.push_back(iso(day));
    return py::format("“{}”没有 {} 的行", member.name, py::Str("、").join(days));
  }
  return py::format("“{}”有 {} 天没有行（最早 {}，最晚 {}）", member.name, missing.size(),
                    iso(missing.front()), iso(missing.back()));
}

}  // namespace

std::optional<py::Str> member_days_zh(const py::Dict& execution_ref, const py::Dict& query_template,
                                      const py::List& rows, bool rows_whole) {
  if (!rows_whole) return std::nullopt;
  const auto windows = windows_of(query_template);
  // A comparison's rows hold both periods' figures on the days of this one, a member's row there
  // standing for either period: its days are no days it has rows on.
  if (!windows || windows->alias.empty() || windows->compared) return std::nullopt;
  const std::vector<Key> keys = member_keys(execution_ref, query_template, windows->alias);
  if (keys.empty()) return std::nullopt;
  // Today's rows may not all be written yet: a member without one today is told by no note.
  const py::Object scope = execution_ref.get("time_scope");
  const auto today =
      scope.is<py::Dict>() ? planner::day_of(scope.get("reference_date")) : std::nullopt;
  std::set<chrono::sys_days> held;
  std::vector<Member> members;
  std::map<py::Str, std::size_t> found;
  for (const py::Object& item : py::each(rows)) {
    const auto row = item.try_as<py::Dict>();
    if (!row) return std::nullopt;
    const auto day = day_in(row->get(windows->alias));
    if (!day) return std::nullopt;
    if (!windows->window.holds(*day) || day == today) continue;
    std::vector<py::Str> parts;
    for (const Key& key : keys) parts.push_back(row->get(key.alias).text());
    const py::Str name = py::Str("/").join(parts);
    auto [at, added] = found.emplace(name, members.size());
    if (added) members.push_back({name, {}});
    members[at->second].days.insert(*day);
    held.insert(*day);
  }
  std::vector<py::Str> told;
  std::size_t lacking = 0;
  for (const Member& member : members) {
    if (member.days.size() == held.size()) continue;
    ++lacking;
    if (told.size() < LISTED_MEMBERS) told.push_back(missing_zh(member, held));
  }
  if (lacking == 0) return std::nullopt;
  std::vector<py::Str> labels;
  for (const Key& key : keys) labels.push_back(key.label);
  const py::Str label = py::Str("/").join(labels);
  const py::Str more = lacking > told.size() ? py::format("，另有 {} 个{}也缺了一些日子",
                                                          lacking - told.size(), label)
                                             : py::Str();
  return py::format(sums_only(execution_ref) ? SUMS_ZH : LEVELS_ZH, label, py::Str("；").join(told),
                    more);
}

}  // namespace kelvra::entry
