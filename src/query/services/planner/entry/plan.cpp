/*
 * Plans one question: reads the account's metadata, wraps it in an adapter and passes it to the
 * planner with two callbacks, one reloading the metadata and one listing a field's values. The
 * listing callback asks the backend first, turns to the local cache only when that raises, and
 * notes the age of what it took there in a list shared with run_plan. After the planner returns,
 * run_plan turns a non-empty list into one disclosure in the contract's model view.
 */
#include "plan.h"

#include "pages.h"
#include "services.h"

namespace kelvra::entry {
namespace {

struct Callbacks {
  py::Object refresh_fn;
  py::Object enum_fn;
  py::List stale_hits;  // the age in hours of each answer served from the local cache
};

Callbacks make_callbacks(const py::Object& qm, const py::Str& user_email,
                         const py::Object& base_dir) {
  // Made anew for each request. The callbacks and the returned struct hold copies of this handle,
  // and run_plan sees the recorded ages only because they all refer to one list.
  const py::List stale_hits;
  const auto read_metadata = [qm, user_email, base_dir] {
    const py::Object payload =
        qm.call("metadata_all", py::arg("user_email") = user_email, py::arg("base_dir") = base_dir)
            .attr("payload");
    if (!payload.is_none() && !payload.is<py::Dict>()) {
      throw py::Error(py::TypeError,
                      py::format("metadata payload must be a dict, not {}", payload.type_name()));
    }
    return payload;
  };
  py::Object refresh_fn = py::function("refresh_fn", [=] {
    // Invalidation comes first, so that the read after it is not answered from the old entry.
    invalidate_metadata_cache(py::arg("base_dir") = base_dir, py::arg("user_email") = user_email);
    return read_metadata();
  });
  py::Object enum_fn = py::function(
      "enum_fn",
      [=](const py::Object& table_id, const py::Str& field_name, py::Int limit) -> py::Object {
        // The cache root is what keeps one account's values from another's.
        const auto cached_call = [&](const char* method, auto... more) {
          return enum_cache.attr(method)(table_id, field_name, more...,
                                         py::arg("base_dir") = base_dir);
        };
        py::List values;
        try {
          const py::List dimensions{py::Dict{{"field", field_name}, {"alias", field_name}}};
          const py::Object answer =
              qm.call("build_simple_and_run", py::arg("table_id") = py::Int::of(table_id),
                      py::arg("dimensions") = dimensions, py::arg("limit") = limit);
          values = extract_enum_values(answer.item("result"), field_name);
        } catch (const py::Error& live) {
          // Interrupts and exits do not derive from Exception, so they pass on instead of being
          // answered from the cache.
          if (!live.is(py::Exception)) throw;
          const py::Object cached = cached_call("get");
          // With nothing cached, the live error itself is raised again.
          if (cached.is_none()) throw;
          const py::Object age = cached_call("get_age_hours");
          py::List(stale_hits)
              .append(age.is_none() ? py::Object(0.0) : py::Object(age.to_double()));
          if (!cached.is<py::List>()) {
            throw py::Error(py::TypeError,
                            py::format("cached values must be a list, not {}", cached.type_name()));
          }
          return cached;
        }
        // An empty live answer is returned but not stored, so it does not replace values cached
        // earlier.
        if (!values.empty()) cached_call("put", values);
        return values;
      },
      "table_id", "field_name", py::keyword_only, "limit");
  return {refresh_fn, enum_fn, stale_hits};
}

// The highest age stands for all fallbacks: 1.5 and 26.04 give 26.0 hours. An unknown age was
// recorded as 0 and so never raises the figure.
py::Str cache_age_disclosure(const py::List& stale_hits) {
  double oldest = 0;
  for (const py::Object& age : stale_hits) oldest = std::max(oldest, age.to_double());
  return py::Str("部分权限枚举值来自约 ") + py::format("{:.1f}", oldest) +
         " 小时前本地缓存（实时枚举失败后的降级兜底），非实时数据。";
}

}  // namespace

py::Object manager_or_default(const py::Object& query_manager) {
  return query_manager.truthy() ? query_manager : QueryManager();
}

py::Dict run_plan(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
                  const py::Object& requested_fields, std::optional<std::int64_t> top_n,
                  const py::Object& query_manager) {
  const py::Object qm = manager_or_default(query_manager);
  const Callbacks callbacks = make_callbacks(qm, user_email, base_dir);
  const py::Object payload =
      qm.call("metadata_all", py::arg("user_email") = user_email, py::arg("base_dir") = base_dir)
          .attr("payload");
  const py::Object adapter = MetadataAdapter(payload);
  py::Dict keywords{{"requested_fields", requested_fields},
                    {"refresh_fn", callbacks.refresh_fn},
                    {"enum_fn", callbacks.enum_fn}};
  // Without a value the keyword is left out, not passed as None.
  if (top_n) keywords.set("top_n", *top_n);
  const py::Object contract =
      corvane.attr("build_model_corvane").apply(py::Tuple{adapter, request}, keywords);
  const py::Object model_view = contract.get("model_view");
  // Read only after the planner has run, since its calls to enum_fn fill the list.
  if (!callbacks.stale_hits.empty() && model_view.is<py::Dict>()) {
    model_view.as<py::Dict>()
        .set_default("component_filter_disclosures_zh", py::List())
        .as<py::List>()
        .append(cache_age_disclosure(callbacks.stale_hits));
  }
  return contract.as<py::Dict>();
}

}  // namespace kelvra::entry
