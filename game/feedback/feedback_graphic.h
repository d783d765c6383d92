// A graphic that pops up where a point of the world is on screen: it grows in, drifts up and fades out,
// from a pool of ten copies used in turn.
//
// The component sits on a UI object that covers its canvas (the copies are placed relative to the
// canvas's centre). Its template graphic is built under it from `graphicTemplate` when it is created
// and hidden before its first frame; the copies are further instances of the same template, made on
// first use, at most PoolSize of them. A show takes the next slot even if that copy is still animating:
// its animation is cut off and starts again.
//
// One show, with the default durations: scale 0 to 1 over 0.25 s (back-out), 200 units up over 1 s
// (cubic-out), opacity to 0 over the last 0.75 s (cubic-out), hidden at the end.
#pragma once

#include <array>
#include <cassert>

#include <glm/glm.hpp>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ck {

// T is the kind of graphic shown: UiText or UiImage.
template <class T>
class FeedbackGraphic : public Component {
public:
    static constexpr int PoolSize = 10;

    // Scene data: the recipe of the template graphic (an object with a RectTransform and a T on its root,
    // anchored at the middle of its parent).
    Prefab graphicTemplate;
    float showDuration = 0.25f;  // grow-in, seconds
    float hideDuration = 0.75f;  // fade-out, seconds
    float hideOffset = 200.0f;   // upward drift over the whole show, canvas units

    // The template graphic, a child of this component's object; null until it is found.
    virtual T* Graphic() const = 0;

protected:
    FeedbackGraphic() = default;

    // Builds the template graphic from graphicTemplate.
    void Awake() override {
        if (graphicTemplate) graphicTemplate.Instantiate(GetScene(), &GetTransform());
    }
    void Start() override { Prepare(); }

    // Finds the template graphic among the children (the derived class's lookup).
    virtual void FindGraphic() = 0;

    // Shows the next copy at the screen position of `worldPosition` and returns it, so the caller can
    // fill it. Null when there is no template graphic. The position goes through the main camera's
    // viewport projection unclipped, so a point behind the camera still lands somewhere.
    T* Show(glm::vec3 worldPosition) {
        Prepare();
        T* graphic = Graphic();
        if (!graphic) return nullptr;

        glm::vec2 canvasSize(0.0f);
        if (const RectTransform* canvas = canvasRectangle.Get()) canvasSize = canvas->Size();
        glm::vec2 viewport(0.5f);
        if (const Camera* camera = Camera::Main())
            viewport = glm::vec2(camera->WorldToViewportPoint(worldPosition));
        const glm::vec2 screenPosition = viewport * canvasSize - canvasSize * 0.5f;

        Sequence& sequence = animationSequencePool[currentIndex];
        sequence.Kill();
        sequence = Tweens::NewSequence();
        sequence.SetTarget(*this);
        T* copy = graphicPool[currentIndex].Get();
        if (!copy) {
            copy = MakeCopy();
            if (!copy) return nullptr;
            graphicPool[currentIndex] = copy;
        }
        Transform& transform = copy->GetTransform();
        transform.SetLocalScale(glm::vec3(0.0f));
        copy->SetColor(originalColor);

        RectTransform* rect = copy->template GetComponent<RectTransform>();
        assert(rect && "a feedback graphic needs a RectTransform");
        rect->SetAnchoredPosition(screenPosition);
        copy->GetGameObject().SetActive(true);
        const Ref<RectTransform> rectRef(rect);
        const Ref<T> copyRef(copy);
        sequence.Insert(0.0f, Tweens::Scale(transform, 1.0f, showDuration).SetEase(Ease::OutBack))
            .Insert(0.0f,
                    Tweens::To(
                        *rect, [rectRef] { return rectRef ? rectRef->AnchoredPosition() : glm::vec2(0.0f); },
                        [rectRef](glm::vec2 p) {
                            if (RectTransform* r = rectRef.Get()) r->SetAnchoredPosition(p);
                        },
                        screenPosition + glm::vec2(0.0f, hideOffset), showDuration + hideDuration)
                        .SetEase(Ease::OutCubic))
            .Insert(showDuration, Tweens::Fade(*copy, 0.0f, hideDuration).SetEase(Ease::OutCubic))
            .AppendCallback([copyRef] {
                if (T* c = copyRef.Get()) c->GetGameObject().SetActive(false);
            });

        currentIndex = (currentIndex + 1) % PoolSize;
        return copy;
    }

private:
    // The canvas, the template's colour, the template hidden: once, before the first frame or the
    // first show, whichever comes first.
    void Prepare() {
        if (prepared) return;
        FindGraphic();
        T* graphic = Graphic();
        if (!graphic) return;
        prepared = true;
        if (Canvas* canvas = GetGameObject().template GetComponentInParent<Canvas>())
            canvasRectangle = canvas->template GetComponent<RectTransform>();
        originalColor = graphic->Color();
        graphic->GetGameObject().SetActive(false);
        animationSequencePool = {};
        graphicPool = {};
        currentIndex = 0;
    }

    T* MakeCopy() {
        if (!graphicTemplate) return nullptr;
        GameObject& object = graphicTemplate.Instantiate(GetScene(), &GetTransform());
        return object.template GetComponent<T>();
    }

    bool prepared = false;
    Ref<RectTransform> canvasRectangle;
    glm::vec4 originalColor{1.0f};
    std::array<Sequence, PoolSize> animationSequencePool;
    std::array<Ref<T>, PoolSize> graphicPool;
    int currentIndex = 0;
};

}  // namespace ck
