// Requests to change the data (删除数据, 把上个月的销量数据改一下, 导入这些记录): the planner only
// reads what the account may see, and says so rather than plan a read in their place.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// Asks back where `query` asks to delete, change or write data, saying that no data is changed
// here; `typed` is the question as the user wrote it.
py::Dict tell_data_change(py::Dict contract, const py::Str& query, const py::Str& typed);

}  // namespace kelvra::corvane
