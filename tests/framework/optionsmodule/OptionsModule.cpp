// The start-up of the options test module: its controller creates the options test job, in
// the batch shape when the module is built as such.
#include "OptionsJob.h"

#include "entry/DLLBTCtrller.h"

namespace {

[[maybe_unused]] const bool kStarted = [] {
#ifdef VONDREL_OPTIONS_BATCH
    vondrel::TfrmOptionsJob::SetBatchShaped(true);
#endif
    vondrel::frmBaseBatchClass = &vondrel::NewJobForm<vondrel::TfrmOptionsJob>;
    return true;
}();

} // namespace
