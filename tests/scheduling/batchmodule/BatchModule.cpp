// The start-up of the batch test module: its controller creates the batch test job.
#include "BatchJob.h"

#include "entry/DLLBTCtrller.h"

namespace {

[[maybe_unused]] const bool kStarted = [] {
    vondrel::frmBaseBatchClass = &vondrel::NewJobForm<vondrel::TfrmBatchJob>;
    return true;
}();

} // namespace
