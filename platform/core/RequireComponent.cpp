/*
 * Joins the type's name, the caller's `where` text, which opens the quote, and the object's name
 * into the message it throws.
 */
#include "platform/core/RequireComponent.h"

namespace platform {

void ThrowMissingComponent(const std::type_info& type, const char* where, const GameObject& object) {
    std::string message = "missing ";
    message += TypeName(type);
    message += where;
    message += object.name;
    message += '"';
    throw MissingReference(message);
}

} // namespace platform
