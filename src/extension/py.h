// The everyday words of the layer, in one header, which is precompiled.
//
// Include the others by name when you need them: module.h, code_point.h, runs.h, sqlite.h,
// lock.h, clock.h, hash.h and logger.h.
#pragma once

#include "extension/algorithm.h"
#include "extension/dict.h"
#include "extension/error.h"
#include "extension/function.h"
#include "extension/instance.h"
#include "extension/json.h"
#include "extension/list.h"
#include "extension/number.h"
#include "extension/object.h"
#include "extension/path.h"
#include "extension/regex.h"
#include "extension/scope.h"
#include "extension/set.h"
#include "extension/str.h"
#include "extension/symbol.h"
#include "extension/task.h"
#include "extension/unicode.h"
