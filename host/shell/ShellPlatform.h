#pragma once

#include "platform/PlatformServices.h"

#include <memory>
#include <string>

namespace vondrel {

/// The platform services of a shell run on an install folder: the services that were in
/// use (the machine's, or a test's fixed ones), with the install folder's registry file.
class TShellPlatform : public TPlatformServices {
public:
    TShellPlatform(std::shared_ptr<const TPlatformServices> inner, std::string registryFile)
        : inner_(std::move(inner)), registryFile_(std::move(registryFile)) {}

    TDateTime Now() const override { return inner_->Now(); }
    std::string ComputerName() const override { return inner_->ComputerName(); }
    std::string UserName() const override { return inner_->UserName(); }
    std::string TempPath() const override { return inner_->TempPath(); }
    std::string SysCodePage() const override { return inner_->SysCodePage(); }
    std::string RegistryFile() const override { return registryFile_; }

private:
    std::shared_ptr<const TPlatformServices> inner_;
    std::string registryFile_;
};

} // namespace vondrel
