/*
 * Gets the window of a question from `time_scope` and writes it out twice: as Chinese text in the
 * model view, and as separate keys for the execution reference. The window travels as one
 * dictionary, and its keys `is_default`, `resolution_source`, `unbounded`, `comparison` and
 * `periods` choose the wording. A window that stands in for a future, unread or split time shows
 * none of its own dates in the text, yet the reference still carries them. Rewrite a window before
 * both writers run, or the two accounts of it will differ.
 */
#include "time_window.h"

#include "../services.h"
#include "../text.h"
#include "average.h"
#include "counts.h"

namespace kelvra::corvane {
namespace {

// The notices open with a full stop because they are appended to a window text that ends without
// one.
constexpr const char* DEFAULT_WINDOW_NOTICE_ZH =
    "。注意：未识别到明确时间表述，这是默认口径，必须向用户披露并确认";
// Unlike the other recovery texts, this one sends the agent back to the question before asking the
// user, since a default window may only mean that the time was not passed on.
constexpr const char* DEFAULT_WINDOW_RECOVERY_ZH =
    "默认近30天窗口仅在用户原文完全未含时间表述时成立。确认前先回看用户原始请求：若原文含本月、上月、本"
    "周、近N天、指定月份或具体日期，说明本次规划调用漏传了时间，必须携带用户原文或已锁定的绝对起止日期重"
    "新运行规划器，禁止就时间范围向用户提问。";
constexpr const char* UNREAD_WINDOW_RECOVERY_ZH =
    "用户原文含时间表述，但规划器未能完整识别：必须先向用户确认要查询的起止日期，再携带绝对起止日期（如 "
    "2026-11-01 至 2026-11-15）重新运行规划器；禁止采用默认近30天作答。";

constexpr const char* UNREAD_WINDOW_NOTICE_ZH =
    "。注意：本次没有可用的时间范围，不得按默认近30天作答，必须先向用户确认起止日期";

// A time not read as one window, in a question whose figures lie in two datasets: it is asked
// again with each dataset's figures apart, each with its own time.
constexpr const char* APART_NOTICE_ZH =
    "。注意：原文的时间表述{}没有读成一个时间范围，本次请求的指标又分属不同的数据集：须拆成分别只问一"
    "个数据集指标的问题，各按原文的时间查询";
constexpr const char* APART_RECOVERY_ZH =
    "用户原文的指标分属不同的数据集，时间也没有读成一个时间范围：必须先请用户把问题拆成分别只问一个数据集"
    "指标的问题，再携带各自的时间逐个运行规划器；禁止采用默认近30天作答。";

// Why no window stands for the time that the question gave, as the header says it.
constexpr const char* FUTURE_WINDOW_WHY_ZH = "原文所问的时间在今天之后，还没有数据";
constexpr const char* APART_WINDOW_WHY_ZH =
    "原文的时间没有读成一个时间范围，指标又分属不同的数据集，须拆分问题";
constexpr const char* UNREAD_WINDOW_WHY_ZH = "原文的时间表述未能完整识别";

// The default window that stands in for a time after today, and what it is told.
constexpr const char* FUTURE_NOTICE_ZH =
    "。注意：本次没有可用的时间范围，不得按默认近30天作答，必须先向用户确认已发生的起止日期";
constexpr const char* FUTURE_RECOVERY_ZH =
    "用户所问的时间在今天之后，还没有发生，也就没有数据，规划器不做预测：必须先向用户说明，并确认要查询的"
    "已发生的起止日期，再携带绝对起止日期重新运行规划器；禁止采用默认近30天作答。";

// A time that the question gave but that no window holds (a time after today, one read in more
// than one way) shows no dates: the default window stands in for nothing that was asked.
py::Str open_time_zh(const py::Dict& scope, bool future, bool apart) {
  // The scope's own reason ranks below a future time and split datasets, and the general wording
  // is used where it gives none.
  const py::Str why = text_of(scope.get("open_time_zh"));
  return py::format("待确认（{}）", future        ? py::Str(FUTURE_WINDOW_WHY_ZH)
                                    : apart       ? py::Str(APART_WINDOW_WHY_ZH)
                                    : why.empty() ? py::Str(UNREAD_WINDOW_WHY_ZH)
                                                  : why);
}

// Now against a day (在途库存和上个月底比, 跟去年双十二比呢): each of the two, as the window by
// day that holds them both is no period of the question.
std::optional<py::Str> now_against_day_zh(const py::Dict& scope) {
  const py::List periods = list_at(scope, "periods");
  // Both tests are needed: two periods under another source are not a level now set against a day,
  // and fall through to the ordinary window text.
  if (periods.size() != 2 || !is_text(scope.get("resolution_source"), LATEST_SNAPSHOT_SOURCE))
    return std::nullopt;
  // The order of the periods matters: the first is now, the second what it is compared with.
  const py::Object now = periods[0];
  const py::Object day = periods[1];
  const py::Object first = day.item("start");
  // A period that starts and ends on 2026-11-30 is written as that one date, a longer one as start
  // ~ end.
  const py::Str days = first == day.item("end") ? py::format("{}", first)
                                                : py::format("{} ~ {}", first, day.item("end"));
  return py::format("{}：{} ~ {} 内最后一个有快照的日期；对比 {}：{}（{}；按日期逐日查 {} ~ {}）",
                    now.item("label_zh"), now.item("start"), now.item("end"), day.item("label_zh"),
                    days, scope.at("timezone"), scope.at("start"), scope.at("end"));
}

}  // namespace

bool unread_window(const py::Dict& scope) {
  return is_text(scope.get("resolution_source"), UNREAD_WINDOW_SOURCE);
}

py::Str default_window_confirmation(const py::Dict& scope, const py::Str& query) {
  // The future is tested first, so that a time with no rows yet gets neither the offer of 30 days
  // nor the question about an unread passage.
  if (const auto future = future_time_zh(scope, query)) return *future;
  if (!unread_window(scope)) return "确认是否采用默认近30天时间范围";
  const py::Str passage = text_of(scope.get("unread_passage"));
  if (passage.empty()) return "原文的时间表述未能完整识别：确认要查询的起止日期";
  return py::format("未能完整识别原文中的时间“{}”：确认要查询的起止日期", passage);
}

std::optional<py::Dict> parse_window(const py::Str& query) {
  const py::Object scope = time_scope.call("parse", query);
  // An empty result counts as no window, just as None does.
  if (!scope.truthy()) return py::None;
  return scope.as<py::Dict>();
}

std::vector<py::Dict> date_fields_of(const py::Dict& field_guidance) {
  std::vector<py::Dict> fields;
  for (const py::Object& field : list_at(field_guidance, "date_fields")) {
    // A field without a `verbose_name` gets an empty label, and the fields keep the order of the
    // guidance.
    fields.push_back(py::Dict{{"field_name", field.item("field_name")},
                              {"label_zh", field.get("verbose_name", "")}});
  }
  return fields;
}

py::Dict unbounded_window(const py::Dict& scope, const char* label_zh) {
  // The keys are set on a copy because the caller's scope must stay as parsed: `read_time` works
  // from the window before any rewrite.
  py::Dict window = scope.copy();
  window.set("start", py::None);
  window.set("end", py::None);
  window.set("unbounded", true);
  // With this cleared, `write_time_texts` adds neither the default notice nor a recovery text.
  // `resolution_source` is kept, so `unread_window` answers for the copy as it did for the
  // original.
  window.set("is_default", false);
  window.set("matched", false);
  window.set("comparison", py::None);
  window.set("label_zh", label_zh);
  return window;
}

void write_time_texts(py::Dict& model_view, const py::Dict& scope, const py::Str& query,
                      bool figures_apart) {
  const py::Object comparison = scope.get("comparison");
  const bool future = scope.at("is_default").truthy() && future_time_zh(scope, query);
  // 昨天卖了多少 现在可售库存还有多少: each dataset's question is to carry its own time.
  const bool apart = !future && figures_apart && unread_window(scope);
  const py::Object label = scope.at("label_zh");
  // A split question is open whatever `is_default` says; a merely unread one is open only while
  // the default window stands in for it.
  const bool open = future || apart || (scope.at("is_default").truthy() && unread_window(scope));
  const auto against = open ? std::nullopt : now_against_day_zh(scope);
  // The order decides: an open time hides the dates, now against a day shows both periods, and
  // only then does the unbounded or plain wording apply.
  py::Str text = open      ? open_time_zh(scope, future, apart)
                 : against ? *against
                 : scope.get("unbounded").truthy()
                     ? py::format("{}：不限起止日期，查询不含任何日期筛选", label)
                     : py::format("{}：{} ~ {}（{}）", label, scope.at("start"), scope.at("end"),
                                  scope.at("timezone"));
  if (comparison.truthy()) {
    text += py::format("；对比期 {}：{} ~ {}", comparison.item("label_zh"),
                       comparison.item("start"), comparison.item("end"));
  }
  if (scope.at("is_default").truthy()) {
    const bool unread = unread_window(scope);
    if (apart) {
      const py::Str passage = text_of(scope.get("unread_passage"));
      text +=
          py::format(APART_NOTICE_ZH, passage.empty() ? py::Str() : py::format("“{}”", passage));
    } else {
      text += future   ? FUTURE_NOTICE_ZH
              : unread ? UNREAD_WINDOW_NOTICE_ZH
                       : DEFAULT_WINDOW_NOTICE_ZH;
    }
    // The cases follow the same order as the notice above, so that both texts tell the agent the
    // same thing. A window that is not the default leaves this key unset.
    model_view.set("time_scope_recovery_zh", future   ? FUTURE_RECOVERY_ZH
                                             : apart  ? APART_RECOVERY_ZH
                                             : unread ? UNREAD_WINDOW_RECOVERY_ZH
                                                      : DEFAULT_WINDOW_RECOVERY_ZH);
  }
  model_view.set("time_scope_zh", text);
  model_view.set(
      "time_resolution_zh",
      py::format("时间由 Python 按 {} 当前日期 {} 计算；用户未明确年份时以 {} "
                 "年为相对时间基准，跨年窗口按真实日历处理，禁止自行推算或改写。",
                 scope.at("timezone"), scope.at("reference_date"), scope.at("reference_year")));
}

py::Dict time_scope_reference(const py::Dict& scope) {
  const py::Object comparison = scope.get("comparison");
  const auto compared = [&](const char* key) {
    // Going through the dictionary's own `get` lets a comparison lack a key without failing.
    return comparison.truthy() ? comparison.call("get", key) : py::Object();
  };
  // The comparison keys are present even when nothing is compared, so the reference has the same
  // keys for every window. `unbounded` is reduced to true or false because a bounded window may
  // not hold the key.
  return {{"start", scope.at("start")},
          {"end", scope.at("end")},
          {"unbounded", scope.get("unbounded").truthy()},
          {"is_default", scope.at("is_default")},
          {"reference_date", scope.at("reference_date")},
          {"reference_year", scope.at("reference_year")},
          {"resolution_source", scope.at("resolution_source")},
          {"year_source", scope.at("year_source")},
          {"comparison_type", compared("type")},
          {"comparison_start", compared("start")},
          {"comparison_end", compared("end")}};
}

}  // namespace kelvra::corvane
