// Position, rotation and scale of a game object, local to its parent, and the parent/child hierarchy.
//
// The world position and rotation are kept once worked out, until this transform or one above
// it changes: a crowd reads each of them several times a frame and a standing scene never moves. Each is
// worked out exactly as it would be without the keeping (same operations in the same order), so
// keeping them changes no result. A change marks what is kept below it stale; the marking stops at
// the first object that keeps nothing, since nothing below such an object keeps anything either.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace ck {

// glm::inverse of a rotation, skipping its four divisions when the squared length is exactly 1 (x / 1
// is x): the same bits either way, and most rotations here are exactly unit (the identity above all).
inline glm::quat InverseRotation(glm::quat q) {
    const float d = glm::dot(q, q);
    return d == 1.0f ? glm::conjugate(q) : glm::conjugate(q) / d;
}

// glm's q * v, that is v + ((uv * w) + uuv) * 2 with uv = cross(q.xyz, v) and uuv = cross(q.xyz, uv),
// three components at a time: each goes through the same operations in the same order as in glm, so
// the bits are glm's (signed zeros included). Every move of a crowd member turns a point twice.
inline glm::vec3 Rotate(const glm::quat& q, const glm::vec3& v) {
#if defined(__SSE2__)
    const __m128 u = _mm_setr_ps(q.x, q.y, q.z, 0.0f);
    const __m128 p = _mm_setr_ps(v.x, v.y, v.z, 0.0f);
    // glm::cross(a, b): (a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y).
    const auto cross = [](__m128 a, __m128 b) {
        const __m128 aYzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 aZxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
        const __m128 bYzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 bZxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
        return _mm_sub_ps(_mm_mul_ps(aYzx, bZxy), _mm_mul_ps(bYzx, aZxy));
    };
    const __m128 uv = cross(u, p);
    const __m128 uuv = cross(u, uv);
    const __m128 r =
        _mm_add_ps(p, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(uv, _mm_set1_ps(q.w)), uuv), _mm_set1_ps(2.0f)));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2]};
#else
    return q * v;
#endif
}

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition = p;
        Moved(kRotation);
    }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat r) {
        localRotation = glm::normalize(r);
        Moved(kPosition);
    }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s) {
        localScale = s;
        Moved(kPosition | kRotation);
    }
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const { return (kept & kPosition) ? worldPosition : WorkOutPosition(); }
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const { return (kept & kRotation) ? worldRotation : WorkOutRotation(); }
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }

    void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // A number that changes whenever the world pose may have changed (this transform's own values, an
    // ancestor's, or its parent): a reader that keeps a pose computed from the transform can skip the
    // work while the number it saw then is still the number.
    std::uint32_t WorldVersion() const {
        Keep(kWatched);
        return version;
    }

    Transform* Parent() const { return parent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return Tidy().size(); }
    Transform& GetChild(std::size_t i) const { return *Tidy().at(i); }
    const std::vector<Transform*>& Children() const { return Tidy(); }
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class GameObject;
    friend class Scene;
    // What `kept` holds: the world values that are current, whether a reader watches the version, and
    // whether some child keeps anything (so that a change here must go on to the children; a crowd
    // member's parts, never read on their own, are then never visited).
    enum : std::uint8_t { kPosition = 1, kRotation = 2, kWatched = 4, kBelow = 8 };
    glm::vec3 WorkOutPosition() const;
    glm::quat WorkOutRotation() const;
    void Keep(std::uint8_t what) const {
        kept |= what;
        if (parent && !(parent->kept & kBelow)) KeepAbove();
    }
    // After a change of the local values: `stillTrue` is what this transform keeps that the change
    // leaves as it was (its own position does not depend on its own rotation, nor the reverse).
    void Moved(std::uint8_t stillTrue = 0) {
        if (kept) Forget(stillTrue);
    }
    // Drops what this transform keeps but `stillTrue` and all that those below it keep, and counts a
    // new version for each.
    void Forget(std::uint8_t stillTrue = 0) const;
    // Marks the ancestors as having something kept below them, so that a change above this transform
    // reaches it.
    void KeepAbove() const;
    // The children, with the entries left by Leave() squeezed out first.
    const std::vector<Transform*>& Tidy() const {
        if (departed) Squeeze();
        return children;
    }
    void Squeeze() const;
    void Renumber(std::size_t from) const;
    // Leaves the parent in O(1) (a destroyed object): its entry is nulled and squeezed out at the
    // parent's next read of its children, so many children leaving cost one pass over the list.
    void Leave();

    GameObject* owner;
    Transform* parent = nullptr;
    mutable std::vector<Transform*> children;  // may hold nulls left by Leave(): read through Tidy()
    mutable std::uint32_t departed = 0;        // those nulls
    mutable std::uint32_t siblingSlot = 0;     // index in the parent's children; checked before use
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};
    mutable std::uint8_t kept = 0;  // the k* flags above
    mutable std::uint32_t version = 0;
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1, 0, 0, 0};
};

}  // namespace ck
