/*
 * Keeps one parsed description per class name in a process-wide store behind a mutex.
 * LoadFormResource hands back the kept entry when class (without regard to case), text and file
 * name all match; otherwise it copies the resource, parses the copy, and replaces the entry for
 * that class or appends one. FindFormDescription looks an entry up by class name alone.
 */
#include "ui/FormResource.h"

#include "platform/SysUtils.h"

#include <mutex>
#include <vector>

namespace vondrel {

namespace {

struct Store {
    std::mutex Lock;
    std::vector<std::shared_ptr<const TStoredDescription>> Descriptions;
};

Store& Descriptions() {
    static Store store;
    return store;
}

} // namespace

std::shared_ptr<const TStoredDescription> LoadFormResource(const TFormResource& resource) {
    Store& store = Descriptions();
    {
        std::lock_guard guard(store.Lock);
        for (const auto& stored : store.Descriptions)
            if (SameText(stored->ClassName, resource.ClassName) && stored->Text == resource.Text &&
                stored->FileName == resource.FileName)
                return stored;
    }
    auto stored = std::make_shared<TStoredDescription>();
    stored->ClassName = resource.ClassName;
    stored->FileName = resource.FileName;
    stored->Text = resource.Text;
    // Parsing runs outside the lock; if it raises, the store is left as it was.
    stored->Tree = ParseFormDescription(stored->Text, stored->FileName);
    std::lock_guard guard(store.Lock);
    for (auto& kept : store.Descriptions)
        if (SameText(kept->ClassName, resource.ClassName)) {
            kept = stored;
            return stored;
        }
    store.Descriptions.push_back(stored);
    return stored;
}

std::shared_ptr<const TStoredDescription> FindFormDescription(std::string_view className) {
    Store& store = Descriptions();
    std::lock_guard guard(store.Lock);
    for (const auto& stored : store.Descriptions)
        if (SameText(stored->ClassName, className))
            return stored;
    return nullptr;
}

} // namespace vondrel
