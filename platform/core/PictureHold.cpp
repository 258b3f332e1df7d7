/*
 * Keeps the component listed in its active set while enabled, and latches `shown_` at the first
 * LateUpdate that finds `until` unset or active.
 */
#include "platform/core/PictureHold.h"

#include "platform/core/ActiveSet.h"

namespace platform {

void PictureHold::OnEnable() {
    ActiveSet<PictureHold>::Join(*this);
}
void PictureHold::LateUpdate() {
    shown_ = shown_ || !until || until->activeInHierarchy();
}
void PictureHold::OnDisable() {
    ActiveSet<PictureHold>::Leave(*this);
}
void PictureHold::OnDestroy() {
    ActiveSet<PictureHold>::Leave(*this);
}

} // namespace platform
