// Base of scene components that exist once: reached through a static Instance, looked up on demand.
#pragma once

#include <stdexcept>

#include "engine/core/core.h"

namespace ck {

template <class T>
class ComponentSingleton : public Component {
public:
    // The one active T of the loaded scene, or nullptr. The lookup runs on first access and again after
    // the cached object was destroyed (a scene reload); two or more candidates are an error, and nothing
    // is cached then.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        instance.Reset();
        if (!Runtime::Current() || !Runtime::Current()->HasScene()) return nullptr;
        auto found = ActiveScene().FindObjectsOfType<T>();
        if (found.size() > 1) throw std::logic_error("");
        if (found.size() == 1) instance = Ref<T>(found.front());
        return instance.Get();
    }

protected:
    ComponentSingleton() = default;

private:
    static inline Ref<T> instance;
};

}  // namespace ck
