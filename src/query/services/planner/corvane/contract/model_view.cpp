#include "assembly.h"

#include "../filters/components.h"
#include "../text.h"
#include "builder.h"
#include "clarification.h"
#include "disclosures.h"
#include "field_cues.h"
#include "member_lists.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

struct BlockReason {
  const char* action;
  const char* text_zh;
};

constexpr BlockReason BLOCK_REASON_MESSAGES[] = {
    {"block_platform_scope_unsupported",
     "请求中的平台不在当前规划规则支持的平台范围内，无法构造平台筛选条件。"},
    {"block_platform_scope_not_authorized",
     "当前账号的平台权限枚举中没有请求的平台，本次未执行查询。"},
    {"block_platform_filter_missing_component",
     "该数据集没有可用的平台权限枚举组件，无法校验平台筛选值，本次未执行查询。"},
    {"block_platform_enum_ambiguous",
     "平台权限枚举值同时命中多个平台语义，禁止猜测，本次未执行查询。"},
};

constexpr const char* DEFAULT_DATASET_REASON_ZH =
    "未明确指定数据集，且该数据集在当前授权范围内并覆盖已明确的业务与字段。";

// 到目前的销售额: a figure added up over days, up to now from no day.
constexpr const char* NOW_WITHOUT_START_ZH =
    "原文说到现在（目前），没有说明从哪天算起：销售额、销量等按天累计的指标需要起始日期，如「本月到目前」"
    "「12月1号到现在」「今天」；「现在」「目前」只对库存等快照指标表示最新快照日。";

// 销量 vs 12/22: one day written against nothing that the question names, which only a stock level
// reads as now.
constexpr const char* ONE_DAY_AGAINST_ZH =
    "原文只写了一期（{}）作比较，没有写出与之相比的另一期：库存等快照指标可与最新快照日比较，销售额、销量等按天"
    "累计的指标须写明要比较的两期，如「12/29 vs 12/22」「本周和上周比」。";

// A time the question names and leaves open, with what it may mean.
constexpr const char* OPEN_TIME_ZH = "{}：需要向用户确认要查询的起止日期，不能按默认近30天作答。";

py::List member_labels(const py::List& members) {
  return py::List::from(members, [](const py::Object& member) { return member_label(member); });
}

// 占星禾多少, 占全公司的比例, 占九部几成: a share, its whole written between.
constexpr py::Regex UNNAMED_SHARE_RE{
    "占\\s*+(?![用据领有满])[^，。,;；!?！？\\n]{0,12}?(?:多少|多大|几成|百分之几|比例|比重|份额|占比)"};

// 今天卖了多少单: the figure offered in its place is asked of today, whose rows are not all there
// until the day is over, which the user should know before asking again.
std::optional<py::Str> today_in_offer_zh(const std::optional<py::Dict>& scope) {
  if (!scope || scope->get("is_default").truthy()) return std::nullopt;
  const py::Object today = scope->get("reference_date");
  if (!today.truthy() || text_of(scope->get("end")) != text_of(today)) return std::nullopt;
  return py::format(
      "所问时段含今天 {}：今天尚未结束，当天的数据通常要到日终才生成，改问后今天可能还没有任何行，不得把"
      "今天当作 0。",
      today);
}

}  // namespace

// 帮我排个名 names neither the figure nor the rows nor the time: the ask of the figure asks of the
// other two as well, where the question leaves them open.
py::Str ContractBuilder::open_rank_zh() const {
  const AskedRanks ranks = read_ranks(query_);
  if (!ranks.order_asked || ranks.spans.empty() || !fields_.dimensions.empty()) return {};
  // 哪个部门…最多 names the rows it ranks, though no dataset was chosen for the figure.
  if (names_a_field(normalize(query_))) return {};
  // 上周末哪天多, 哪周最高: the days or weeks are the rows ranked.
  if (read_time_breakdown(normalize(query_), {}, {}, window_months_).grain != Grain::none)
    return {};
  const py::Str written = query_.slice(ranks.spans.front().start, ranks.spans.front().end);
  // B0C1234567和B0C2345678哪个多 names the members it ranks: only the figure is open.
  const py::Str before = query_.slice(0, ranks.spans.front().start);
  const py::Str near = before.slice(before.size() > 4 ? before.size() - 4 : 0, before.size());
  // 10月和11月的周末哪个多 joins periods, which the time read holds, and no members.
  const bool periods_joined =
      scope_ && (!list_at(*scope_, "periods").empty() || !list_at(*scope_, "day_kinds").empty() ||
                 scope_->get("comparison_start").truthy());
  const bool which = written.starts_with("哪") || written.starts_with("谁") ||
                     near.contains("谁") || near.contains("哪");
  const bool joined = before.contains("和") || before.contains("跟") || before.contains("与") ||
                      before.contains("、");
  if (!periods_joined && which && joined) return {};
  const py::Str fields = breakdown_labels();
  const bool untimed = !scope_ || scope_->get("is_default").truthy();
  return py::format("；原文要求了排名（{}），还须写明按哪个维度排名（{}）{}", written,
                    fields.empty() ? py::Str("如ASIN、部门、国家") : py::format("可按{}", fields),
                    untimed ? py::Str("和时间范围（不写时按近30天）") : py::Str());
}

