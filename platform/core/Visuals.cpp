#include "platform/core/Visuals.h"

#include "platform/core/ActiveSet.h"

namespace platform {

void MeshRenderer::OnEnable() {
    ActiveSet<MeshRenderer>::Join(*this);
}
void MeshRenderer::OnDisable() {
    ActiveSet<MeshRenderer>::Leave(*this);
}
void MeshRenderer::OnDestroy() {
    ActiveSet<MeshRenderer>::Leave(*this);
}

void ParticleSystem::OnEnable() {
    ActiveSet<ParticleSystem>::Join(*this);
}
void ParticleSystem::OnDisable() {
    ActiveSet<ParticleSystem>::Leave(*this);
}
void ParticleSystem::OnDestroy() {
    ActiveSet<ParticleSystem>::Leave(*this);
}

} // namespace platform
