/*
 * Keeps each renderer and particle system in the ActiveSet of its type between being enabled and
 * being disabled or destroyed.
 */
#include "platform/core/Visuals.h"

#include "platform/core/ActiveSet.h"
#include "platform/core/Engine.h"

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

// Calling it while already playing counts as a new play and moves the start time. With no current
// engine the earlier start time stays.
void ParticleSystem::Play() {
    playing_ = true;
    ++playCount_;
    if (const Engine* engine = Engine::TryCurrent()) playedAt_ = engine->unscaledTime();
}

void ParticleSystem::OnEnable() {
    ActiveSet<ParticleSystem>::Join(*this);
    if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() {
    ActiveSet<ParticleSystem>::Leave(*this);
}
void ParticleSystem::OnDestroy() {
    ActiveSet<ParticleSystem>::Leave(*this);
}

} // namespace platform