// A default window that stands in for a time the question names is not "no time named", and a
// figure that the account lacks is named: 上月的转化率 names its figure plainly. The figure is
// named once: another lack of the dataset (各品牌 where it has no 品牌) keeps its own message.
py::Str ContractBuilder::reason_message(const py::Str& code, bool& figures_named,
                                        std::size_t& grains) const {
  const std::size_t grain = code == "grain" ? grains++ : 0;  // which ask of the grain this is
  if (code == "time_scope_confirmation" && scope_) {
    if (const auto future = future_time_zh(*scope_, query_)) return *future + py::Str("。");
    if (unread_window(*scope_)) {
      // prime day, 618大促期间: the parser says what the days may be.
      const py::Str open = text_of(scope_->get("open_time_zh"));
      if (!open.empty()) return py::format(OPEN_TIME_ZH, open);
      // The passage that was not read is named, for the user to say its dates; a long one is
      // quoted in the confirmation asked for only.
      const py::Str passage = text_of(scope_->get("unread_passage"));
      if (!passage.empty() && passage.code_points().size() <= QUOTED_PASSAGE_MAX)
        return py::format(UNREAD_PASSAGE_MESSAGE_ZH, passage);
      return UNREAD_WINDOW_MESSAGE_ZH;
    }
  }
  for (const auto& [asked, message] : worded_asks_) {
    if (asked == code) return message;
  }
  if (code == "current_time_scope") {
    const py::List periods = scope_ ? list_at(*scope_, "periods") : py::List();
    const auto against = periods.size() == 2 ? periods[1].try_as<py::Dict>() : std::nullopt;
    if (scope_ && scope_->get("now_implied").truthy() && against)
      return py::format(ONE_DAY_AGAINST_ZH, against->get("label_zh"));
    return NOW_WITHOUT_START_ZH;
  }
  // 评分低于4星的asin有哪些 lists no members whatever dataset they come from: the figure is what
  // the account lacks. Of eBay费用 the platform is lacking as well, and said after it.
  if ((code == "dataset_constraints" || code == "business_scope") && !absent_figures_.empty() &&
      !figures_named) {
    figures_named = true;
    py::Str figures = absent_figures_ + py::Str("。");
    if (const auto today =
            absent_figures_.contains(py::Str("可改问")) ? today_in_offer_zh(scope_) : std::nullopt)
      figures += *today;
    if (const auto platform = uncovered_platform_zh()) return figures + *platform;
    return figures;
  }
  if (code == "business_scope") {
    if (const auto list = member_list_ask(query_)) return *list;
  }
  // 九部上个月, 销售三部排第几: no figure is named, and the ask names those the account holds.
  if (code == "business_scope") {
    py::List offered;
    for (const py::Object& record : list_at(labels_, "metrics")) {
      if (record.is<py::Dict>()) offered.append(text_of(record.get("verbose_name")));
    }
    offered = deduplicate(offered);
    // 美国站占星禾多少: a share of a whole that no figure word names is asked of which figure.
    if (const auto share = offered.empty() ? std::nullopt : UNNAMED_SHARE_RE.search(query_)) {
      return py::format(
          "原文「{}」问的是占比，但没有写明按哪个指标计算：当前账号的数据集可查的指标有{}，请写明要按其中"
          "哪一个计算占比。",
          share->text(), py::Str("、").join(offered));
    }
    if (!offered.empty())
      return py::Str(ACCOUNT_FIGURES_ASK_ZH) + py::Str("、").join(offered) +
             "，请写明要查其中哪一个" + open_rank_zh() + "。";
  }
  if (code == "dataset_constraints" && absent_figures_.empty()) {
    if (const auto platform = uncovered_platform_zh()) return *platform;
    if (const auto apart = figures_apart_zh()) return *apart;
  }
  // 上周销量超过100且在途超过50的ASIN: the datasets fit alike because each holds one of the
  // figures, and no one dataset holds both.
  if (code == "dataset_selection") {
    if (const auto apart = figures_apart_zh()) return *apart;
  }
  // 上月哪个类目卖得最好 on a dataset without such a field: the field is named.
  if (code == "dataset_constraints" && !breakdowns_ask_.empty())
    return breakdowns_ask_ + py::Str("。");
  // 上个月销售额前五 is asked which rows to rank, with the fields there are.
  if (code == "grain" && !rows_to_rank_zh_.empty()) return rows_to_rank_zh_;
  if (code == "grain" && grain < grain_asks_.size() && !grain_asks_[grain].empty())
    return grain_asks_[grain] + py::Str("。");
  return clarification_message(code, selection_, names_);
}

