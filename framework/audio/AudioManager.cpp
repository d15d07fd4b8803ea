/*
 * Maps channel names to AudioSourceCtrl objects and forwards clips to them. OnCreate registers the
 * channels already among the children and makes this manager the one Ins returns; GetSourceCtrl
 * looks names up in m_Sources and builds a child for an unknown one. The map and s_Manager hold
 * Refs, so whether the object still lives is asked through Get.
 */
#include "framework/audio/AudioManager.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AudioSource.h"
#include "framework/audio/AudioSourceCtrl.h"

namespace Vesk {
namespace {

Engine::Ref<AudioManager> s_Manager;

}  // namespace

AudioManager* AudioManager::Ins() { return s_Manager.Get(); }

void AudioManager::OnCreate() {
    s_Manager = Engine::Ref<AudioManager>(this);
    const auto& children = Owner().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        AudioSourceCtrl* ctrl = (*it)->GetComponent<AudioSourceCtrl>();
        if (!ctrl) continue;
        if (!m_Sources.emplace((*it)->Name(), Engine::Ref<AudioSourceCtrl>(ctrl)).second)
            throw Engine::InvalidOperationError("AudioManager on '" + Owner().Name() + "': two channels named '" +
                                                (*it)->Name() + "'");
    }
}

void AudioManager::OnDestroy() {
    // The end of an older manager must not unset a newer one.
    if (s_Manager.Get() == this) s_Manager = {};
}

AudioSourceCtrl& AudioManager::GetSourceCtrl(const std::string& name) {
    if (auto it = m_Sources.find(name); it != m_Sources.end()) {
        if (AudioSourceCtrl* ctrl = it->second.Get()) return *ctrl;
        // emplace below would keep an existing entry, so the dead one has to go first.
        m_Sources.erase(it);  // its object was destroyed: made again below
    }
    Engine::SceneObject* child = Engine::SceneObject::Create(name, &GetTransform());
    child->GetTransform().SetLocalPosition({0, 0, 0});
    // Added before the control, whose Source() then finds it instead of adding its own.
    child->AddComponent<Engine::AudioSource>();
    auto& ctrl = child->AddComponent<AudioSourceCtrl>();
    m_Sources.emplace(name, Engine::Ref<AudioSourceCtrl>(&ctrl));
    return ctrl;
}

void AudioManager::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& name, float volume) {
    if (clip) GetSourceCtrl(name).PlayOneShot(clip, volume);
}

void AudioManager::PlayAudioLoop(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& name) {
    if (clip) GetSourceCtrl(name).PlayAudioLoop(clip);
}

}  // namespace Vesk
