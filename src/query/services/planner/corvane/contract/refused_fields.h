// A breakdown that one question both asks for and refuses (上月销售额按国家，不要按国家;
// 每天的销售额，不要按天): no reading answers both, so the user is asked which holds.
#pragma once

#include "breakdown.h"
#include "labels.h"

namespace kelvra::corvane {

// What the question's refusals name, read as a breakdown would be outside them: the field names of
// the dimensions (by their labels or by the sellers' words for them, 站点 for 国家), and the row
// per period that one of them refuses (不要按天), if any.
struct RefusedFields {
  std::vector<py::Str> field_names;
  Grain grain = Grain::none;
};

RefusedFields refused_fields(const Question& question, const py::Dict& guidance,
                             const py::Dict& authorized_field_labels,
                             const std::vector<py::Str>& dataset_names, const WindowMonths& months);

}  // namespace kelvra::corvane