namespace {

// Each platform as the user wrote it (TikTok), found by the rules' term (tiktok), in the order
// written, less Amazon where `amazon_held`.
std::vector<py::Str> written_platforms(const py::Str& query, const py::List& members,
                                       bool amazon_held) {
  const py::Str question = query.lower_ascii();
  std::vector<std::pair<std::size_t, py::Str>> found;
  for (const py::Object& member : members) {
    if (amazon_held && member.str() == py::Str("amazon")) continue;
    for (const py::Str& term : platform_member_terms(member.str())) {
      const auto at = question.find(term.lower_ascii());
      if (!at) continue;
      found.emplace_back(*at, query.slice(*at, *at + term.size()));
      break;
    }
  }
  std::ranges::sort(found, {}, &std::pair<std::size_t, py::Str>::first);
  std::vector<py::Str> written;
  for (const auto& platform : found) append_unique(written, platform.second);
  return written;
}

py::Str quoted_names(const std::vector<py::Str>& names) {
  return py::Str("“") + py::Str("”、“").join(py::List::from(names)) + "”";
}

}  // namespace

// 沃尔玛上月销售额 where no dataset of the account covers the platform: the platform is the one
// thing that the question asks beside its business, so it is what no dataset answers. On an account
// whose rows are all Amazon's, 亚马逊美国和沃尔玛对比 lacks 沃尔玛 alone, and the ask says what the
// rows are instead; 亚马逊SC is no more there, as the rows cannot tell it from 亚马逊VC; and
// 除了亚马逊以外 leaves no row at all.
std::optional<py::Str> ContractBuilder::uncovered_platform_zh() const {
  const py::Dict slots = dict_at(selection_, "slots");
  const py::List members = list_at(platform_, "requested_slots");
  std::optional<py::Str> held;
  if (const auto platform = internal_.find("account_platform_zh")) held = text_of(*platform);
  if (!guidance_.empty() || slots.size() != 1 || !slots.contains("platform") ||
      !list_at(selection_, "dataset_candidates").empty()) {
    return std::nullopt;
  }
  if (members.empty()) {
    const py::List refused = list_at(platform_, "excluded_slots");
    if (!held || std::ranges::none_of(refused, [](const py::Object& member) {
          return member.str().starts_with("amazon");
        }))
      return std::nullopt;
    const std::vector<py::Str> written = written_platforms(query_, refused, false);
    if (written.empty()) return std::nullopt;
    // 不要亚马逊VC: the rows are Amazon's, but which of its two they are, they cannot tell.
    if (std::ranges::none_of(
            refused, [](const py::Object& member) { return member.str() == py::Str("amazon"); }))
      return py::format(
          "当前账号的数据都是{}的（按ASIN记录，分不出亚马逊SC与亚马逊VC），去不掉{}的行：确认要查的平台，"
          "或去掉这一条件后重新提问。",
          *held, quoted_names(written));
    return py::format(
        "当前账号的数据都是{}的（按ASIN记录），不含{}就没有可查的数据：确认要查的平台，或去掉这一条件后"
        "重新提问。",
        *held, quoted_names(written));
  }
  if (!held && members.size() != 1) return std::nullopt;
  const std::vector<py::Str> written = written_platforms(query_, members, held.has_value());
  if (written.empty()) return std::nullopt;
  if (!held) {
    return py::format(
        "当前账号没有覆盖平台{}的数据集可以回答本次请求：确认改查当前账号可见的平台，或去掉平台条件后"
        "重新提问。",
        quoted_names(written));
  }
  const bool amazon_part = std::ranges::any_of(
      members, [](const py::Object& member) { return member.str().starts_with("amazon_"); });
  return py::format(
      "当前账号没有覆盖平台{}的数据集可以回答本次请求，账号的数据都是{}的（按ASIN记录{}）：确认改查{}"
      "的数据，或去掉平台条件后重新提问。",
      quoted_names(written), *held, amazon_part ? "，分不出亚马逊SC与亚马逊VC" : "", *held);
}

void ContractBuilder::start_model_view() {
  bool figures_named = false;
  std::size_t grains = 0;
  model_view_ =
      py::Dict{{"dataset_name_zh", text_or(dataset_, "display_name_zh", "")},
               {"dimensions", field_names(fields_.dimensions)},
               {"metrics", field_names(fields_.metrics)},
               {"platform_semantic_members", member_labels(list_at(platform_, "semantic_members"))},
               {"platform_filter_state", platform_state_},
               {"clarification_reason_codes", py::List::from(reasons_)},
               {"clarification_messages_zh", py::List::from(reasons_,
                                                            [&](const py::Str& code) {
                                                              return reason_message(
                                                                  code, figures_named, grains);
                                                            })},
               {"next_action", internal_action_}};
}

