#include "within_names.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

// The whole that a share after 在 names: 在星禾的占比, 在美国站里的份额.
constexpr py::Regex WITHIN_NAME_RE{
    "在\\s*+(?P<whole>[^\\s，。,;；!?！？\\n在占的]{1,10}?)\\s*+(?=(?:里面|里|当中|之中|中|内)?\\s*+的)"};

// The whole that a share names right after 占, before 的 and its word of how much: 占凯瑞的比例,
// 占整个星禾的份额.
constexpr py::Regex AFTER_SHARE_VERB_RE{
    "占\\s*+(?:了\\s*+)?(?:整个\\s*+)?(?P<whole>[^\\s，。,;；!?！？\\n在占的]{1,8}?)\\s*+"
    "(?=的\\s*+(?:占比|比例|比重|份额|百分比))"};
// What else such a whole may be: a time, which the time reader takes (占今年的比例), every member
// (占全公司, 占总销量, 占其他部门, 占大盘), a count of them (占三个站点), or a word of a field
// or of the shops (占各部门, 占店铺的比例).
constexpr py::Regex READ_ELSEWHERE_RE{
    "[0-9年月季周天日号一二两三四五六七八九十]|公司|全|总|整|所有|其他|其它|其余|别的|合计|大盘|店|站|部|"
    "渠道|国|仓|品|类|[A-Za-z]"};

// Whether `name` is a member a filter of the question bound, or a shop known by its channels.
bool bound_name(const py::Dict& execution, const std::vector<ShopWhole>& shops,
                const py::Str& name) {
  if (std::ranges::any_of(shops, [&](const ShopWhole& shop) { return name.contains(shop.stem); }))
    return true;
  return std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& record) {
        const py::Str written = text_of(record.get("requested_value"));
        return !written.empty() && (name.contains(written) || written.contains(name));
      });
}

}  // namespace

std::optional<planner::Span> unbound_whole_within(const py::Dict& execution,
                                                  const std::vector<ShopWhole>& shops,
                                                  const py::Str& share) {
  if (const auto within = WITHIN_NAME_RE.match(share))
    return bound_name(execution, shops, within->text("whole"))
               ? std::nullopt
               : std::optional(planner::Span{0, within->end()});
  // 九部占凯瑞的比例: a name after 占 that binds nothing, where no other reader takes it.
  const auto after = AFTER_SHARE_VERB_RE.match(share);
  if (!after) return std::nullopt;
  const py::Str whole = after->text("whole");
  if (READ_ELSEWHERE_RE.search(whole) || bound_name(execution, shops, whole)) return std::nullopt;
  return planner::Span{after->start("whole"), after->end()};
}

}  // namespace kelvra::corvane
