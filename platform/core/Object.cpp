/*
 * Keeps the per-thread recorder that collects copied references, and turns type information into
 * short class names.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

namespace {
thread_local RefBase::CopyRecorder* t_recorder = nullptr;
}

// Recorders nest: the newest collects alone and its destructor brings back the one before, so they
// must end in reverse order.
RefBase::CopyRecorder::CopyRecorder() : previous_(t_recorder) {
    t_recorder = this;
}
RefBase::CopyRecorder::~CopyRecorder() {
    t_recorder = previous_;
}

void RefBase::RecordCopy() {
    if (t_recorder) t_recorder->copies_.push_back(this);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // Drop namespaces, keeping template arguments readable enough for a log line.
    const auto angle = name.find('<');
    // Searching back from the '<' leaves arguments alone: "platform::Ref<platform::Object>"
    // becomes "Ref<platform::Object>".
    const auto colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string TypeNameOf(const Object& object) {
    return TypeName(typeid(object));
}

} // namespace platform