void ContractBuilder::write_platform_scope() {
  const py::List resolved = list_at(resolution_, "resolved_semantic_members");
  if (!resolved.empty()) model_view_.set("platform_effective_members", member_labels(resolved));
  platform_disclosures_ = platform_scope_disclosures(platform_, status_ == "blocked");
  // 亚马逊 on an account whose rows are all Amazon's, planned without a platform filter.
  if (const auto unsplit = internal_.find("unsplit_platform_zh"))
    platform_disclosures_.append(*unsplit);
  if (!platform_disclosures_.empty()) {
    model_view_.set("platform_scope_disclosures_zh", platform_disclosures_);
  }
  if (status_ != "blocked") return;
  for (const BlockReason& reason : BLOCK_REASON_MESSAGES) {
    if (internal_action_ != reason.action) continue;
    model_view_.set("block_reason_zh", reason.text_zh);
    const py::List authorized = list_at(platform_, "authorized_enum_values");
    if (!authorized.empty()) {
      model_view_.set("authorized_alternatives_zh", py::Str("当前账号已授权的平台为：") +
                                                        py::Str("、").join(authorized) +
                                                        "。可改用其中之一重新提问。");
    }
    break;
  }
}

void ContractBuilder::write_grain_disclosure() {
  const py::Object selected_alias = dataset_.get("dataset_alias");
  for (const py::Object& candidate : list_at(selection_, "dataset_candidates")) {
    if (candidate.get("dataset_alias") != selected_alias) continue;
    const py::Object coverage = candidate.get("grain_coverage");
    if (coverage.truthy()) grain_extra_ = coverage.as<py::Dict>();
    break;
  }
  if (grain_extra_.empty()) return;
  py::List disclosures;
  for (const auto& [slot, detail] : grain_extra_) {
    disclosures.append(slot_surplus_disclosure_zh(slot.str(), detail.as<py::Dict>()));
  }
  model_view_.set("grain_disclosure_zh", disclosures);
}

void ContractBuilder::write_default_dataset() {
  if (recommendation_.empty()) return;
  model_view_.set(
      "default_dataset_recommendation_zh",
      py::Dict{{"name_zh", text_or(dataset_, "display_name_zh", "")},
               {"reason_zh", DEFAULT_DATASET_REASON_ZH},
               {"confirmation_required", recommendation_.get("confirmation_required").truthy()},
               {"auto_selected", auto_selected_}});
}

void ContractBuilder::write_next_action() {
  if (!ambiguous_labels_.empty()) {
    model_view_.set("ambiguous_field_labels_zh", ambiguous_labels_);
    model_view_.set("next_action", "ask_user_for_field_clarification");
  }
  if (recommendation_.get("confirmation_required").truthy()) {
    model_view_.set("pending_confirmations_zh", py::List::from(confirmations_));
    model_view_.set("next_action", "ask_user_for_default_dataset_confirmation");
  } else if (!confirmations_.empty()) {
    model_view_.set("pending_confirmations_zh", py::List::from(confirmations_));
    model_view_.set("next_action", "ask_user_for_query_scope_confirmation");
  }
}

void ContractBuilder::write_recommended_fields() {
  if (!fields_.recommended_dimensions.empty()) {
    model_view_.set("recommended_dimensions", field_names(fields_.recommended_dimensions));
  }
  if (!fields_.recommended_metrics.empty()) {
    model_view_.set("recommended_metrics", field_names(fields_.recommended_metrics));
  }
}

void ContractBuilder::write_clarification_and_recovery() {
  if (status_ == "clarify_required") {
    const py::List cards =
        no_dataset_holds_ ? py::List() : candidate_cards_zh(selection_, names_, summaries_);
    if (!cards.empty()) model_view_.set("dataset_candidates_zh", cards);
    if (!unknown_fields_.empty()) {
      model_view_.set("unknown_requested_fields", py::List::from(unknown_fields_));
      model_view_.set("field_suggestions_zh", field_suggestions(unknown_fields_, labels_));
    }
  }
  if (!internal_.get("recovery_command").truthy()) return;
  model_view_.set("recovery_command", internal_.at("recovery_command").str());
  model_view_.set("recovery_hint_zh", text_or(internal_, "recovery_hint_zh", ""));
  if (internal_.get("recovery_state").truthy()) {
    model_view_.set("recovery_state", internal_.at("recovery_state").str());
  }
}

py::Dict block_reason_messages() {
  py::Dict messages;
  for (const BlockReason& reason : BLOCK_REASON_MESSAGES)
    messages.set(reason.action, reason.text_zh);
  return messages;
}

}  // namespace kelvra::corvane
