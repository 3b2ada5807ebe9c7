// What the answer is told of the members and the periods that follow-up clauses asked.
#include <algorithm>

#include "../text.h"
#include "follow_ups.h"

namespace kelvra::corvane {
namespace {

// Words that ask the members' sum as well: 日本呢 一共多少.
constexpr py::Regex SUMMED_RE{
    "加起来|加在一起|加一起|合起来|合计|一共|总共|总计|(?<![a-z])(?:combined|in\\s++total|altogether)(?![a-z])",
    py::Regex::IGNORE_CASE};

}  // namespace

py::Str follow_up_disclosure_zh(const std::vector<FollowUp>& asked, const py::Str& query,
                                const py::Str& label, const std::vector<py::Str>& written,
                                std::size_t rows) {
  py::List clauses;
  for (const FollowUp& follow : asked) clauses.append(follow.written);
  const py::Str members = py::format("“{}”", py::Str("”、“").join(py::List::from(written)));
  // 星禾上周销量 远川呢: a shop's channels are rows of one member.
  const py::Str summed_rows =
      rows > written.size() ? py::Str("（一个成员有多行时，先把其各行相加）") : py::Str();
  // 加拿大上周销量多少 日本呢 一共多少 asks their sum beside each one's figure; 美国站上周一共卖了
  // 多少 日本呢 asks the one member's total before the follow-up, and no sum of the two.
  std::size_t from = query.size();
  for (const FollowUp& follow : asked) {
    if (!follow.words.empty()) from = std::min(from, follow.words.front().start);
  }
  const auto summed = SUMMED_RE.search(query.slice(std::min(from, query.size()), query.size()));
  const py::Str sum = summed ? py::format("，并按原文（{}）另给出它们的合计", summed->text())
                             : py::Str("，不得把它们相加后当作一个数值汇报");
  return py::format(
      "原文在后一句追问了“{0}”，读作对{1}分别提问：本次按“{2}”分行返回，作答时须分别给出{1}各自的结果{3}{4}。",
      py::Str("”“").join(clauses), members, label, summed_rows, sum);
}

std::optional<py::Str> follow_up_periods_zh(const std::vector<FollowUp>& asked,
                                            const std::vector<py::Str>& written,
                                            const py::Dict& scope) {
  const py::Str compared_start = text_of(scope.get("comparison_start"));
  if (compared_start.empty() ||
      std::ranges::none_of(asked, [](const FollowUp& follow) { return follow.period; }))
    return std::nullopt;
  // 美国上个月销量多少 加拿大上上个月呢: each member goes with the period said beside it, the
  // members of a clause that says none with the period before.
  std::vector<py::Str> now;
  std::vector<py::Str> then;
  for (const py::Str& member : written) {
    const py::Str name = normalize(member);
    const bool later = std::ranges::any_of(asked, [&](const FollowUp& follow) {
      return follow.period && !name.empty() && normalize(follow.written).contains(name);
    });
    (later ? then : now).push_back(py::format("“{}”", member));
  }
  if (now.empty() || then.empty()) return std::nullopt;
  const py::Str first = py::Str("、").join(py::List::from(now));
  const py::Str second = py::Str("、").join(py::List::from(then));
  return py::format(
      "原文让{0}配本期（{2} 至 {3}），{1}配对比期（{4} 至 {5}）：作答时{0}只读本期的数值，{1}只读对比期的"
      "数值；{0}的对比期和{1}的本期原文没有问，不得当作所问的数值，列出时须写明是哪一期。",
      first, second, text_of(scope.get("start")), text_of(scope.get("end")), compared_start,
      text_of(scope.get("comparison_end")));
}

}  // namespace kelvra::corvane
