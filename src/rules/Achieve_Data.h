#pragma once
// Rule record of the achievement table; it has only the base columns.

#include "rules/Csv_Data.h"

namespace Rule {
class Achieve_Data : public Csv_Data {};
}  // namespace Rule
