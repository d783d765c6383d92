// Identity of engine objects and weak references that read empty once their object is gone.
#pragma once

#include <cstdint>
#include <functional>

namespace ck {

// Index into the object registry plus the generation of that slot; {0, 0} is "nothing".
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a scene holds (game objects and components). Registers itself on construction so
// that weak references can tell whether it still exists. Not copyable: identity is the point.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }

    // The live object with this id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);
    // How many objects exist right now (for leak checks in tests).
    static std::size_t LiveCount();

protected:
    Object();

private:
    ObjectId id;
};

// A weak reference: reads empty once its object has been destroyed (at the end of the frame in which
// Destroy was called). Cheap to copy; resolving is an index and a generation compare.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : id(object.Id()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id(other.Id()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }
    bool operator==(const Ref& other) const { return id == other.id; }

private:
    ObjectId id;
};

}  // namespace ck
