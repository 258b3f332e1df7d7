/*
 * Joins the type name, the `where` text, which already contains the opening quote, and the
 * object's name into the exception's message.
 */
#include "game/frontend/RequireComponent.h"

namespace game {

void ThrowMissingComponent(const std::type_info& type, const char* where,
                           const platform::GameObject& object) {
    std::string message = "missing ";
    message += platform::TypeName(type);
    message += where;
    message += object.name;
    message += '"';
    throw platform::MissingReference(message);
}

} // namespace game
