#pragma once

#include <vondrel/Variant.h>

#include <functional>
#include <string>

namespace vondrel {

/// What the two preview lists need from the job's options and the system parameters.
struct TPreviewInputs {
    std::string NameMode;      // "1": short names of customers and suppliers
    std::string PeriodEndDate; // "yyyymmdd", the rate date
    std::string LocalCurrency; // system parameter Sys003
    std::string LedgerYear;    // system parameter sys019
    std::string Period;        // the transfer period, "yyyymm"
    Variant Selection;         // the currency panel's value: a range or a list
};

/// The server's "SimpleSql": a statement and its field list in, an array of rows out
/// (unassigned when there is none). Raises what fails.
using TSimpleSql = std::function<Variant(const std::string& sql, const std::string& fields)>;

} // namespace vondrel
