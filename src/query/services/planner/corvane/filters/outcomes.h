// How the resolution of one named filter value ends: a filter written into the executable template
// and disclosed, or a question to the user or a block, which withdraws the template so that nothing
// runs without the filter. The Chinese texts of both stand here.
#pragma once

#include "components.h"
#include "extension/py.h"

namespace kelvra::corvane {

py::Str quoted(const py::Object& value);
py::Str quoted_list(const std::vector<py::Str>& values);

py::Dict block(py::Dict contract, py::Dict execution, const char* status, const char* state,
               const char* next_action, const py::Str& message);
// A block that asks the user which value is meant.
py::Dict ask(const py::Dict& contract, const py::Dict& execution, const py::Str& message);

void record_resolution(const py::Dict& contract, py::Dict execution, const py::Dict& filter,
                       const py::Dict& record, const py::Str& disclosure);
// The values that the filters written so far resolve `field_name` to.
std::vector<py::Str> resolved_values(const py::Dict& execution, const char* field_name);
// One filter of the row's field: "=" with the one value, or "in" with all of them.
void write_filter(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                  const py::Str& requested, const std::vector<py::Str>& resolved, bool multiple);
// The filter of the members that are left once the question's refused ones are taken out.
void write_left_out(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                    const py::Str& requested, const std::vector<py::Str>& excluded,
                    const std::vector<py::Str>& kept);

// What a list of the members that the account may see ends with where it may be cut short.
inline constexpr const char* LIST_MAY_BE_CUT_ZH = "（已达单次枚举上限，可能不全）";

// The messages of an ask. Where no near member is hinted, `visible` names the members that the
// account may see of the field (visible_members_zh), so that the user can pick one; where that
// list is whole, the names are told to be outside it. Without a list (the dataset has no such
// field, or ASINs, which no enumeration lists) nothing is said of what the account may see.
py::Str no_unique_member(const py::Str& label, const py::Str& requested,
                         const std::vector<py::Str>& hint, const py::Str& visible = py::Str());
// 国家“德国”、“法国”没有…: each value of a list is quoted by itself, never as one value.
py::Str no_unique_member(const py::Str& label, const std::vector<py::Str>& requested,
                         const std::vector<py::Str>& hint, const py::Str& visible = py::Str());
// What the answer says of a short name read as the one member it stands for (远川 for 远川-美国).
py::Str shorthand_zh(const py::Str& label, const py::Str& written, const py::Str& member);
// What the answer says of a member written otherwise than the account writes it, beyond case and
// width (9部 for 九部, 销售1部 for 销售一部).
py::Str written_otherwise_zh(const py::Str& label, const py::Str& written, const py::Str& member);
// Adds texts that the answer must say, each once.
void disclose(const py::Dict& contract, const std::vector<py::Str>& texts);
// Several members named of one field, with no rows asked, come back as one row, their sum: the
// answer is told so, since 九部和一部的销售额 may as well ask for each one's figure.
void tell_summed_members(const py::Dict& contract, const py::Dict& execution);
// Members that `pluses` words of 加 or + join (国家：美国加日本), whose rows come by their own
// field: the answer is told that the question asks their sum.
void tell_members_to_add(const py::Dict& contract, const py::Dict& execution,
                         const py::Dict& record, std::size_t pluses);

py::Str not_authorised(const py::Str& label, const py::Str& requested,
                       const py::Str& visible = py::Str());
py::Str blank_value(const py::Str& label, const py::Str& written);
py::Str unreadable_value(const py::Str& label, const py::Str& written);
py::Str several_fields(const py::Str& value, const std::vector<py::Str>& labels);
py::Str field_missing(const py::Str& label, const std::vector<py::Str>& values,
                      const py::Str& dataset_name);

}  // namespace kelvra::corvane
