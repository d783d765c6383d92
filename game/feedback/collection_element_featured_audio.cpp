// The event CollectionElementFeaturedAudio answers.
#include "game/feedback/collection_element_featured_audio.h"

#include "game/core/events.h"

namespace ck {

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    CollectionElementFeatured::AddListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
        this);
}

void CollectionElementFeaturedAudio::OnDestroy() {
    Audio::OnDestroy();
    CollectionElementFeatured::RemoveListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
        this);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}

}  // namespace ck
