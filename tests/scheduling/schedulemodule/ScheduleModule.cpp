// The start-up of the schedule test module: its controller creates the schedule test job.
#include "ScheduleJob.h"

#include "entry/DLLBTCtrller.h"

namespace {

[[maybe_unused]] const bool kStarted = [] {
    vondrel::frmBaseBatchClass = &vondrel::NewJobForm<vondrel::TfrmScheduleJob>;
    return true;
}();

} // namespace
